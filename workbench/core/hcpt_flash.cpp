// HCPTFlash: the water-free flash of the aqueous calculator, for the volume of liquid
// hydrocarbon the feed makes.

#include <cmath>

#include "feed.h"
#include "runner.h"

namespace tavrel::workbench {

double HCPTFlash(WorkbenchState& s, UiHost& host, const EngineClient& engine, double T, double P) {
    if (!SetVariables(s, host, 0) || !CheckFeed(s, host) || !CheckTemperature(host, T) || !CheckPressure(host, P))
        return 0.0;
    s.CalcCode = 1;
    s.InitialGuess = 0;
    s.IonFlag.fill(0);
    const double waterFree = WFFeedTM(s);
    double LhcV = 0.0;
    if (waterFree > 0.0) {
        for (int i = 1; i <= kMaxComp; ++i) s.MoleFrac[i] = s.Moles[i] / waterFree;
        // The counts of the water-free list; the list itself keeps its length so that the
        // interaction-parameter table keeps its rows (GetBIPs resets a table whose row count
        // differs from the list), while the positive-feed flags leave water and everything
        // after it out of the engine's feed.
        const int listed = s.nComp;
        s.nComp = s.nCompW - 1;
        s.nIon = 0;
        UpdatePositiveFeed(s);
        s.nComp = listed;
        if (s.nCompR > 0) {
            const PhsPropContents phases = PhaseListFile({2, 3}, 0, 0.0);
            double t = T, p = P;
            if (FlashSub(s, host, engine, phases, t, p) && (s.Status == 0 || s.Status == 1) &&
                s.engine.PhaseFrac[1] > 0.0) {
                LhcV = s.engine.PhaseV[1] * s.engine.PhaseFrac[1] * waterFree;
                if (!std::isfinite(LhcV)) LhcV = 0.0;
            }
        }
    }
    SetVariables(s, host, 0);
    return LhcV;
}

}  // namespace tavrel::workbench
