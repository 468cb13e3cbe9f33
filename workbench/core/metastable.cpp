// MetastableChange: the re-run of a metastable result with only the phases that were found,
// and the moves of per-phase results between phase lists.

#include "runner.h"
#include "settings.h"

namespace tavrel::workbench {

namespace {

constexpr double kKeptFraction = 1e-14;
constexpr int kStabilityOffset = 10;   // PhaseFrac(10 + j) is the stability value of slot j

void copy_slot(const EngineArrays& from, int f, EngineArrays& to, int t) {
    const size_t fi = static_cast<size_t>(f - 1), ti = static_cast<size_t>(t - 1);
    to.PhaseFrac[ti] = from.PhaseFrac[fi];
    to.PhaseFrac[ti + kStabilityOffset] = from.PhaseFrac[fi + kStabilityOffset];
    for (int i = 1; i <= kMaxComp; ++i)
        to.PhaseComp[static_cast<size_t>(EngineArrays::Index(i, t))] =
            from.PhaseComp[static_cast<size_t>(EngineArrays::Index(i, f))];
    to.PhaseV[ti] = from.PhaseV[fi];
    to.PhaseH[ti] = from.PhaseH[fi];
    to.PhaseS[ti] = from.PhaseS[fi];
}

}  // namespace

void MoveSlotResults(EngineArrays& arrays, const std::vector<int>& from, const std::vector<int>& to,
                     int targetSlots, bool zeroOthers) {
    const EngineArrays source = arrays;
    if (zeroOthers)
        for (int j = 1; j <= targetSlots && j <= kPhaseKinds; ++j) arrays.PhaseFrac[static_cast<size_t>(j - 1)] = 0.0;
    for (size_t k = 0; k < from.size() && k < to.size(); ++k) {
        if (from[k] < 1 || from[k] > kPhaseKinds || to[k] < 1 || to[k] > kPhaseKinds) continue;
        copy_slot(source, from[k], arrays, to[k]);
    }
}

bool MetastableRerun(WorkbenchState& s, UiHost& host, const EngineClient& engine,
                     const PhsPropContents& full, double& T, double& P) {
    // The first call left its residuals, counts and processor time in these entries; the
    // time-out too, or the re-run would get the first call's CPU time as its limit.
    std::array<double, 10> fresh{};
    FillConvergenceSettings(s, fresh);
    for (size_t k : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{5}}) s.engine.Settings[k] = fresh[k];

    const std::vector<int> kinds = SlotKinds(full);
    const int n = static_cast<int>(kinds.size());
    std::vector<int> kept, keptKinds, newSlots;
    for (int j = 1; j <= n; ++j) {
        if (s.engine.PhaseFrac[static_cast<size_t>(j - 1)] > kKeptFraction || j == full.specPhase) {
            kept.push_back(j);
            keptKinds.push_back(kinds[static_cast<size_t>(j - 1)]);
            newSlots.push_back(static_cast<int>(kept.size()));
        }
    }
    const int specKind = full.specPhase >= 1 && full.specPhase <= n ? kinds[static_cast<size_t>(full.specPhase - 1)] : 0;

    // The full list's results, so that phases left out of the re-run keep theirs.
    const EngineArrays saved = s.engine;
    MoveSlotResults(s.engine, kept, newSlots, 0, false);
    for (int j = static_cast<int>(kept.size()) + 1; j <= n; ++j) s.engine.PhaseFrac[static_cast<size_t>(j - 1)] = 0.0;

    const PhsPropContents reduced = PhaseListFile(keptKinds, specKind, full.specFraction);
    if (!FlashSub(s, host, engine, reduced, T, P)) {
        s.engine = saved;
        return false;
    }

    // Arrays that are not per phase (settings, occupancies) come from the re-run; every
    // per-phase value goes back under the phase it belongs to.
    EngineArrays result = s.engine;
    result.PhaseFrac = saved.PhaseFrac;
    result.PhaseComp = saved.PhaseComp;
    result.PhaseV = saved.PhaseV;
    result.PhaseH = saved.PhaseH;
    result.PhaseS = saved.PhaseS;
    for (int j = 1; j <= n; ++j) result.PhaseFrac[static_cast<size_t>(j - 1)] = 0.0;
    for (size_t k = 0; k < kept.size(); ++k) copy_slot(s.engine, newSlots[k], result, kept[k]);
    s.engine = result;
    return true;
}

}  // namespace tavrel::workbench
