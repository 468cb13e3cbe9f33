#pragma once
// The Workbench side of an engine call: the two libraries bound by file name from the
// installation folder, a private working folder for the set-up files, and the argument block
// of one call (plain data, so that it can also live in memory shared with a child process).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Dravicel.h"
#include "Tavrel.h"
#include "setup_file_writer.h"
#include "shared_library.h"

namespace tavrel::engineclient {

// Every argument of one engine call except the folder.
struct EngineArguments {
    int32_t calcCode = 1;
    double T = 0.0;   // K
    double P = 0.0;   // bar
    int32_t initialGuess = 0;
    std::array<double, 20> phaseFrac{};
    std::array<double, 300> phaseComp{};   // 30 x 10, column-major
    std::array<double, 900> bip{};         // 30 x 30, column-major
    std::array<double, 10> phaseV{}, phaseH{}, phaseS{};
    std::array<double, 210> occ{};         // 30 x 7
    std::array<double, 1000> curveT{}, curveP{};
    std::array<double, 8> settings{1e-6, 1e-6, 1, 100, 100, 10, 0, 0};   // the Workbench's defaults
    int32_t status = 6;

    double& comp(int component, int slot) { return phaseComp[static_cast<std::size_t>(slot * 30 + component)]; }
    double comp(int component, int slot) const { return phaseComp[static_cast<std::size_t>(slot * 30 + component)]; }
};

// Constants of one component from the property library.
struct ComponentConstants {
    double Tc = 0.0, Pc = 0.0, Vc = 0.0, w = 0.0, MW = 0.0;
    int hydrateFormerType = 0;
};

using TavrelEntry = decltype(::Tavrel);

class EngineClient {
public:
    // Binds libTavrel.so and libDravicel.so in installFolder and makes the private working
    // folder. On failure returns nothing and says why in `error`.
    static std::optional<EngineClient> Open(const std::string& installFolder, std::string& error);
    // The engine library alone, for a caller that binds the property library itself
    // (constants() and defaultBips() then give zeros).
    static std::optional<EngineClient> OpenEngine(const std::string& installFolder, std::string& error);
    // An entry of this process in place of the library, for tests of the calling side.
    static std::optional<EngineClient> WithEntry(TavrelEntry* entry, std::string& error);

    EngineClient(EngineClient&& other) noexcept;
    EngineClient& operator=(EngineClient&&) = delete;
    ~EngineClient();

    // Catalogue constants (EoSData); petroleum fractions take Tb and SG and keep MW.
    std::vector<ComponentConstants> constants(const std::vector<int>& ids,
                                              const std::vector<double>& Tb = {},
                                              const std::vector<double>& SG = {},
                                              const std::vector<double>& MW = {}) const;
    // Default binary interaction parameters (SRKBIP) in the engine's 30 x 30 layout.
    std::array<double, 900> defaultBips(const std::vector<int>& ids,
                                        const std::vector<double>& MW = {}) const;

    setupfiles::WriteOutcome writeSetupFiles(const setupfiles::EoSPropContents& components,
                                             const setupfiles::PhsPropContents& phases) const;
    // One engine call in this process on the files last written.
    void call(EngineArguments& arguments) const;

    const std::string& workingFolder() const { return folder_; }

private:
    EngineClient() = default;
    SharedLibrary engine_;
    SharedLibrary properties_;
    std::string folder_;   // ends with '/'
    bool makeFolder(std::string& error);

    decltype(&::Tavrel) tavrel_ = nullptr;
    decltype(&::EoSData) eosData_ = nullptr;
    decltype(&::SRKBIP) srkBip_ = nullptr;
};

}  // namespace tavrel::engineclient
