#include "petroleum_fraction.h"

#include <array>
#include <cmath>

#include "component_classes.h"
#include "engine_state.h"
#include "zero_fill.h"

namespace tavrel::engine {

namespace {

// Huang parameter I = a exp(b Tb + c SG + d Tb SG) Tb^e SG^f, Tb in K.
struct HuangRow {
    double a, b, c, d, e, f;
};
constexpr HuangRow kHuangUpTo300 = {0.0234348, 0.0007029, 2.468, -0.00102672, 0.0572, -0.72};
constexpr HuangRow kHuangAbove300 = {0.018429, 0.00116352, 5.144, -0.00059202, -0.407, -3.333};

// Raw family fraction X = p0 + p1 Ri + p2 VG (Riazi-Daubert), rows paraffins, naphthenes,
// aromatics. In both ranges the p0 sum to 1 and the p1 and p2 sum to 0.
struct FamilyRow {
    double p0, p1, p2;
};
constexpr std::array<FamilyRow, kFamilies> kFamilyUpTo200 = {{
    {-13.359, 14.4591, -1.41344},
    {23.9825, -23.333, 0.81517},
    {-9.6235, 8.8739, 0.59827},
}};
constexpr std::array<FamilyRow, kFamilies> kFamilyAbove200 = {{
    {2.5737, 1.0133, -3.573},
    {2.464, -3.6701, 1.96312},
    {-4.0377, 2.6568, 1.60988},
}};

constexpr double kT210F_K = 372.03888888888895;

}  // namespace

PetroleumFractionCorrelations PetroleumFamilySplit(double MW, double SG, double Tb_K) {
    PetroleumFractionCorrelations out;
    const double Tb = Tb_K;

    const HuangRow& h = MW <= 300.0 ? kHuangUpTo300 : kHuangAbove300;
    const double I = h.a * std::exp(h.b * Tb + h.c * SG + h.d * Tb * SG) * std::pow(Tb, h.e) *
                     std::pow(SG, h.f);
    out.huang = I;
    out.refractiveIndex = std::sqrt((1.0 + 2.0 * I) / (1.0 - I));
    out.density = 2.83085 * std::pow(MW, 0.03975) * std::pow(I, 1.13543);
    out.refractivityIntercept = out.refractiveIndex - out.density / 2.0;

    // Abbott kinematic viscosity at 210 F, natural logarithms.
    const double Kw = std::cbrt(1.8 * Tb) / SG;
    const double API = 141.5 / SG - 131.5;
    const double u = -1.067557 - 0.3834541 * API + 0.0011822554 * API * API - 0.01954883 * Kw * API;
    const double v = 0.18495515 * Kw + 2.8759058 * API + 0.455175 * API * API;
    const double lnNu = u + v / (26.786 + API - 2.6296 * Kw);
    const double nu = std::exp(lnNu);
    out.viscosity210F_cSt = nu;

    if (MW <= 200.0) {
        out.viscosityGravity = -1.948 + 3.535 * SG - 0.1613 * lnNu;
    } else {
        // Saybolt universal seconds at 210 F.
        const double sus = (1.0 + 0.0001098 * (kT210F_K - 310.928)) *
                           (4.6324 * nu + (1.0 + 0.03264 * nu) /
                                              (0.039302 + 0.002627 * nu + 0.0002397 * nu * nu +
                                               1.646e-05 * nu * nu * nu));
        out.viscosityGravity =
            (SG - 0.24 - 0.00955448 * std::log(std::fabs(sus - 35.5))) / 0.755;
    }

    const auto& rows = MW <= 200.0 ? kFamilyUpTo200 : kFamilyAbove200;
    double sum = 0.0;
    double clipped[kFamilies];
    for (int f = 0; f < kFamilies; ++f) {
        const double X = rows[f].p0 + rows[f].p1 * out.refractivityIntercept +
                         rows[f].p2 * out.viscosityGravity;
        out.raw[f] = X;
        // A negative fraction means "none of this family"; a non-finite one (from an SG or Tb
        // outside every correlation's range) carries no information either.
        clipped[f] = (std::isfinite(X) && X > 0.0) ? X : 0.0;
        sum += clipped[f];
    }
    if (sum > 0.0) {
        for (int f = 0; f < kFamilies; ++f) out.split.w[f] = clipped[f] / sum;
    } else {
        // The raw fractions sum to 1 by construction, so none is positive only when Ri or VG
        // is not a number; scaling would divide 0 by 0. An even split keeps the blended
        // ideal-gas and aqueous data finite.
        out.evenSplitFallback = true;
        for (int f = 0; f < kFamilies; ++f) out.split.w[f] = 1.0 / kFamilies;
    }
    return out;
}

double BlendFamilies(const FamilyLinearRow& row, const FamilySplit& split, double MW) {
    double y = 0.0;
    for (int f = 0; f < kFamilies; ++f) y += split.w[f] * (row.c0[f] + row.c1[f] * MW);
    return y;
}

void SetUpPetroleumSplits(EngineState& state) {
    PetroleumSplits& out = state.params.pfSplit;
    ZeroFill(out);
    const ComponentList& comp = state.comp;
    for (int i = 0; i < comp.nComp; ++i) {
        if (!IsPetroleumFraction(comp.id[i])) continue;
        out.at[i] = PetroleumFamilySplit(comp.pfMW[i], comp.pfSG[i], comp.pfTb[i]).split;
    }
}

}  // namespace tavrel::engine
