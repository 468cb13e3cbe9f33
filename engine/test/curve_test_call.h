/*
 * Turns a CallSpec into the two set-up files in a temporary folder, builds a symmetric interaction
 * matrix, runs RunTavrel once on a fresh EngineState and returns every output array in a
 * CallResult. RunCode fills CallResult::kindSlot with the 0-based slot that each listed phase kind
 * received. The accessors read fractions, compositions, enthalpies and entropies through that map,
 * so they work only for kinds the CallSpec listed. The curve arrays carry two sentinel elements
 * past the engine's limit, so any write beyond it shows.
 */
#pragma once
// One engine call through the static core on set-up files written by the Workbench's writer,
// for the tests of the expansions, the critical point and the curves.

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine_call.h"
#include "engine_state.h"
#include "fluid_test_state.h"
#include "setup_file_writer.h"
#include "temp_folder.h"

namespace tavrel::engine::testing {

struct FeedItem {
    int id;
    double z;
};

// k is stored at both (i, j) and (j, i) of a 30-wide matrix, where i and j are the feed positions
// of idA and idB, not the ids; both ids must be in the feed.
struct BipItem {
    int idA, idB;
    double k;
};

struct CallSpec {
    std::vector<FeedItem> feed;
    std::vector<PhaseKind> kinds;
    PhaseKind specKind = PhaseKind::Aqueous;
    bool specified = false;
    double specFraction = 0.0;
    double T1 = 0.0, T2 = 0.0, P1 = 0.0, P2 = 0.0;
    int intervals = 0;
    std::vector<BipItem> bips;
};

inline constexpr double kCurveSentinel = -7.0;   // beyond the 1000 elements the engine may write

struct CallResult {
    int status = -1;
    int code = 0;
    double T = 0.0, P = 0.0;
    std::array<double, 20> frac{};
    // comp holds 30 components for each of 10 slots, slot major, so x() reads slot * 30 +
    // component; slot 1, component 2 is element 32.
    std::array<double, 300> comp{};
    std::array<double, 10> V{}, H{}, S{};
    std::array<double, 8> settings{};
    std::vector<double> curveT, curveP;   // 1000 elements plus two sentinels
    std::vector<int> kindSlot;            // 0-based slot of each listed kind, by PhaseKind - 1
    std::unique_ptr<EngineState> state;   // what the call left, for checks on the models

    // Counts the curveT entries before the first 0.0, capped at kMaxCurvePoints so the two
    // sentinels past the end are never counted.
    int points() const {
        int n = 0;
        while (n < kMaxCurvePoints && curveT[n] != 0.0) ++n;
        return n;
    }
    // kindSlot holds -1 for a kind the CallSpec did not list, so alpha, x, sumH and sumS need
    // listed kinds.
    double alpha(PhaseKind kind) const { return frac[kindSlot[static_cast<int>(kind) - 1]]; }
    double x(PhaseKind kind, int component) const {
        return comp[kindSlot[static_cast<int>(kind) - 1] * 30 + component];
    }
    // Phase-fraction-weighted sum of the slot enthalpies over the given kinds: fractions 0.7 and
    // 0.3 with H of 10 and 20 give 13.
    double sumH(const std::vector<PhaseKind>& kinds) const {
        double h = 0.0;
        for (PhaseKind k : kinds) h += alpha(k) * H[kindSlot[static_cast<int>(k) - 1]];
        return h;
    }
    double sumS(const std::vector<PhaseKind>& kinds) const {
        double s = 0.0;
        for (PhaseKind k : kinds) s += alpha(k) * S[kindSlot[static_cast<int>(k) - 1]];
        return s;
    }
};

inline std::array<double, 8> DefaultSettings() { return {1e-6, 1e-6, 1, 200, 2000, 60, 0, 0}; }

inline CallResult RunCode(const CallSpec& setup, int code, double T, double P,
                          std::array<double, 8> settings = DefaultSettings(), int initialGuess = 0) {
    setupfiles::EoSPropContents c;
    // The last catalogue row with a matching id wins, and an id with no row throws before anything
    // is written. Ids up to 55 count towards nCompW and ids below 59 towards nCompA, so the ten
    // NaturalGas components count ten in both.
    for (const FeedItem& f : setup.feed) {
        const CatalogueRow* row = nullptr;
        for (const CatalogueRow& r : kCatalogue) {
            if (r.id == f.id) row = &r;
        }
        if (!row) throw std::invalid_argument("no catalogue row");
        c.components.push_back({f.id, f.z, row->Tc, row->Pc, row->Vc, row->w, row->MW});
        if (f.id <= 55) ++c.nCompW;
        if (f.id < 59) ++c.nCompA;
    }
    CallResult r;
    setupfiles::PhsPropContents p;
    p.kindSlot.fill(setupfiles::kAbsentSlot);
    r.kindSlot.assign(kPhaseKinds, -1);
    constexpr int kClassOfKind[kPhaseKinds] = {1, 0, 1, 3, 2, 2, 2, 3, 3, 3};
    // Slots follow PhaseKind order, not the order of setup.kinds. Kinds {4, 1} give kind 1 result
    // slot 0 and file slot 1, and kind 4 result slot 1 and file slot 2, with phaseTypes {1, 3}.
    for (int k = 0; k < kPhaseKinds; ++k) {
        for (PhaseKind kind : setup.kinds) {
            if (static_cast<int>(kind) != k + 1) continue;
            r.kindSlot[k] = static_cast<int>(p.phaseTypes.size());
            p.phaseTypes.push_back(kClassOfKind[k]);
            p.kindSlot[k] = static_cast<int>(p.phaseTypes.size());
        }
    }
    // Takes the 1-based file slot, so a specified kind missing from kinds hands on kAbsentSlot.
    if (setup.specified) p.specPhase = p.kindSlot[static_cast<int>(setup.specKind) - 1];
    p.specFraction = setup.specFraction;
    p.T1 = setup.T1;
    p.T2 = setup.T2;
    p.P1 = setup.P1;
    p.P2 = setup.P2;
    p.intervals = setup.intervals;

    tavrel::testing::TempFolder folder;
    if (!setupfiles::WriteEoSProp(folder.slash(), c).ok || !setupfiles::WritePhsProp(folder.slash(), p).ok) {
        throw std::runtime_error("set-up files not written");
    }
    double bip[900] = {};
    for (const BipItem& b : setup.bips) {
        int i = -1, j = -1;
        for (int k = 0; k < static_cast<int>(setup.feed.size()); ++k) {
            if (setup.feed[k].id == b.idA) i = k;
            if (setup.feed[k].id == b.idB) j = k;
        }
        bip[j * 30 + i] = bip[i * 30 + j] = b.k;
    }

    r.state = std::make_unique<EngineState>();
    r.curveT.assign(kMaxCurvePoints + 2, kCurveSentinel);
    r.curveP.assign(kMaxCurvePoints + 2, kCurveSentinel);
    r.settings = settings;
    r.T = T;
    r.P = P;
    int32_t calcCode = code, guess = initialGuess, status = -1;
    double occ[210] = {};
    // Held in a named string so that the pointer passed to the engine stays valid for the whole
    // call.
    const std::string dir = folder.slash();
    TavrelArguments a{dir.c_str(), static_cast<int32_t>(dir.size()), &calcCode, &r.T, &r.P, &guess,
                      r.frac.data(), r.comp.data(), bip, r.V.data(), r.H.data(), r.S.data(),
                      occ, r.curveT.data(), r.curveP.data(), r.settings.data(), &status};
    RunTavrel(*r.state, a);
    r.status = status;
    r.code = calcCode;
    return r;
}

// A lean natural gas with ten components (nitrogen, carbon dioxide, methane to n-hexane).
inline std::vector<FeedItem> NaturalGas() {
    return {{1, 0.85},  {3, 0.06},   {5, 0.03},  {6, 0.01},  {7, 0.01},
            {8, 0.005}, {9, 0.005}, {14, 0.005}, {51, 0.01}, {53, 0.015}};
}

}  // namespace tavrel::engine::testing
