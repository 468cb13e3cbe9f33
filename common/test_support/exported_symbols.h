#pragma once
// The names a shared library exports, as `nm -D --defined-only` lists them (absolute linker
// symbols such as _edata left out), for the tests that pin a library's entries. Nothing when
// nm cannot be run.

#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tavrel::testing {

inline std::optional<std::set<std::string>> ExportedSymbols(const std::string& libraryPath) {
    const std::string command = "nm -D --defined-only '" + libraryPath + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::set<std::string> names;
    bool any = false;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        any = true;
        char address[64], type = 0, name[400];
        if (std::sscanf(line, "%63s %c %399s", address, &type, name) == 3 && type != 'A') names.insert(name);
    }
    if (!any) return std::nullopt;
    return names;
}

}  // namespace tavrel::testing
