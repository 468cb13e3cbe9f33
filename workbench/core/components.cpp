/*
 * Builds the component list kC from the dialog's check boxes and derives the counts of
 * non-additive, non-salt and ion components from it. SetnComp makes the list, and
 * UpdateComponentCounts then sets nCompW, nCompA and the ion flags. The dialog functions keep and
 * restore the check states. ApplyComponentSelection runs the whole rebuild after OK.
 */
#include "components.h"

#include <algorithm>
#include <vector>

#include "feed.h"
#include "property_tables.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

bool is_alcohol(int id) { return id >= kFirstAlcoholId && id < kFirstSaltId; }
bool is_salt(int id) { return id >= kFirstSaltId && id <= kCatalogueSize; }

// The petroleum-fraction box counts as pfCount components, without the clamp that SetnComp
// applies.
int checked_count(const ComponentSelection& sel) {
    int count = 0;
    for (int id = 1; id <= kCatalogueSize; ++id)
        if (sel.checked[id] && id != kFirstPFId) ++count;
    if (sel.checked[kFirstPFId]) count += sel.pfCount;
    return count;
}

}  // namespace

std::string TooManyComponentsMessage() {
    return "No more than " + std::to_string(kMaxComp) +
           " components may be selected.\nPlease reduce the number of components.";
}

bool SetnComp(WorkbenchState& state, UiHost& host) {
    const ComponentSelection& sel = state.selection;
    std::vector<int> list;
    bool overflow = false;
    // The count is checked before every append, so the list never grows past the limit.
    auto append = [&](int id) {
        if (overflow) return;
        if (static_cast<int>(list.size()) >= kMaxComp) {
            overflow = true;
            return;
        }
        list.push_back(id);
    };
    for (int id = 1; id <= 30; ++id)
        if (sel.checked[id]) append(id);
    // pfCount is clamped to 1..kMaxPF. Example: a pfCount of 0 with the box checked still gives
    // one fraction.
    const int nPF = sel.checked[kFirstPFId] ? std::clamp(sel.pfCount, 1, kMaxPF) : 0;
    for (int k = 1; k <= nPF; ++k) append(30 + k);
    for (int id = 51; id <= kCatalogueSize; ++id)
        if (sel.checked[id]) append(id);

    if (overflow) {
        host.Message(TooManyComponentsMessage());
        return false;
    }
    if (list.empty()) {
        host.Message(kEmptyFeedMessage);
        return false;
    }
    // kC and nComp change only after both checks have passed.
    state.kC.fill(0);
    for (size_t i = 0; i < list.size(); ++i) state.kC[static_cast<int>(i) + 1] = list[i];
    state.nComp = static_cast<int>(list.size());
    state.nPF = nPF;
    UpdateComponentCounts(state);
    state.changes |= kChangeComponents;
    return true;
}

void UpdateComponentCounts(WorkbenchState& s) {
    int alcohols = 0, salts = 0;
    for (int i = 1; i <= s.nComp; ++i) {
        if (is_alcohol(s.kC[i])) ++alcohols;
        if (is_salt(s.kC[i])) ++salts;
    }
    // Example: five components with one alcohol and two salts give nCompW = 2 and nCompA = 3.
    s.nCompW = std::max(1, s.nComp - alcohols - salts);
    s.nCompA = std::max(1, s.nComp - salts);
    s.IonFlag.fill(0);
    for (int i = s.nCompW; i <= s.nComp; ++i) {
        // A salt sets its own flag (salt identifier minus kFirstSaltId plus 1) only when it has
        // moles. Flag 4 marks that any salt does, and nIon copies it, so nIon is 0 or 1.
        if (i < 1 || !is_salt(s.kC[i]) || !(s.Moles[i] > 0.0)) continue;
        s.IonFlag[s.kC[i] - kFirstSaltId + 1] = 1;
        s.IonFlag[4] = 1;
    }
    s.nIon = s.IonFlag[4];
}

ComponentSelection OpenComponentDialog(WorkbenchState& state) {
    // With no fractions the count list shows 1.
    state.selection.pfCount = state.nPF > 0 ? state.nPF : 1;
    return state.selection;
}

void CancelComponentDialog(WorkbenchState& state, const ComponentSelection& remembered) {
    state.selection = remembered;
}

void ClearAllComponents(WorkbenchState& state) { state.selection.checked.fill(false); }

bool ComponentDialogOk(WorkbenchState& state, UiHost& host) {
    const int count = checked_count(state.selection);
    if (count > kMaxComp) {
        host.Message(TooManyComponentsMessage());
        return false;
    }
    if (count == 0) {
        host.Message(kEmptyFeedMessage);
        return false;
    }
    return true;
}

bool ApplyComponentSelection(WorkbenchState& state, UiHost& host, const RunnerHooks& hooks) {
    SetTempFeed(state);
    // The hook, when set, builds the list in place of SetnComp.
    const bool built = hooks.SetVariables ? hooks.SetVariables(state, host, 1)
                                          : SetnComp(state, host);
    if (!built) return false;
    RebuildFeedGridRows(state);
    state.panels.shown = ShownPanel::Feed;
    state.changes |= kChangeShowFeedPanel;
    WriteFeed(state, 1);
    if (hooks.DetPha) hooks.DetPha(state);
    state.componentChanged = true;
    state.pfChanged = true;
    FillPropertyMenu(state);
    bool aqueous = false;
    // Any checked identifier from kWaterId to the end of the catalogue enables the calculator.
    for (int id = kWaterId; id <= kCatalogueSize; ++id) aqueous = aqueous || state.selection.checked[id];
    state.aqueousCalculatorEnabled = aqueous;
    return true;
}

}  // namespace tavrel::workbench
