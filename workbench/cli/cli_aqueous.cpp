/*
 * Fills the aqueous phase calculator from command-line options, runs it, and adds the water and
 * additive components it needs to the feed. The alcohol and salt options are handled alike through
 * AdditiveOption, which refers into the caller's AqueousOptions. parse_composition turns
 * "name=percent" lists into catalogue ids, and split_amount splits "amount unit" texts.
 * AddAqueousComponents appends the components the feed lacks. ApplyAqueousOptions refuses an
 * amount for an additive that the opened dialog has not enabled.
 */
#include "cli_aqueous.h"

#include <algorithm>

#include "aqueous_calculator.h"
#include "cli_inputs.h"
#include "number_text.h"

namespace tavrel::cli {

using namespace workbench;

namespace {

// The members are references into an AqueousOptions, so the vector returned by additives_of must
// not outlive the options it was built from.
struct AdditiveOption {
    const char* option;
    const std::string& amount;
    const std::string& composition;
    const std::string& basis;
    int firstId;
};

template <std::size_t N>
std::string unit_names(const std::array<const char*, N>& units) {
    std::string names;
    for (const char* u : units) names += (names.empty() ? "" : ", ") + std::string(u);
    return names;
}

// "30 weight% mixture + water": the number, then one of the unit list's texts (any case).
template <std::size_t N>
bool split_amount(const std::string& text, const std::array<const char*, N>& units, const char* option,
                  std::string& amount, std::string& unit, std::string& error) {
    const std::string t = Trim(text);
    // Everything before the first blank is the amount, and the trimmed rest is matched against the
    // unit list in any case. The unit stored is the list's own spelling, and without a blank the
    // unit text is empty.
    const std::size_t blank = t.find(' ');
    amount = t.substr(0, blank);
    const std::string wanted = blank == std::string::npos ? "" : Lower(Trim(t.substr(blank)));
    for (const char* u : units) {
        if (Lower(u) == wanted) {
            unit = u;
            return true;
        }
    }
    // The example in the message uses the list's second unit.
    error = std::string(option) + " needs an amount and a unit, e.g. \"" + "1 " + units[1] + "\"; units: " +
            unit_names(units) + ".";
    return false;
}

// Catalogue identifiers and percentages of "MeOH=75,MEG=25".
bool parse_composition(const WorkbenchState& s, const AdditiveOption& a, std::vector<std::pair<int, std::string>>& out,
                       std::string& error) {
    for (const std::string& item : SplitList(a.composition, ',')) {
        const std::size_t eq = item.find('=');
        const auto id = ComponentId(s, Trim(item.substr(0, eq)));
        // Each family has three consecutive ids starting at firstId. An unknown name, an id
        // outside that range, or an item without '=' fails. The percent text is kept unparsed.
        if (eq == std::string::npos || !id || *id < a.firstId || *id >= a.firstId + 3) {
            error = std::string(a.option) + "-composition: '" + item + "' is not " +
                    (a.firstId == kFirstSaltId ? "NaCl, KCl or CaCl2" : "MeOH, EtOH or MEG") + "=percent.";
            return false;
        }
        out.emplace_back(*id, Trim(item.substr(eq + 1)));
    }
    return true;
}

std::vector<AdditiveOption> additives_of(const AqueousOptions& o) {
    return {{"--alcohol", o.alcohol, o.alcoholComposition, o.alcoholBasis, kFirstAlcoholId},
            {"--salt", o.salt, o.saltComposition, o.saltBasis, kFirstSaltId}};
}

}  // namespace

bool AddAqueousComponents(const WorkbenchState& s, const AqueousOptions& o, std::vector<FeedAmount>& feed,
                          std::string& error) {
    // There is nothing to add when no amount is given, unless the compositions' components are
    // asked for anyway.
    if (!o.any() && !o.listComposition) return true;
    // Water is always wanted, followed by the ids from both compositions.
    std::vector<int> wanted = {kWaterId};
    for (const AdditiveOption& a : additives_of(o)) {
        std::vector<std::pair<int, std::string>> members;
        if (!parse_composition(s, a, members, error)) return false;
        for (const auto& [id, percent] : members) wanted.push_back(id);
    }
    for (int id : wanted) {
        // The feed is searched again after each append, so a name repeated in a composition is
        // added only once. New components start at amount 0.
        const bool listed = std::any_of(feed.begin(), feed.end(), [id](const FeedAmount& f) { return f.id == id; });
        if (!listed) feed.push_back({id, 0.0});
    }
    return true;
}

bool AlcoholWeightShares(const WorkbenchState& s, const AqueousOptions& o, std::array<double, 3>& shares,
                         std::string& error) {
    std::vector<std::pair<int, std::string>> members;
    if (!parse_composition(s, additives_of(o).front(), members, error)) return false;
    // Mole percentages become weights by multiplying by the molecular weight at the component's
    // feed position, and weight percentages are taken as they are. For MeOH=75,MEG=25 by weight,
    // the shares are 75, 0 and 25.
    const bool byMoles = Lower(o.alcoholBasis) == kMolePercentBasis;
    shares = {0.0, 0.0, 0.0};
    for (const auto& [id, percent] : members) {
        const auto v = ParseNumber(percent);
        if (!v || *v < 0.0) {
            error = "--alcohol-composition: '" + percent + "' is not a percentage.";
            return false;
        }
        int position = 0;
        for (int i = 1; i <= s.nComp; ++i)
            if (s.kC[i] == id) position = i;
        // The share index is the id's offset from the first alcohol id, and a repeated name keeps
        // its last value.
        shares[static_cast<size_t>(id - kFirstAlcoholId)] = byMoles ? *v * s.MW[position] : *v;
    }
    return true;
}

bool ApplyAqueousOptions(WorkbenchState& s, CliHost& host, const engineclient::EngineClient& engine,
                         const AqueousOptions& o, std::string& error) {
    if (!o.any()) return true;
    auto dialog = OpenAqueousCalculator(s, host);
    // Without a dialog the result is false with an empty error.
    if (!dialog) {
        error.clear();
        return false;
    }
    AqueousCalculatorEntries& e = dialog->entries;
    if (o.water.empty()) {
        // Additives only: relative to the water the feed already holds.
        e.waterUnit = kWaterAmountUnits[4];
        // The amount is the moles of water in the feed, entered with the fifth water unit. When
        // the feed has no water, the amount keeps what the dialog opened with.
        for (int i = 1; i <= s.nComp; ++i)
            if (s.kC[i] == kWaterId) e.waterAmount = PlainNumber(s.Moles[i]);
    } else if (!split_amount(o.water, kWaterAmountUnits, "--water", e.waterAmount, e.waterUnit, error)) {
        return false;
    }
    for (const AdditiveOption& a : additives_of(o)) {
        const bool salt = a.firstId == kFirstSaltId;
        AqueousAdditiveEntries& entries = salt ? e.salt : e.alcohol;
        if (!a.amount.empty()) {
            const bool split = salt ? split_amount(a.amount, kSaltAmountUnits, a.option, entries.amount, entries.unit, error)
                                    : split_amount(a.amount, kAlcoholAmountUnits, a.option, entries.amount,
                                                   entries.unit, error);
            if (!split) return false;
        }
        if (!a.basis.empty()) {
            const std::string basis = Lower(a.basis);
            // The basis is compared in lowercase and stored in lowercase.
            if (basis != kMolePercentBasis && basis != kWeightPercentBasis) {
                error = std::string(a.option) + "-basis must be mole% or weight%.";
                return false;
            }
            entries.basis = basis;
        }
        // An amount is refused when the dialog has not enabled that additive, and the message
        // tells how to name one.
        if (!a.amount.empty() && !(salt ? dialog->saltEnabled : dialog->alcoholEnabled)) {
            error = std::string(a.option) + ": name the " + (salt ? "salt" : "alcohol or glycol") + " with " +
                    a.option + "-composition (e.g. " + (salt ? "NaCl" : "MeOH") + "=100) or list it in the feed.";
            return false;
        }
        std::vector<std::pair<int, std::string>> members;
        if (!parse_composition(s, a, members, error)) return false;
        // A given composition clears all three percentages first, so members left unnamed are
        // empty rather than keeping the dialog's values.
        if (!members.empty()) entries.percent = {"", "", ""};
        for (const auto& [id, percent] : members) entries.percent[static_cast<size_t>(id - a.firstId)] = percent;
    }
    if (AqueousCalculatorOk(s, host, engine, *dialog) != AqueousCalculatorResult::Applied) {
        error.clear();   // the calculator's message has been shown
        // The fallback text is set only when the host holds no message at all.
        if (host.messages.empty()) error = "The aqueous amounts were not applied.";
        return false;
    }
    return true;
}

}  // namespace tavrel::cli
