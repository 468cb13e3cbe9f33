/*
 * Prepares a WorkbenchState for use without windows. It binds both libraries and the engine from a
 * folder, then selects the components and enters feed amounts the way grid edits would, storing
 * the exact values behind the displayed texts.
 */
#include "headless.h"

#include <algorithm>

#include "components.h"
#include "feed.h"
#include "format_sig.h"
#include "install_folder.h"
#include "runner.h"

namespace tavrel::workbench {

bool OpenHeadlessWorkbench(HeadlessWorkbench& wb, std::string folder, std::string& error) {
    if (folder.empty()) folder = tavrel::InstallFolder();
    // The trailing slash lets library file names be appended directly.
    if (folder.back() != '/') folder += '/';
    if (!CheckTavrelDLL(folder)) {
        error = kMissingTavrelMessage;
        return false;
    }
    std::string why;
    // Either failure, a missing library or one that fails to bind, gets the same message; `why` is
    // not shown.
    if (!CheckDravicelDLL(folder) || !BindDravicel(folder, wb.dravicel, why)) {
        error = kMissingDravicelMessage;
        return false;
    }
    auto engine = engineclient::EngineClient::OpenEngine(folder, why);
    if (!engine) {
        // A file that is present but cannot be bound is as good as missing.
        error = std::string(kMissingTavrelMessage) + " (" + why + ")";
        return false;
    }
    // Any engine from an earlier open is released before the new one is placed.
    wb.engine.reset();
    wb.engine.emplace(std::move(*engine));
    wb.state.InstallFolder = folder;
    wb.state.dravicel = wb.dravicel.entries;
    return true;
}

bool EnterFeed(WorkbenchState& s, UiHost& host, const std::vector<FeedAmount>& feed) {
    s.selection = ComponentSelection{};
    for (const FeedAmount& f : feed) {
        if (f.id >= kFirstPFId && f.id < kFirstPFId + kMaxPF) {
            s.selection.checked[kFirstPFId] = true;
            // Any fraction checks the single fraction entry, and the count becomes the highest
            // fraction index given; for example, id 33 gives 3.
            s.selection.pfCount = std::max(s.selection.pfCount, f.id - 30);
        } else if (f.id >= 1 && f.id <= kCatalogueSize) {
            s.selection.checked[f.id] = true;
        }
    }
    if (!ApplyComponentSelection(s, host, MakeRunnerHooks())) return false;
    // Every row starts at 0 with its value, so components not in `feed` (lower fractions, say)
    // enter with amount 0.
    for (int i = 1; i <= s.nComp; ++i) s.FeedGrid.Show(i, kFeedAmountCol, "0", 0.0);
    for (const FeedAmount& f : feed) {
        for (int i = 1; i <= s.nComp; ++i) {
            if (s.kC[i] != f.id) continue;
            // The text is trimmed for display, but the exact amount is kept as the cell's value,
            // so ShownValue returns it unrounded.
            const std::string text = f.amount == 0.0 ? "0" : FormatSigTrim(kSigGeneral, f.amount);
            s.FeedGrid.Show(i, kFeedAmountCol, text, f.amount);
        }
    }
    RefreshFeedTotal(s);
    SetFeed(s);
    s.changes |= kChangeFeed;
    return true;
}

}  // namespace tavrel::workbench
