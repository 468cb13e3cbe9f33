#pragma once
// The inputs of one core recovery, as the entry receives them, and the error values it returns.

#include <cstdint>

#include "core.h"

namespace tavrel::corerecovery {

struct CoreInputs {
    double D = 0;   // core diameter, m
    double L = 0;   // core length, m
    double fs = 0;  // volume fractions of sediment, water, gas, hydrate
    double fw = 0;
    double fg = 0;
    double fh = 0;
    double kh = 0;  // conductivities of the hydrate, dissociated and ice zones, W/m/K
    double ks = 0;
    double ki = 0;
    int32_t ptype = 3;  // 1 closed system, 2 open system (hydrostatic), else constant pressure
    double P_MPa = 0;   // constant pressure (also the starting gas pressure of an open system)
    double A = 0, B = 0, C = 0, Dc = 0, E = 0;  // ambient profile T(z), deg C, z in m
    double z = 0;       // starting depth, m
    double tr = 0;      // recovery time, s
    int32_t hs = 1;     // hydrate structure 1 or 2
    double cps = 0, cpw = 0, cpg = 0, cph = 0;  // heat capacities, J/kg/K
    double rs = 0, rw = 0, rg = 0, rh = 0;      // densities, kg/m3
};

enum class CoreError : int16_t {
    OutsideStabilityZone = CORE_OUTSIDE_STABILITY_ZONE,
    FileNotWritten = CORE_FILE_NOT_WRITTEN,
    InvalidInput = CORE_INVALID_INPUT,
    RunFault = CORE_RUN_FAULT,
    LeftStabilityZone = CORE_LEFT_STABILITY_ZONE,
    TooManySteps = CORE_TOO_MANY_STEPS,
};

constexpr bool ClosedSystem(int32_t ptype) { return ptype == 1; }
constexpr bool OpenSystem(int32_t ptype) { return ptype == 2; }

}  // namespace tavrel::corerecovery
