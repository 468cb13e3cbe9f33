#pragma once
// Engine states built by hand for the model tests and benchmarks: the component list filled
// with catalogue constants (critical properties, acentric factors, molar masses), a candidate
// phase list in kind order, then the parameter set-up of a call.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine_state.h"
#include "parameter_setup.h"

namespace tavrel::engine::testing {

struct CatalogueRow {
    int id;
    double Tc, Pc, Vc, w, MW;
};

// Catalogue constants: K, bar, L/mol, -, g/mol. Xenon and the salts have no acentric factor.
inline constexpr CatalogueRow kCatalogue[] = {
    {1, 190.56, 45.991, 0.09865, 0.0115, 16.043},   {2, 282.34, 50.401, 0.131, 0.0865, 28.054},
    {3, 305.32, 48.721, 0.14548, 0.0995, 30.07},    {4, 365.57, 46.65, 0.18836, 0.1398, 42.081},
    {5, 369.83, 42.481, 0.20014, 0.1523, 44.097},   {6, 425.12, 37.96, 0.25509, 0.2002, 58.124},
    {7, 408.14, 36.481, 0.26271, 0.1808, 58.124},   {8, 469.7, 33.701, 0.31305, 0.2515, 72.151},
    {9, 460.43, 33.81, 0.30584, 0.2275, 72.151},    {10, 562.16, 48.981, 0.25894, 0.21, 78.114},
    {14, 507.6, 30.251, 0.37122, 0.3013, 86.178},   {21, 540.2, 27.4, 0.42788, 0.3495, 100.205},
    {28, 568.7, 24.9, 0.48635, 0.3996, 114.232},    {30, 617.7, 21.1, 0.59958, 0.4923, 142.286},
    {51, 126.2, 34.001, 0.08919, 0.0377, 28.013},   {52, 373.53, 89.63, 0.09849, 0.0942, 34.076},
    {53, 304.21, 73.831, 0.09396, 0.2236, 44.01},   {54, 289.74, 58.405, 0.11803, 0.0, 131.3},
    {55, 647.3, 220.483, 0.05595, 0.344, 18.0153},  {56, 512.58, 80.959, 0.11781, 0.5656, 32.04},
    {57, 516.25, 63.835, 0.16681, 0.6371, 46.07},   {58, 645.0, 75.3, 0.16681, 0.23, 62.068},
    {59, 1000.0, 10.0, 0.0, 0.0, 58.443},           {60, 1000.0, 10.0, 0.0, 0.0, 74.555},
    {61, 1000.0, 10.0, 0.0, 0.0, 110.986},
};

// A petroleum fraction: its critical constants and acentric factor (as the property library
// would compute them) and the specific gravity, boiling point and molar mass of its line.
struct FractionInput {
    double Tc, Pc, w;
    double SG, Tb, MW;
};

struct StateSpec {
    std::vector<int> ids{};                // in list order: hydrocarbons, fractions, gases, water, ...
    std::vector<PhaseKind> kinds{};        // candidate phases; slots are filled in kind order
    std::vector<double> z{};               // feed; even when empty
    std::vector<FractionInput> fractions{};  // one per identifier 31..50, in list order
    PhaseKind reference = PhaseKind::Vapor;
    double T = 300.0;
    double P = 10.0;
};

inline std::unique_ptr<EngineState> MakeFluidState(const StateSpec& setup) {
    auto state = std::make_unique<EngineState>();
    ComponentList& c = state->comp;
    c.nComp = static_cast<int>(setup.ids.size());
    int fraction = 0;
    for (int i = 0; i < c.nComp; ++i) {
        const int id = setup.ids[i];
        c.id[i] = id;
        c.z[i] = setup.z.empty() ? 1.0 / c.nComp : setup.z[i];
        if (id >= 31 && id <= 50) {
            const FractionInput& f = setup.fractions.at(fraction);
            c.Tc[i] = f.Tc;
            c.Pc[i] = f.Pc;
            c.w[i] = f.w;
            c.MW[i] = c.pfMW[i] = f.MW;
            c.pfSG[i] = f.SG;
            c.pfTb[i] = f.Tb;
            c.pfPosition[fraction++] = i;
            continue;
        }
        for (const CatalogueRow& row : kCatalogue) {
            if (row.id != id) continue;
            c.Tc[i] = row.Tc;
            c.Pc[i] = row.Pc;
            c.Vc[i] = row.Vc;
            c.w[i] = row.w;
            c.MW[i] = c.pfMW[i] = row.MW;
        }
    }
    c.nPetroleumFractions = fraction;
    auto count = [&](auto pred) {
        return static_cast<int>(std::count_if(setup.ids.begin(), setup.ids.end(), pred));
    };
    c.nCompW = count([](int id) { return id < 56; });
    c.nCompA = count([](int id) { return id < 59; });
    const int salts = c.nComp - c.nCompA;
    c.nIon = salts > 0 ? 1 : 0;
    for (int s = 0; s < 3; ++s) c.ionFlags[s] = count([s](int id) { return id == 59 + s; });
    c.ionFlags[3] = c.nIon;

    constexpr PhaseClass kClassOfKind[kPhaseKinds] = {
        PhaseClass::Liquid,    PhaseClass::Vapour,    PhaseClass::Liquid,   PhaseClass::PureSolid,
        PhaseClass::Hydrate,   PhaseClass::Hydrate,   PhaseClass::Hydrate,  PhaseClass::PureSolid,
        PhaseClass::PureSolid, PhaseClass::PureSolid};
    PhaseList& p = state->phases;
    for (int k = 0; k < kPhaseKinds; ++k) p.kindSlot[k] = kNoSlot;
    for (int k = 0; k < kPhaseKinds; ++k) {
        const PhaseKind kind = static_cast<PhaseKind>(k + 1);
        if (std::find(setup.kinds.begin(), setup.kinds.end(), kind) == setup.kinds.end()) continue;
        p.kindSlot[k] = p.nPhase;
        p.phaseType[p.nPhase] = kClassOfKind[k];
        ++p.nPhase;
    }
    const int referenceSlot = p.kindSlot[static_cast<int>(setup.reference) - 1];
    state->sol.referenceSlot = referenceSlot == kNoSlot ? 0 : referenceSlot;
    state->T = setup.T;
    state->P = setup.P;
    SetUpParameters(*state);
    return state;
}

}  // namespace tavrel::engine::testing
