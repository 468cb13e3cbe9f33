/*
 * Applies the shared options to a Workbench state in a fixed order: display units with SetUnits,
 * feed unit, report sections, phases, hydrate structures, convergence boxes, initial guess and
 * thread mode. The feed and its aqueous additions come last, so the units and feed unit are in
 * place when EnterFeed reads the amounts. Each step stops at the first bad value with a message in
 * error. set_box runs the convergence dialog's own field checks through a silent host.
 */
#include "cli_options.h"

#include "cli_inputs.h"
#include "feed.h"
#include "headless.h"
#include "settings.h"
#include "units.h"

namespace tavrel::cli {

using namespace workbench;

namespace {

// A convergence box gets the text as typed; the dialog's own field check applies.
bool set_box(std::string& box, const std::string& text, bool (*check)(UiHost&, std::string_view),
             std::string& error) {
    // Empty text leaves the box as it is. The check's own message, captured by a non-echoing host,
    // becomes the error, with a generic text when it gave none.
    if (text.empty()) return true;
    CliHost quiet(false);
    if (!check(quiet, text)) {
        error = quiet.messages.empty() ? "Invalid convergence setting." : quiet.messages.back();
        return false;
    }
    box = text;
    return true;
}

}  // namespace

bool PrepareState(WorkbenchState& s, const GlobalOptions& o, CliHost& host, std::string& error) {
    static const char* kListNames[] = {"temperature", "pressure", "volume", "density", "enthalpy", "entropy"};
    // The lists 0..5 follow the order of GlobalOptions::units. SetUnits runs once, after all
    // chosen entries are stored.
    for (int list = 0; list < 6; ++list) {
        const std::string& wanted = o.units[static_cast<size_t>(list)];
        if (wanted.empty()) continue;
        const auto entry = UnitEntry(list, wanted);
        if (!entry) {
            error = std::string("Unknown ") + kListNames[list] + " unit '" + wanted + "'.";
            return false;
        }
        s.UnitChoice[static_cast<size_t>(list)] = *entry;
    }
    SetUnits(s);

    const auto unit = FeedUnitIndex(o.feedUnit);
    if (!unit) {
        error = "Unknown feed unit '" + o.feedUnit + "' (mole-fraction, weight-fraction, moles, grams, lbs).";
        return false;
    }
    s.FeedT = *unit;
    if (!o.show.empty() && !ApplyShow(s, o.show, error)) return false;
    if (!o.phases.empty() && !ApplyPhases(s, o.phases, error)) return false;
    if (!o.structures.empty()) {
        // Naming structures starts from none, and only listed ones are included. Kinds 5..7 give
        // slots 0..2.
        s.panels.hydrate.include = {false, false, false};
        for (const std::string& item : SplitList(o.structures, ',')) {
            const auto kind = PhaseKind(item);
            if (!kind || *kind < 5 || *kind > 7) {
                error = "Unknown hydrate structure '" + item + "' (sI, sII, sH).";
                return false;
            }
            s.panels.hydrate.include[static_cast<size_t>(*kind - 5)] = true;
        }
    }

    ConvergenceCriterion& c = s.convergence;
    // The first failing box stops the chain. Boxes before it keep their new texts.
    if (!set_box(c.gibbsToleranceExponent, o.gibbsTolerance, CheckToleranceField, error) ||
        !set_box(c.compositionToleranceExponent, o.compositionTolerance, CheckToleranceField, error) ||
        !set_box(c.gibbsMaxIterations, o.gibbsIterations, CheckIterationsField, error) ||
        !set_box(c.compositionMaxIterations, o.compositionIterations, CheckIterationsField, error) ||
        !set_box(c.timeOut, o.timeOut, CheckTimeOutField, error))
        return false;
    if (!o.initialGuess.empty()) {
        const std::string key = Lower(o.initialGuess);
        if (key == "ideal") c.initialGuess = kIdealKValues;
        else if (key == "incipient") c.initialGuess = kIncipientKValues;
        else {
            error = "Unknown initial-guess routine '" + o.initialGuess + "' (ideal, incipient).";
            return false;
        }
    }
    s.threadMode = o.single ? ThreadMode::Single : ThreadMode::Multiple;

    // Without --feed the state is left with no feed entered.
    if (o.feed.empty()) return true;   // the command itself then says that the feed is missing
    std::vector<FeedAmount> feed;
    if (!ParseFeed(s, o.feed, feed, error)) return false;
    if (!AddAqueousComponents(s, o.aqueous, feed, error)) return false;
    // EnterFeed reports through the host. The error is cleared so the caller prints nothing more.
    if (!EnterFeed(s, host, feed)) {
        error.clear();   // the Workbench's message has been shown
        return false;
    }
    return true;
}

}  // namespace tavrel::cli
