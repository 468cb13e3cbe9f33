#pragma once
// The three entries of the Property data library as the Workbench calls them. The program
// binds them from the shared library at start-up; tests put their own functions here.

#include <cstdint>

namespace tavrel::workbench {

using EoSDataFn = void(const int32_t*, const int32_t*, const double*, const double*, double*,
                       double*, double*, double*, double*, int32_t*);
using HydParmFn = void(const int32_t*, const int32_t*, int32_t*);
using SRKBIPFn = void(const int32_t*, const int32_t*, const double*, const double*,
                      const double*, double*);

struct DravicelEntries {
    EoSDataFn* EoSData = nullptr;
    HydParmFn* HydParm = nullptr;
    SRKBIPFn* SRKBIP = nullptr;

    bool complete() const { return EoSData && HydParm && SRKBIP; }
};

}  // namespace tavrel::workbench
