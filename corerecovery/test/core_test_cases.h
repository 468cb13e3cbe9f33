#pragma once
// Inputs of the tests: the Plug tool's default core, with shorter recoveries so that runs
// take a fraction of a second.

#include "core_inputs.h"

namespace tavrel::corerecovery::testing {

// 2 cm x 1 m core, porosity 0.4 (water 0.6, hydrate 0.3, gas 0.1), structure I at 3.7 MPa,
// T(z) = 8 - 0.02 z from 370 m (T0 = 0.6 deg C).
inline CoreInputs DefaultCore() {
    CoreInputs in;
    in.D = 0.02;
    in.L = 1.0;
    in.fs = 0.6;
    in.fw = 0.4 * 0.6;
    in.fg = 0.4 * 0.1;
    in.fh = 0.4 * 0.3;
    in.kh = 0.2;
    in.ks = 0.2;
    in.ki = 4.5;
    in.ptype = 3;
    in.P_MPa = 3.7;
    in.Dc = -0.02;
    in.E = 8.0;
    in.z = 370.0;
    in.tr = 3600.0;
    in.hs = 1;
    in.cps = 745;
    in.cpw = 4200;
    in.cpg = 2518;
    in.cph = 2500;
    in.rs = 2600;
    in.rw = 1100;
    in.rg = 29.5;
    in.rh = 917;
    return in;
}

// The same core lifted from 10 m into warm water, T(z) = surface - (surface - 0.4) z / 10:
// the front moves a good way within 10^5 steps.
inline CoreInputs WarmLift(double surface_C, double tr_s) {
    CoreInputs in = DefaultCore();
    in.z = 10.0;
    in.E = surface_C;
    in.Dc = -(surface_C - 0.4) / 10.0;
    in.tr = tr_s;
    return in;
}

// A hot lift of a 2 mm core holding so little hydrate that the first heat past the
// equilibrium dissociates all of it: the front reaches the axis long before the recovery time.
inline CoreInputs FrontCompletes() {
    CoreInputs in = WarmLift(300.0, 20.0);
    in.D = 0.002;
    in.fh = 1e-7;
    return in;
}

}  // namespace tavrel::corerecovery::testing
