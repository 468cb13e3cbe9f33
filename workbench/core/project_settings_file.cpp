// The project settings file (".tvp"): 70 lines of flags, conditions, unit texts, panel
// options and texts, calculator entries, output options and thread mode.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "aqueous_calculator.h"
#include "project_file_formats.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

// Each line ends in CR LF. SplitLines removes one '\r' per line on reading, so a file saved with
// bare LF endings parses the same way.
constexpr const char* kEol = "\r\n";
constexpr int kLineCount = 70;
// Line 70 is empty: a file that ends after line 69 has lost nothing.
constexpr int kLastValueLine = 69;
// Every box of the Workbench takes a short text; a line far longer than any of them is not
// one of this file's.
constexpr std::size_t kMaxLineLength = 4096;

// Lines that separate the groups and carry nothing.
constexpr std::array<int, 12> kEmptyLines = {2, 14, 18, 25, 31, 37, 41, 43, 45, 60, 68, 70};

// The two flag alphabets. Lines::bits reads them back with "10" and Lines::letters with "TF", and
// in both the first character means true.
const char* bit(bool b) { return b ? "1" : "0"; }
const char* letter(bool b) { return b ? "T" : "F"; }

// "00000.000": the integer part padded with zeros to five digits, three decimals; a sign
// goes in front and a larger value simply takes more digits.
std::string slot_text(double v) {
    // A non-finite value becomes zero, so the line always holds text that PlainDecimal accepts on
    // reading. For -3.2 the digits are "3.200", the point is at 1, and four zeros go in front,
    // giving "-00003.200". For 123456.7 the point is at 6, so nothing is padded. If to_chars
    // reports an error, the digits fall back to zero.
    if (!std::isfinite(v)) v = 0.0;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                         std::chars_format::fixed, 3);
    std::string digits = ec == std::errc() ? std::string(buffer, end) : std::string("0.000");
    const std::size_t point = digits.find('.');
    if (point < 5) digits.insert(0, 5 - point, '0');
    // A value that rounds to zero is written unsigned.
    const bool negative = v < 0.0 && digits.find_first_not_of("0.") != std::string::npos;
    return negative ? "-" + digits : digits;
}

// A text box's content on one line of its own.
std::string one_line(const std::string& text) {
    // Every control character, tab included, becomes a space. A text box's content therefore never
    // spans two lines and never trips the reader's control-character check.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// Only spaces and tabs are stripped; SplitLines has already taken off the '\r'.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Runs of spaces and tabs separate entries and never produce an empty token. For example, "1  0 "
// gives {"1", "0"}.
std::vector<std::string_view> tokens(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Reader of the trimmed lines that stops at the first fault and names its line.
class Lines {
public:
    // The views point into the text given to ParseProjectSettings, and `why` is the caller's
    // string. Both must outlive this reader.
    Lines(std::vector<std::string_view> lines, std::string& why) : lines_(std::move(lines)), why_(why) {}

    // Line n (1-based), trimmed; empty past the end (only line 70 may be missing).
    std::string_view at(int n) const {
        return n <= static_cast<int>(lines_.size()) ? trim(lines_[static_cast<std::size_t>(n - 1)])
                                                   : std::string_view();
    }
    // Only the first fault is recorded. It returns false so that a check can end with `return
    // fail(...)`.
    bool fail(int n, const char* what) {
        if (why_.empty()) why_ = "line " + std::to_string(n) + ": " + what;
        return false;
    }
    // The line must hold exactly `count` one-character entries, each one of the two allowed
    // characters. Position k of `out` is true when entry k is allowed[0].
    bool flags(int n, std::size_t count, const char* allowed, std::vector<bool>& out) {
        const auto t = tokens(at(n));
        if (t.size() != count) return fail(n, "wrong number of entries");
        out.clear();
        for (auto token : t) {
            if (token.size() != 1 || (token[0] != allowed[0] && token[0] != allowed[1]))
                return fail(n, "entry is not a flag");
            out.push_back(token[0] == allowed[0]);
        }
        return true;
    }
    bool bits(int n, std::size_t count, std::vector<bool>& out) { return flags(n, count, "10", out); }
    bool letters(int n, std::size_t count, std::vector<bool>& out) { return flags(n, count, "TF", out); }
    bool one_bit(int n, bool& out) {
        std::vector<bool> v;
        if (!bits(n, 1, v)) return false;
        out = v[0];
        return true;
    }
    // Exactly one option of a group is chosen.
    template <typename Option>
    bool option(int n, std::size_t count, Option& out) {
        std::vector<bool> v;
        if (!letters(n, count, v)) return false;
        if (std::count(v.begin(), v.end(), true) != 1) return fail(n, "not exactly one option chosen");
        // The position of the single T becomes the enumerator. For "F T F" that is position 1, the
        // second enumerator, so the letter order on the line must follow the enumeration's order.
        out = static_cast<Option>(std::find(v.begin(), v.end(), true) - v.begin());
        return true;
    }
    std::string text(int n) const { return std::string(at(n)); }
    // The short-circuit calls fail only when the line is not empty.
    bool empty(int n) { return at(n).empty() || fail(n, "expected an empty line"); }

private:
    std::vector<std::string_view> lines_;
    std::string& why_;
};

// A unit text of a calculator list, or empty (the calculator then shows its default).
template <std::size_t N>
bool listed_or_empty(const std::string& text, const std::array<const char*, N>& list) {
    // An empty text or an exact, case-sensitive match with one of the list's entries passes.
    return text.empty() || std::find_if(list.begin(), list.end(), [&](const char* entry) {
                               return text == entry;
                           }) != list.end();
}

bool basis_or_empty(const std::string& text) {
    return text.empty() || text == kMolePercentBasis || text == kWeightPercentBasis;
}

// Phase choosers show 11-character names; a line keeps them without their trailing blanks.
std::string padded_phase(const std::string& text) {
    // A name shorter than 11 characters is padded with spaces, so "Vapor" becomes "Vapor" followed
    // by six spaces. Longer names and the empty text are kept as they are.
    if (text.empty()) return text;
    std::string out = text;
    if (out.size() < 11) out.resize(11, ' ');
    return out;
}

}  // namespace

// Copies the parts of the state that the settings file stores into a ProjectSettings value.
ProjectSettings ProjectSettingsOf(const WorkbenchState& s) {
    ProjectSettings p;
    p.phaseSelected = s.PhaseSelected;
    p.TSlot = s.TSlot;
    p.PSlot = s.PSlot;
    for (std::size_t k = 0; k < 3; ++k) p.units[k] = s.UnitChoice[k];
    p.hydratePGivenT = s.hydratePGivenT;
    p.hydrate = s.panels.hydrate;
    p.flash = s.panels.flash;
    p.plot = s.panels.plot;
    p.expansion = s.panels.expansion;
    // Each of the five panels gets one flag, in this fixed order. At most one flag is true, the
    // one matching the shown panel.
    constexpr std::array<ShownPanel, 5> order = {ShownPanel::IncipientHydrate, ShownPanel::Flash,
                                                 ShownPanel::Plot, ShownPanel::Expansion,
                                                 ShownPanel::Feed};
    for (std::size_t k = 0; k < order.size(); ++k) p.panelShown[k] = s.panels.shown == order[k];
    p.FeedT = s.FeedT;
    p.aqueous = s.aqueousCalculator;
    p.outputOptions = s.OutputOption;
    p.threadMode = s.threadMode;
    return p;
}

// The lines are written in the order ParseProjectSettings reads them by number. Adding, removing
// or moving a line here shifts every line number the parser checks, kEmptyLines included.
std::string ProjectSettingsText(const ProjectSettings& p) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + kEol; };
    auto text_line = [&](const std::string& text) { line(one_line(text)); };

    std::string phases;
    for (int k = 1; k <= kPhaseKinds; ++k) phases += std::string(bit(p.phaseSelected[k])) + " ";
    line(phases);
    line("");
    for (int i = 0; i < kSlotCount; ++i) line(slot_text(p.TSlot[i]) + "   " + slot_text(p.PSlot[i]));
    line("");
    for (const auto& unit : p.units) text_line(unit);
    line("");
    line(std::string(bit(p.hydrate.advanced)) + " " + letter(p.hydratePGivenT));
    for (std::size_t k = 0; k < 3; ++k)
        line(std::string(bit(p.hydrate.include[k])) + " " + bit(p.hydrate.guessChecked[k]));
    text_line(p.hydrate.structure);
    text_line(p.hydrate.phasesPresent);
    line("");
    const auto flash = p.flash.option;
    line(std::string(letter(flash == FlashOption::TemperatureAndPressure)) + " " +
         letter(flash == FlashOption::TAndSpecifiedFraction) + " " +
         letter(flash == FlashOption::PAndSpecifiedFraction));
    line(bit(p.flash.useInitialGuess));
    text_line(p.flash.phaseChoice);
    text_line(p.flash.fractionText);
    text_line(p.flash.phasesPresent);
    line("");
    const auto plot = p.plot.option;
    line(std::string(letter(plot == PlotOption::VleEnvelope)) + " " +
         letter(plot == PlotOption::SpecifiedPhaseBoundary) + " " +
         letter(plot == PlotOption::ExpansionCurves));
    text_line(p.plot.phaseChoice);
    text_line(p.plot.fractionText);
    line(letter(p.plot.type == ExpansionType::Valve));
    text_line(p.plot.intervalsText);
    line("");
    line(std::string(letter(p.expansion.type == ExpansionType::Valve)) + " " +
         letter(p.expansion.type == ExpansionType::Turboexpander));
    line(bit(p.expansion.useInitialGuess));
    text_line(p.expansion.phasesPresent);
    line("");
    std::string panels;
    for (std::size_t k = 0; k < p.panelShown.size(); ++k)
        panels += std::string(k ? " " : "") + letter(p.panelShown[k]);
    line(panels);
    line("");
    line(std::to_string(p.FeedT));
    line("");
    const AqueousCalculatorEntries& a = p.aqueous;
    text_line(a.waterUnit);
    text_line(a.alcohol.unit);
    text_line(a.salt.unit);
    text_line(a.waterAmount);
    text_line(a.alcohol.amount);
    text_line(a.salt.amount);
    text_line(a.alcohol.basis);
    for (const auto& percent : a.alcohol.percent) text_line(percent);
    text_line(a.salt.basis);
    for (const auto& percent : a.salt.percent) text_line(percent);
    line("");
    for (int k = 1; k <= 7; ++k) line(bit(p.outputOptions[k]));
    line("");
    line(p.threadMode == ThreadMode::Single ? "True" : "False");
    line("");
    return out;
}

// Whole-file checks come first, then the blank separators, then each group in line order. The
// first failure sets `why` and yields no settings.
std::optional<ProjectSettings> ParseProjectSettings(std::string_view text, std::string& why) {
    why.clear();
    auto raw = SplitLines(text);
    if (static_cast<int>(raw.size()) < kLastValueLine) {
        why = "the file ends after line " + std::to_string(raw.size()) + " of " +
              std::to_string(kLineCount);
        return std::nullopt;
    }
    // Before any field is read, every line must be at most kMaxLineLength characters and free of
    // control characters other than tab. Lines past 70 must also be blank.
    for (std::size_t n = 0; n < raw.size(); ++n) {
        const bool extra = static_cast<int>(n) >= kLineCount;
        if (raw[n].size() > kMaxLineLength || (extra && !trim(raw[n]).empty())) {
            why = "line " + std::to_string(n + 1) + ": " + (extra ? "text after the last line" : "overlong");
            return std::nullopt;
        }
        for (unsigned char c : raw[n]) {
            if ((c < 0x20 && c != '\t') || c == 0x7f) {
                why = "line " + std::to_string(n + 1) + ": control character";
                return std::nullopt;
            }
        }
    }
    Lines in(std::move(raw), why);
    ProjectSettings p;
    std::vector<bool> v;

    // Checking the blank lines first reports a shifted or missing line at the first separator it
    // displaces.
    for (int n : kEmptyLines)
        if (!in.empty(n)) return std::nullopt;

    if (!in.bits(1, kPhaseKinds, v)) return std::nullopt;
    for (int k = 1; k <= kPhaseKinds; ++k) p.phaseSelected[k] = v[static_cast<std::size_t>(k - 1)];
    // The Phases dialog never lets every phase go; such a line is not one it wrote.
    if (std::none_of(v.begin(), v.end(), [](bool b) { return b; })) {
        in.fail(1, "no phase selected");
        return std::nullopt;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const int n = 3 + i;
        const auto t = tokens(in.at(n));
        // Each slot line must hold exactly two plain decimals. A count other than two makes both
        // values missing.
        const auto T = t.size() == 2 ? PlainDecimal(t[0]) : std::nullopt;
        const auto P = t.size() == 2 ? PlainDecimal(t[1]) : std::nullopt;
        if (!T || !P) {
            in.fail(n, "not a temperature and a pressure");
            return std::nullopt;
        }
        p.TSlot[static_cast<std::size_t>(i)] = *T;
        p.PSlot[static_cast<std::size_t>(i)] = *P;
    }
    for (int k = 0; k < 3; ++k) {
        p.units[static_cast<std::size_t>(k)] = in.text(15 + k);
        // UnitListPosition returns a negative value for a text not in unit list k.
        if (UnitListPosition(k, p.units[static_cast<std::size_t>(k)]) < 0) {
            in.fail(15 + k, "unknown unit");
            return std::nullopt;
        }
    }
    {
        const auto t = tokens(in.at(19));
        if (t.size() != 2 || (t[0] != "0" && t[0] != "1") || (t[1] != "T" && t[1] != "F")) {
            in.fail(19, "hydrate options");
            return std::nullopt;
        }
        p.hydrate.advanced = t[0] == "1";
        p.hydratePGivenT = t[1] == "T";
    }
    for (int k = 0; k < 3; ++k) {
        if (!in.bits(20 + k, 2, v)) return std::nullopt;
        p.hydrate.include[static_cast<std::size_t>(k)] = v[0];
        p.hydrate.guessChecked[static_cast<std::size_t>(k)] = v[1];
    }
    p.hydrate.structure = in.text(23);
    p.hydrate.phasesPresent = in.text(24);

    if (!in.option(26, 3, p.flash.option) || !in.one_bit(27, p.flash.useInitialGuess)) return std::nullopt;
    p.flash.phaseChoice = padded_phase(in.text(28));
    p.flash.fractionText = in.text(29);
    p.flash.phasesPresent = in.text(30);

    if (!in.option(32, 3, p.plot.option)) return std::nullopt;
    p.plot.phaseChoice = padded_phase(in.text(33));
    p.plot.fractionText = in.text(34);
    if (!in.letters(35, 1, v)) return std::nullopt;
    p.plot.type = v[0] ? ExpansionType::Valve : ExpansionType::Turboexpander;
    p.plot.intervalsText = in.text(36);

    if (!in.option(38, 2, p.expansion.type) || !in.one_bit(39, p.expansion.useInitialGuess))
        return std::nullopt;
    p.expansion.phasesPresent = in.text(40);

    if (!in.letters(42, 5, v)) return std::nullopt;
    std::copy(v.begin(), v.end(), p.panelShown.begin());

    // An unreadable feed unit is the first one, mole fraction.
    const auto feed = in.at(44);
    // For example, "3" gives 3, while "5", "12" or an empty line gives kMoleFraction.
    p.FeedT = feed.size() == 1 && feed[0] >= '0' && feed[0] <= '4' ? feed[0] - '0' : kMoleFraction;

    AqueousCalculatorEntries& a = p.aqueous;
    a.waterUnit = in.text(46);
    a.alcohol.unit = in.text(47);
    a.salt.unit = in.text(48);
    // All three unit lines are read before any is checked, so the first unknown unit is reported
    // by its own line number.
    if (!listed_or_empty(a.waterUnit, kWaterAmountUnits)) {
        in.fail(46, "unknown unit");
        return std::nullopt;
    }
    if (!listed_or_empty(a.alcohol.unit, kAlcoholAmountUnits)) {
        in.fail(47, "unknown unit");
        return std::nullopt;
    }
    if (!listed_or_empty(a.salt.unit, kSaltAmountUnits)) {
        in.fail(48, "unknown unit");
        return std::nullopt;
    }
    a.waterAmount = in.text(49);
    a.alcohol.amount = in.text(50);
    a.salt.amount = in.text(51);
    a.alcohol.basis = in.text(52);
    for (std::size_t k = 0; k < 3; ++k) a.alcohol.percent[k] = in.text(53 + static_cast<int>(k));
    a.salt.basis = in.text(56);
    for (std::size_t k = 0; k < 3; ++k) a.salt.percent[k] = in.text(57 + static_cast<int>(k));
    // Bases are checked after all calculator texts are stored. An empty basis is accepted and
    // leaves the calculator's default.
    if (!basis_or_empty(a.alcohol.basis)) {
        in.fail(52, "unknown basis");
        return std::nullopt;
    }
    if (!basis_or_empty(a.salt.basis)) {
        in.fail(56, "unknown basis");
        return std::nullopt;
    }

    for (int k = 1; k <= 7; ++k)
        if (!in.one_bit(60 + k, p.outputOptions[k])) return std::nullopt;

    // The match is exact and case-sensitive, so "true" is refused.
    const auto mode = in.at(69);
    if (mode != "True" && mode != "False") {
        in.fail(69, "thread mode");
        return std::nullopt;
    }
    p.threadMode = mode == "True" ? ThreadMode::Single : ThreadMode::Multiple;
    return p;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Accepts only an optional leading '-', at least one digit and at most one '.'. Plus signs,
// exponents and spaces are refused.
std::optional<double> PlainDecimal(std::string_view s) {
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    int digits = 0, points = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9') ++digits;
        else if (s[k] == '.') ++points;
        else return std::nullopt;
    }
    if (digits == 0 || points > 1) return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The whole text must be consumed, and an out-of-range value is refused through the error code
    // or isfinite.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace tavrel::workbench
