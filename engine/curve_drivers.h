#pragma once
// Drivers of the expansions (codes 4, 5), the critical point (6), the phase-boundary curve
// (7), the vapour-liquid envelope (8) and the expansion curves (9, 10), with the reduction to
// the fluid hydrocarbon system that codes 4 to 6 and 8 to 10 share.

#include "calculation_dispatch.h"
#include "engine_state.h"

namespace tavrel::engine {

// What FluidOnlyList keeps aside while the list is reduced to a vapour and a liquid-hydrocarbon
// slot, and what RemoveWaterAndAfter keeps aside while water and every later component are out
// of the feed.
struct SavedPhaseList {
    bool active = false;
    PhaseList list;
};
struct SavedFeed {
    bool active = false;
    int nComp = 0, nCompW = 0, nCompA = 0, nIon = 0;
    double z[kMaxComp] = {};
};

enum class Reduction { Apply, Restore };

// Apply: slot 0 vapour, slot 1 liquid hydrocarbon, no specified phase. Restore: the file's list
// comes back; the vapour and liquid-hydrocarbon results move to the slots these kinds have in it
// and every other slot is reported absent (amount 0, composition 0).
void FluidOnlyList(EngineState& state, Reduction change, SavedPhaseList& saved);

// Apply (only when water is a component): the component count becomes the position before
// water and the feed is renormalised over the remaining components. Restore: count and feed
// come back; the compositions keep 0 for the components that were out.
void RemoveWaterAndAfter(EngineState& state, Reduction change, SavedFeed& saved);

// Applies both reductions for the lifetime of the object, in the order list then feed, and
// undoes them in reverse order.
class FluidSystemScope {
public:
    explicit FluidSystemScope(EngineState& state);
    ~FluidSystemScope();
    FluidSystemScope(const FluidSystemScope&) = delete;
    FluidSystemScope& operator=(const FluidSystemScope&) = delete;

private:
    EngineState& state_;
    SavedPhaseList list_;
    SavedFeed feed_;
};

// Code-1 flash at the state's T and P from a fresh starting point of the given method; a
// failed start is NoStartingPoint.
Status FreshFlash(EngineState& state, int method);

// Flash of an expansion's inlet at (T, P): method 1, and method 2 when that is not stable. A
// time-out ends it at once.
Status InletFlash(EngineState& state, double T, double P);

// Codes 4 and 5: inlet flash at (T1, P1) of the file, then the outlet at P2 with T unknown and
// the inlet enthalpy (4) or entropy (5) held. Outlet T and P2 are left in the state.
Status Expansion(EngineState& state, int calcCode, int initialGuess);

// Codes 4 and 5 with the entry's check of the result for negative amounts and its one switch
// of the initial-estimate method.
CalculationOutcome ExpansionDriver(EngineState& state, const CalculationRequest& request);

// Code 6: the search, with its residuals and counts left where the entry reports them.
CalculationOutcome CriticalPointDriver(EngineState& state);

// Molar enthalpy (code 4) or entropy (code 5) of the whole fluid: sum of alpha(j) h(j).
double FluidEnergy(EngineState& state, int calcCode);

// Outcome of the critical-point search. Status 0 when converged; otherwise 4 (the bound on
// restarts was reached without convergence) or 5 (the call's processor time ran out).
struct CriticalPointResult {
    Status status = Status::ConvergenceProblem;
    double T = 0.0;   // K
    double P = 0.0;   // bar
    double V = 0.0;   // L/mol
    int innerIterations = 0;
    int outerIterations = 0;
    int restarts = 0;
    double temperatureResidual = 0.0;   // relative T change of the last inner step
    double volumeResidual = 0.0;        // relative V change of the last outer step
};

// Heidemann-Khalil criticality conditions on the SRK equation for the water-free feed.
CriticalPointResult CriticalPointSearch(EngineState& state);

// Criticality functions at (T, V) for the mole fractions x (only the components with x > 0
// take part): the determinant of the scaled matrix of second composition derivatives of the
// Helmholtz energy, the normalised null vector dn (mole changes) and the cubic form C along
// it. Exposed for the finite-difference tests.
struct CriticalityFunctions {
    double determinant = 0.0;
    double cubicForm = 0.0;
    double dn[kMaxComp] = {};
};
CriticalityFunctions EvaluateCriticality(EngineState& state, double T, double V,
                                         const double (&x)[kMaxComp]);
// Scaled determinant alone (the inner iteration's function).
double CriticalityDeterminant(EngineState& state, double T, double V, const double (&x)[kMaxComp]);

// Code 7: points of constant amount of the specified slot from P1 up to P2.
Status PhaseBoundaryCurve(EngineState& state, const CurveOutput& curve);

// Code 8: dew branch from 1 bar to the critical point and bubble branch back to 1 bar; the
// critical point in the state's T and P, its position in the curve in *curve.criticalIndex.
Status VleEnvelopeCurve(EngineState& state, const CurveOutput& curve);

// Codes 9 and 10 (given as 4 or 5): isenthalpic or isentropic outlet states from the inlet
// (the state's T and P) down to 1 bar.
Status ExpansionCurve(EngineState& state, int expansionCode, const CurveOutput& curve);

}  // namespace tavrel::engine
