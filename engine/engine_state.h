#pragma once
// The engine's working data. One instance lives in the entry's translation unit; the
// readers, models and drivers take it by reference, so tests can build states of their own.
// Arrays are 0-based: component position i in [0, nComp), slot j in [0, nPhase).

#include "core_workspace.h"
#include "engine_limits.h"
#include "model_parameters.h"

namespace tavrel::engine {

// What EoSProp.txt says about the components.
struct ComponentList {
    int nComp = 0;
    int nCompW = 0;          // components up to and including water
    int nCompA = 0;          // non-salt components: these take part in the equation of state
    int nIon = 0;            // 1 when any salt is present
    int ionFlags[4] = {};    // NaCl, KCl, CaCl2, chloride present
    int id[kMaxComp] = {};
    double z[kMaxComp] = {};
    double Tc[kMaxComp] = {};
    double Pc[kMaxComp] = {};
    double Vc[kMaxComp] = {};
    double w[kMaxComp] = {};
    double MW[kMaxComp] = {};
    // Petroleum-fraction data at the fraction's component position.
    double pfSG[kMaxComp] = {};
    double pfTb[kMaxComp] = {};
    double pfMW[kMaxComp] = {};
    int nPetroleumFractions = 0;                    // component lines with identifiers 31..50
    int pfPosition[kMaxPetroleumFractions] = {};    // their component positions
};

// What PhsProp.txt says about the candidate phases, with the working order of the slots.
struct PhaseList {
    int nPhase = 0;
    PhaseClass phaseType[kMaxSlots] = {};
    int kindSlot[kPhaseKinds] = {};    // by kind (PhaseKind - 1): slot, or kNoSlot
    int specPhase = kNoSlot;           // slot whose amount is prescribed, or kNoSlot
    double specFraction = 0.0;
    double T1 = 0.0, T2 = 0.0, P1 = 0.0, P2 = 0.0;
    int intervals = 0;
    // SpecPhase as the file gives it; the working order has the specified phase last.
    int fileSpecPhase = kNoSlot;
    bool reordered = false;
};

// Tolerances and limits of the call, read from the settings vector.
struct CallSettings {
    double gibbsTolerance = 1e-6;
    double compositionTolerance = 1e-6;
    int method = 1;                 // initial-estimate method: 1 ideal K, 2 incipient solid K
    int maxGibbsIterations = 0;
    int maxCompositionIterations = 0;
    double timeOut_s = 0.0;
    double startCpu_s = 0.0;        // processor time at the start of the call
    bool methodSwitched = false;    // the one switch of the initial-estimate method was used
};

// The solution the drivers leave behind; also the starting point when InitialGuess is 2.
struct Solution {
    double alpha[kMaxSlots] = {};               // phase amounts
    double theta[kMaxSlots] = {};               // stability values, 0 for a present phase
    double x[kMaxSlots][kMaxComp] = {};         // composition of each slot
    double occupancy[kCageKinds][kMaxComp] = {};
    int referenceSlot = 0;
    int gibbsIterations = 0;
    int compositionIterations = 0;
    double gibbsResidual = 0.0;
    double compositionResidual = 0.0;
};

struct EngineState {
    // Reference state and gas constant, set at every call.
    double Tref = 298.15;   // K
    double Pref = 1.0;      // bar
    double R = 8.3145;      // J/(mol K)

    double T = 0.0;         // K
    double P = 0.0;         // bar

    double bip[kMaxComp][kMaxComp] = {};   // bip[i][j] = k(i, j)
    CallSettings settings;
    ComponentList comp;
    PhaseList phases;
    ModelParameters params;
    Solution sol;
    CoreWorkspace core;
};

}  // namespace tavrel::engine
