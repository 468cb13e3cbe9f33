#pragma once
// Fixtures of the Workbench core tests: a private temporary folder and a stand-in for the
// Property data library whose values are easy to tell apart.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "property_library.h"
#include "workbench_state.h"

namespace tavrel::workbench::testkit {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wbcore-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }   // ends with '/'
    std::string file(const std::string& name) const { return path_ + name; }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(path_ + name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string path_;
};

// EoSData rows of a few catalogue components (values of the published table); petroleum
// fractions get Tc = 1.5 Tb, Pc = 20 SG, Vc 0.5, w 0.4 and keep their MW.
DravicelEntries FakeDravicel();

// The fake SRKBIP writes 0.001 * (id_i + id_j) off the diagonal, so every element tells
// which pair it belongs to.
double FakeBIP(int id_i, int id_j);

// Checks the given identifiers in the component dialog.
void Select(WorkbenchState& state, std::initializer_list<int> ids, int pfCount = 0);

}  // namespace tavrel::workbench::testkit
