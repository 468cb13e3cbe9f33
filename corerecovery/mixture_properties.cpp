#include "mixture_properties.h"

#include "model_constants.h"

namespace tavrel::corerecovery {

double HeatOfDissociation(int32_t hs) {
    return hs == 2 ? kHeatOfDissociationII_J_kg : kHeatOfDissociationI_J_kg;
}

MixtureProperties ComputeMixture(const CoreInputs& in) {
    MixtureProperties m;
    const double fs = in.fs, fw = in.fw, fg = in.fg, fh = in.fh;
    m.rho_h = in.rs * fs + in.rh * fh + in.rg * fg + in.rw * fw;
    m.rho_i = in.rs * fs + in.rh * fh + in.rg * fg + kIceDensity_kg_m3 * fw;
    m.rho_d = (fh + fw) * in.rw + in.rs * fs + in.rg * fg;
    // The gas term is a mass-weighted heat capacity, the others heat capacities per unit
    // volume. Kept as the model defines them: its time scale t = R^2 tau / a_d rests on them.
    m.c_d = (fh + fg) * in.rg * in.cpg / ((fh + fg) * in.rg + in.rs * fs + in.rw * fw) + in.rs * in.cps * fs +
            in.rw * in.cpw * fw;
    m.c_i = (fh + fg) * in.rg * in.cpg / ((fh + fg) * in.rg + in.rs * fs + kIceDensity_kg_m3 * fw) +
            in.rs * in.cps * fs + kIceDensity_kg_m3 * kIceHeatCapacity_J_kgK * fw;
    // Held in single precision by the first model.
    m.c_h = static_cast<float>(in.rh * in.cph * fh / m.rho_h + in.rs * in.cps * fs + in.rg * fg * in.cpg +
                               in.rw * in.cpw * fw);
    m.Hd = in.rh * fh * HeatOfDissociation(in.hs) / m.rho_h;
    m.Hi = (fh + fw) * in.rw * kIceLatentHeat_J_kg / m.rho_d;
    m.a_d = in.ks / m.rho_d / m.c_d;
    m.a_i = in.ki / m.rho_i / m.c_i;
    m.a_h = in.kh / m.rho_h / m.c_h;
    m.dtau_d = kTauStep;
    m.dtau_i = kTauStep / m.a_d * m.a_i;
    m.dtau_h = kTauStep / m.a_d * m.a_h;
    return m;
}

}  // namespace tavrel::corerecovery
