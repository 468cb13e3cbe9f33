#pragma once
// Working tables of the minimisation core and the starting points. Tables are indexed
// [slot][component], like the solution's compositions.

#include "engine_limits.h"
#include "newton_solver.h"

namespace tavrel::engine {

using SlotTable = double[kMaxSlots][kMaxComp];

struct CoreWorkspace {
    // K(i, j) = phi(i, r) / phi(i, j) relative to the reference slot; the ideal K-values
    // (IdealKValues) are written into the same table.
    SlotTable K = {};
    SlotTable phi = {};                  // fugacity coefficients of the last fugacity pass
    SlotTable f = {};                    // fugacities, bar
    SlotTable hydrateComposition = {};   // composition the hydrate model derives for its slot
    SlotTable dKdX = {};                 // K derivative for the extra unknown of codes 2 to 5
    SlotTable y = {};                    // new compositions of the composition pass
    SlotTable xOld = {};                 // compositions before the last acceptance
    double E[kMaxComp] = {};
    double F[kMaxSlots] = {};
    double Q[kMaxSlots] = {};
    double energy[kMaxSlots] = {};       // molar enthalpy or entropy of each slot (codes 4, 5)
    double energyResidual = 0.0;         // H of the expansion balance
    double inletEnergy = 0.0;            // h0

    // Extrapolation history of the composition iteration, kept from run to run.
    double previousD[kMaxSlots] = {};
    double lambda[kMaxSlots] = {};
    double previousSum = 0.0;

    // Share of the composition step taken, and the residual it is judged by (reset per run).
    double relaxation = 1.0;
    double previousCompositionResidual = 0.0;

    // Liquid-hydrocarbon slot taken out of the list after repeated merging, or kNoSlot.
    int removedSlot = kNoSlot;
    int mergeCount = 0;
    int amountPassesInRun = 0;

    NewtonSystem newton;                 // the amount pass's linear system
};

}  // namespace tavrel::engine
