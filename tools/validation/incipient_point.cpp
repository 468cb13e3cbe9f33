/*
 * Sets up the shared Workbench state as a user would: single-threaded mode, the initial-guess
 * routine, the feed and the structure ticks. It then types the given T or P into the hydrate box,
 * clears the guess boxes, runs the command and reads the answer back from the result slot. Every
 * call overwrites that state, so calls must follow one another.
 */
#include "incipient_point.h"

#include "number_text.h"
#include "runner.h"
#include "settings.h"
#include "silent_host.h"

namespace tavrel::validation {

std::optional<IncipientResult> IncipientHydrate(workbench::HeadlessWorkbench& wb,
                                                const std::vector<engineclient::FeedComponent>& feed, Given given,
                                                double value, int method, int onlyKind) {
    workbench::WorkbenchState& s = wb.state;
    SilentHost host;
    std::vector<workbench::FeedAmount> amounts;
    for (const auto& f : feed) amounts.push_back({f.id, f.z});
    // The engine in this process, as the tool always called it: no time-out is needed here.
    s.threadMode = workbench::ThreadMode::Single;
    // 2 selects incipient K-values; any other value selects ideal K-values.
    s.convergence.initialGuess = method == 2 ? workbench::kIncipientKValues : workbench::kIdealKValues;
    if (!workbench::EnterFeed(s, host, amounts)) return std::nullopt;
    for (int kind = 5; kind <= 7; ++kind)
        s.panels.hydrate.include[static_cast<size_t>(kind - 5)] = onlyKind == 0 || onlyKind == kind;
    s.hydratePGivenT = given == Given::Temperature;
    workbench::NumberBox& box = s.hydratePGivenT ? s.TBox[7] : s.PBox[7];
    box.Show(workbench::PlainNumber(value), value);
    for (auto& guess : s.HydGuessBox) guess.Clear();
    workbench::IncipientHydrateCommand(s, host, *wb.engine);
    // Only status 0 or 1 counts as a result.
    if (s.Status != 0 && s.Status != 1) return std::nullopt;
    std::string structure = s.panels.hydrate.structure;
    // Keeps the structure text up to its first space.
    structure = structure.substr(0, structure.find(' '));
    return IncipientResult{s.hydratePGivenT ? s.PSlot[7] : s.TSlot[7], structure};
}

}  // namespace tavrel::validation
