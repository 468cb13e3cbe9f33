// A T-P flash that failed with two or more hydrate structures in its list, once more with one
// structure at a time. Below the ice point a gas over water can put ice, sI and sII all into
// the start and the iteration then shares the water among three solids that cannot all exist;
// with one structure the same flash converges at once. A result is taken only when the
// engine's own structure test says that none of the structures left out would form there.

#include <cmath>

#include "runner.h"
#include "settings.h"

namespace tavrel::workbench {

namespace {

// The structure-test code naming the structures left out (1 sI, 2 sII, 3 sH; two digits for
// two structures).
int LeftOutCode(const std::vector<int>& hydrates, int kept) {
    int code = 0;
    for (int kind : hydrates) {
        if (kind != kept) code = code * 10 + (kind - kFirstHydrateKind + 1);
    }
    return code;
}

}  // namespace

bool FlashOneStructureAtATime(WorkbenchState& s, UiHost& host, const EngineClient& engine,
                              const PhsPropContents& full, double& T, double& P) {
    const std::vector<int> kinds = SlotKinds(full);
    std::vector<int> hydrates;
    for (int kind : kinds)
        if (IsHydrateKind(kind)) hydrates.push_back(kind);
    const bool specified = full.specPhase >= 1 && full.specPhase <= static_cast<int>(kinds.size());
    if (hydrates.size() < 2 || specified) return false;

    const EngineArrays failed = s.engine;
    const int failedStatus = s.Status;
    for (int kept : hydrates) {
        std::vector<int> keptKinds, from, to;
        for (size_t j = 0; j < kinds.size(); ++j) {
            if (IsHydrateKind(kinds[j]) && kinds[j] != kept) continue;
            keptKinds.push_back(kinds[j]);
            from.push_back(static_cast<int>(keptKinds.size()));
            to.push_back(static_cast<int>(j) + 1);
        }
        RefreshConvergenceSettings(s);
        s.engine.Settings[6] = LeftOutCode(hydrates, kept);
        double t = T, p = P;
        if (!FlashSub(s, host, engine, PhaseListFile(keptKinds, 0, 0.0), t, p)) {
            s.engine = failed;
            s.Status = failedStatus;
            return false;
        }
        // The structure test runs on a stable result only and answers 0 when none of the
        // structures it was given would form.
        if (s.Status != 0 || std::lround(s.engine.Settings[6]) != 0) continue;
        MoveSlotResults(s.engine, from, to, static_cast<int>(kinds.size()), true);
        s.engine.Settings[6] = 0.0;
        T = t;
        P = p;
        return true;
    }
    s.engine = failed;
    s.Status = failedStatus;
    return false;
}

}  // namespace tavrel::workbench
