/*
 * Binds the engine and property libraries, owns a private working folder, and forwards calls into
 * them. Each factory builds a client, binds what it needs, and makes the folder last, so an early
 * failure leaves no folder behind. writeSetupFiles fills the folder, and call then runs the engine
 * on it with the folder path and an argument block that it fills in place. The destructor deletes
 * the folder, and the move constructor hands the folder over so that only one client ever removes
 * it.
 */
#include "engine_client.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tavrel::engineclient {

namespace {

std::string MakePrivateFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tavrel-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so on success `pattern` holds the created path. An
    // empty result signals failure to makeFolder.
    if (ec || mkdtemp(pattern.data()) == nullptr) return {};   // mkdtemp makes it mode 0700
    return pattern + "/";
}

}  // namespace

std::optional<EngineClient> EngineClient::Open(const std::string& installFolder, std::string& error) {
    EngineClient client;
    std::string folder = installFolder;
    // A trailing '/' is added only when missing, so "/opt/t" and "/opt/t/" both give
    // "/opt/t/libTavrel.so".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!client.engine_.open(folder + "libTavrel.so")) {
        error = "Cannot find libTavrel.so file.";
        return std::nullopt;
    }
    if (!client.properties_.open(folder + "libDravicel.so")) {
        error = "Cannot find libDravicel.so file.";
        return std::nullopt;
    }
    client.tavrel_ = client.engine_.symbol<decltype(::Tavrel)>("Tavrel");
    client.eosData_ = client.properties_.symbol<decltype(::EoSData)>("EoSData");
    client.srkBip_ = client.properties_.symbol<decltype(::SRKBIP)>("SRKBIP");
    if (!client.tavrel_ || !client.eosData_ || !client.srkBip_) {
        // Both libraries' error texts are joined, since either of the three lookups may have
        // failed.
        error = "A library lacks an entry: " + client.engine_.error() + client.properties_.error();
        return std::nullopt;
    }
    // The client is returned by move, which carries the folder over to the caller's copy.
    if (!client.makeFolder(error)) return std::nullopt;
    return client;
}

std::optional<EngineClient> EngineClient::OpenEngine(const std::string& installFolder, std::string& error) {
    EngineClient client;
    std::string folder = installFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!client.engine_.open(folder + "libTavrel.so")) {
        error = "Cannot find libTavrel.so file.";
        return std::nullopt;
    }
    // eosData_ and srkBip_ stay null here, which makes constants() and defaultBips() skip their
    // library calls.
    client.tavrel_ = client.engine_.symbol<decltype(::Tavrel)>("Tavrel");
    if (!client.tavrel_) {
        error = "The engine library lacks its entry: " + client.engine_.error();
        return std::nullopt;
    }
    if (!client.makeFolder(error)) return std::nullopt;
    return client;
}

std::optional<EngineClient> EngineClient::WithEntry(TavrelEntry* entry, std::string& error) {
    EngineClient client;
    // No library is bound, and the entry is stored as given.
    client.tavrel_ = entry;
    if (!client.makeFolder(error)) return std::nullopt;
    return client;
}

bool EngineClient::makeFolder(std::string& error) {
    folder_ = MakePrivateFolder();
    if (folder_.empty()) error = "Cannot create a working folder.";
    return !folder_.empty();
}

EngineClient::EngineClient(EngineClient&& other) noexcept
    : engine_(std::move(other.engine_)),
      properties_(std::move(other.properties_)),
      folder_(std::exchange(other.folder_, {})),
      tavrel_(other.tavrel_),
      eosData_(other.eosData_),
      srkBip_(other.srkBip_) {}

EngineClient::~EngineClient() {
    if (!folder_.empty()) {
        std::error_code ec;
        // Removes the folder and every set-up file in it, ignoring errors.
        std::filesystem::remove_all(folder_, ec);
    }
}

std::vector<ComponentConstants> EngineClient::constants(const std::vector<int>& ids,
                                                        const std::vector<double>& Tb,
                                                        const std::vector<double>& SG,
                                                        const std::vector<double>& MW) const {
    const auto n = static_cast<int32_t>(ids.size());
    std::vector<int32_t> id(ids.begin(), ids.end());
    std::vector<double> tb(ids.size()), sg(ids.size()), mw(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Shorter Tb, SG or MW vectors are padded with zeros. For example, ids {1,55} with empty
        // Tb give tb {0,0}.
        tb[k] = k < Tb.size() ? Tb[k] : 0.0;
        sg[k] = k < SG.size() ? SG[k] : 0.0;
        mw[k] = k < MW.size() ? MW[k] : 0.0;
    }
    std::vector<double> tc(ids.size()), pc(ids.size()), vc(ids.size()), w(ids.size());
    std::vector<int32_t> hyd(ids.size());
    // The count goes by pointer, as the library expects. If the list is empty or the entry is
    // unbound, the outputs stay zero.
    if (n > 0 && eosData_) eosData_(&n, id.data(), tb.data(), sg.data(), mw.data(), tc.data(), pc.data(), vc.data(), w.data(), hyd.data());
    std::vector<ComponentConstants> out(ids.size());
    // MW comes from the mw buffer after the call, so input values pass through unless the library
    // overwrites them.
    for (std::size_t k = 0; k < ids.size(); ++k) out[k] = {tc[k], pc[k], vc[k], w[k], mw[k], hyd[k]};
    return out;
}

std::array<double, 900> EngineClient::defaultBips(const std::vector<int>& ids, const std::vector<double>& MW) const {
    std::array<double, 900> K{};
    // At most 30 identifiers are passed, because the result is fixed at 30 x 30.
    const auto n = static_cast<int32_t>(ids.size() > 30 ? 30 : ids.size());
    std::vector<int32_t> id(ids.begin(), ids.begin() + n);
    std::vector<double> mw(static_cast<std::size_t>(n), 0.0), unused(static_cast<std::size_t>(n), 0.0);
    for (int32_t k = 0; k < n && static_cast<std::size_t>(k) < MW.size(); ++k) mw[static_cast<std::size_t>(k)] = MW[static_cast<std::size_t>(k)];
    // The same zero buffer fills both middle arguments, and K stays all zeros if the call is
    // skipped.
    if (n > 0 && srkBip_) srkBip_(&n, id.data(), unused.data(), unused.data(), mw.data(), K.data());
    return K;
}

setupfiles::WriteOutcome EngineClient::writeSetupFiles(const setupfiles::EoSPropContents& components,
                                                       const setupfiles::PhsPropContents& phases) const {
    auto outcome = setupfiles::WriteEoSProp(folder_, components);
    // If the component file fails, the phase file is not written and that first outcome is
    // returned.
    if (!outcome.ok) return outcome;
    return setupfiles::WritePhsProp(folder_, phases);
}

void EngineClient::call(EngineArguments& a) const {
    // The folder length is passed alongside the path, and the engine writes its results and status
    // back into `a`.
    tavrel_(folder_.c_str(), static_cast<int32_t>(folder_.size()), &a.calcCode, &a.T, &a.P, &a.initialGuess,
            a.phaseFrac.data(), a.phaseComp.data(), a.bip.data(), a.phaseV.data(), a.phaseH.data(),
            a.phaseS.data(), a.occ.data(), a.curveT.data(), a.curveP.data(), a.settings.data(), &a.status);
}

}  // namespace tavrel::engineclient
