#include "input_checks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "mixture_properties.h"
#include "model_constants.h"
#include "recovery_run.h"

namespace tavrel::corerecovery {

namespace {

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}
bool AllPositive(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double x) { return x > 0.0; });
}
bool Fraction(double x) { return x >= 0.0 && x <= 1.0; }

}  // namespace

bool InputsUsable(const CoreInputs& in) {
    if (!AllFinite({in.D, in.L, in.fs, in.fw, in.fg, in.fh, in.kh, in.ks, in.ki, in.P_MPa, in.A, in.B, in.C, in.Dc,
                    in.E, in.z, in.tr, in.cps, in.cpw, in.cpg, in.cph, in.rs, in.rw, in.rg, in.rh})) {
        return false;
    }
    if (!AllPositive({in.D, in.L, in.kh, in.ks, in.ki, in.tr, in.cps, in.cpw, in.cpg, in.cph, in.rs, in.rw, in.rg,
                      in.rh})) {
        return false;
    }
    if (!Fraction(in.fs) || !Fraction(in.fw) || !Fraction(in.fg) || !Fraction(in.fh)) return false;
    // Without hydrate there is no heat of dissociation to move a front.
    if (in.fh <= 0.0) return false;
    if (in.hs != 1 && in.hs != 2) return false;
    if (ClosedSystem(in.ptype) || OpenSystem(in.ptype)) {
        // The hydrostatic pressure z x gradient is the pressure of the run.
        if (!(in.z > 0.0)) return false;
        // An open core's starting gas moles come from the typed pressure.
        if (OpenSystem(in.ptype) && in.P_MPa < 0.0) return false;
        // The gas pressure of a closed core is that of its moles in its volume: none at all
        // gives no pressure.
        if (ClosedSystem(in.ptype) && !(in.fg > 0.0)) return false;
    } else if (!(in.P_MPa > 0.0)) {
        return false;
    }

    const MixtureProperties m = ComputeMixture(in);
    if (!AllFinite({m.rho_h, m.rho_i, m.rho_d, m.c_h, m.c_i, m.c_d, m.Hd, m.Hi, m.a_h, m.a_i, m.a_d, m.dtau_h,
                    m.dtau_i})) {
        return false;
    }
    if (!AllPositive({m.c_h, m.a_h, m.a_i, m.a_d, m.Hi})) return false;
    const double largest = std::max({m.dtau_d, m.dtau_i, m.dtau_h});
    if (largest / (kGridStep * kGridStep) > kMaxStepFactor) return false;
    if (!std::isfinite(ExpectedSteps(in, m))) return false;
    const RecoveryStart st = StartRecovery(in);
    return AllFinite({st.T0, st.Vg, st.ng0, st.nh0});
}

}  // namespace tavrel::corerecovery

namespace tavrel::corerecovery {

bool WithinStepBound(const CoreInputs& in) { return ExpectedSteps(in, ComputeMixture(in)) <= kMaxSteps; }

double LongestRecoveryTime(const CoreInputs& in) { return RecoveryTimeOfSteps(in, ComputeMixture(in), kMaxSteps); }

}  // namespace tavrel::corerecovery
