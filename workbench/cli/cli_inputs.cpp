/*
 * Turns command-line texts into Workbench terms: component names into catalogue identifiers, feed
 * text into identifier and amount pairs, unit and phase names into list entries and kinds, and
 * report and phase lists into state flags. ParseFeed depends on ComponentId, which tries digits,
 * then the state's CompName, then a fixed short-name table, then the "PF" forms. Trim, Lower and
 * SplitList serve every parser here. Failures return false or nullopt, and functions with an error
 * text fill it.
 */
#include "cli_inputs.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "feed.h"
#include "number_text.h"
#include "settings.h"
#include "units.h"

namespace tavrel::cli {

namespace {

// The table is built once. "meg" and "glycol" both give 58. It is consulted only after no
// catalogue name matched.
const std::map<std::string, int>& short_names() {
    static const std::map<std::string, int> names = {
        {"c1", 1},   {"c2", 3},   {"c3", 5},    {"nc4", 6},  {"ic4", 7},   {"nc5", 8},
        {"ic5", 9},  {"n2", 51},  {"h2s", 52},  {"co2", 53}, {"xe", 54},   {"h2o", 55},
        {"meoh", 56}, {"etoh", 57}, {"meg", 58}, {"glycol", 58}};
    return names;
}

}  // namespace

// Blanks are space, tab, CR and LF. Text made only of blanks gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char so bytes above 127 reach tolower as non-negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A trailing piece is kept unless the text has no separator and is blank. For example, "a, b,,"
// gives "a", "b", "", "". Empty text gives no parts, and "x" gives one part.
std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!Trim(part).empty() || !parts.empty()) parts.push_back(Trim(part));
    return parts;
}

std::optional<int> ComponentId(const WorkbenchState& s, const std::string& name) {
    const std::string key = Lower(Trim(name));
    if (key.empty()) return std::nullopt;
    // Only one or two digits are read. Longer strings become 0 and are rejected, which also keeps
    // stoi from overflowing. For example, "53" gives 53 and "007" gives nullopt. Valid ranges are
    // 1..30+kMaxPF and 51..kCatalogueSize.
    if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const int id = key.size() <= 2 ? std::stoi(key) : 0;
        if ((id >= 1 && id <= 30 + workbench::kMaxPF) || (id >= 51 && id <= workbench::kCatalogueSize)) return id;
        return std::nullopt;
    }
    // Catalogue names are compared trimmed and lowercased, and they win over the short-name table.
    for (int id = 1; id <= workbench::kCatalogueSize; ++id)
        if (Lower(Trim(s.CompName[id])) == key) return id;
    if (const auto it = short_names().find(key); it != short_names().end()) return it->second;
    // "PF 3", "PF#3", "PF #3", "PF3"
    if (key.rfind("pf", 0) == 0) {
        std::string digits;
        for (char c : key.substr(2))
            if (c != ' ' && c != '#') digits += c;
        if (!digits.empty() && digits.size() <= 2 &&
            std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            const int k = std::stoi(digits);
            if (k >= 1 && k <= workbench::kMaxPF) return 30 + k;
        }
    }
    return std::nullopt;
}

bool ParseFeed(const WorkbenchState& s, const std::string& text, std::vector<FeedAmount>& feed, std::string& error) {
    feed.clear();
    std::string normalised = text;
    // Semicolons become commas first, so both separators split alike.
    std::replace(normalised.begin(), normalised.end(), ';', ',');
    // A name may hold commas: pieces without "=" belong to the next piece.
    std::vector<std::string> entries;
    std::string pending;
    // For example, "2,3-Dimethylbutane=0.1,Methane=0.9" splits into "2", "3-Dimethylbutane=0.1"
    // and "Methane=0.9". "2" waits in pending and is joined to the next piece.
    for (const std::string& piece : SplitList(normalised, ',')) {
        pending += (pending.empty() ? "" : ",") + piece;
        if (piece.find('=') != std::string::npos) {
            entries.push_back(pending);
            pending.clear();
        }
    }
    // A last piece with no "=" cannot be joined to anything, so it is reported as an entry without
    // an amount.
    if (!Trim(pending).empty()) {
        error = "Feed entry '" + pending + "' has no amount (write Name=amount).";
        return false;
    }
    if (entries.empty()) {
        error = "The feed is empty (write Name=amount,Name=amount,...).";
        return false;
    }
    for (const std::string& entry : entries) {
        // The last "=" splits the entry, so the name is everything before it.
        const auto eq = entry.rfind('=');
        const std::string name = Trim(entry.substr(0, eq));
        const std::string amountText = Trim(entry.substr(eq + 1));
        const auto id = ComponentId(s, name);
        if (!id) {
            error = "Unknown component '" + name + "'.";
            return false;
        }
        const auto amount = workbench::ParseNumber(amountText);
        if (!amount) {
            error = "The amount of " + name + " is not a number: '" + amountText + "'.";
            return false;
        }
        // Repeats are found by identifier, so two spellings of one component also count as given
        // twice.
        for (const FeedAmount& f : feed)
            if (f.id == *id) {
                error = "Component '" + name + "' is given twice.";
                return false;
            }
        feed.push_back({*id, *amount});
    }
    return true;
}

// Only the exact listed texts match, after trimming and lowercasing.
std::optional<int> FeedUnitIndex(const std::string& name) {
    const std::string key = Lower(Trim(name));
    const std::pair<const char*, int> names[] = {
        {"mole-fraction", workbench::kMoleFraction}, {"mole fraction", workbench::kMoleFraction},
        {"weight-fraction", workbench::kWeightFraction}, {"weight fraction", workbench::kWeightFraction},
        {"moles", workbench::kMoles}, {"grams", workbench::kGrams}, {"lbs", workbench::kLbs}};
    for (const auto& [text, index] : names)
        if (key == text) return index;
    return std::nullopt;
}

std::optional<std::string> UnitEntry(int list, const std::string& name) {
    const std::string key = Lower(Trim(name));
    for (int k = 0; k < workbench::UnitListSize(list); ++k) {
        const std::string entry(workbench::UnitListEntry(list, k));
        // For the temperature list only, a one-letter key matches the first entry whose first
        // letter is the same, taken in list order.
        if (Lower(entry) == key || (list == 0 && key.size() == 1 && Lower(entry).front() == key.front()))
            return entry;
    }
    return std::nullopt;
}

std::optional<int> PhaseKind(const std::string& name) {
    // A default-constructed state, built once, supplies the PhaseName and PhaseShort tables. A
    // caption, a trimmed name or a short tag match in that order for each kind, before the "lhc",
    // "liquid" and "ice" aliases.
    static const WorkbenchState names;
    const std::string key = Lower(Trim(name));
    for (int kind = 1; kind <= workbench::kPhaseKinds; ++kind) {
        if (key == Lower(workbench::kPhaseCheckCaptions[static_cast<size_t>(kind - 1)]) ||
            key == Lower(Trim(names.PhaseName[kind])) || key == Lower(names.PhaseShort[kind]))
            return kind;
    }
    if (key == "lhc" || key == "liquid") return 3;
    if (key == "ice") return 4;
    return std::nullopt;
}

bool ApplyShow(WorkbenchState& s, const std::string& list, std::string& error) {
    // Options are added to those already set, never cleared. Each is set as it is read, so items
    // before an unknown one stay set. An empty item, as in "feed,,mw", is unknown.
    static const std::pair<const char*, int> options[] = {
        {"feed", 1}, {"mw", 2}, {"volume", 3}, {"density", 4}, {"enthalpy", 5}, {"entropy", 6}, {"occupancy", 7}};
    for (const std::string& item : SplitList(list, ',')) {
        const std::string key = Lower(item);
        if (key == "all") {
            for (int k = 1; k <= 7; ++k) s.OutputOption[k] = true;
            continue;
        }
        bool known = false;
        for (const auto& [text, index] : options)
            if (key == text) {
                s.OutputOption[index] = true;
                known = true;
            }
        if (!known) {
            error = "Unknown report section '" + item + "' (feed, mw, volume, density, enthalpy, entropy, occupancy, all).";
            return false;
        }
    }
    return true;
}

bool ApplyPhases(WorkbenchState& s, const std::string& list, std::string& error) {
    // The selection is built apart and replaces PhaseSelected only when every item is known and at
    // least one was given. An empty list is an error.
    workbench::OneBased<bool, workbench::kPhaseKinds> selected{};
    bool any = false;
    for (const std::string& item : SplitList(list, ',')) {
        const auto kind = PhaseKind(item);
        if (!kind) {
            error = "Unknown phase '" + item + "'.";
            return false;
        }
        selected[*kind] = true;
        any = true;
    }
    if (!any) {
        error = "You must select at least one phase for calculations.";
        return false;
    }
    s.PhaseSelected = selected;
    return true;
}

}  // namespace tavrel::cli
