// The project component file ("E.dat"): the engine set-up file's layout, written by its
// writer with every listed component and every petroleum fraction, read back at the
// columns that writer puts each number in.

#include <algorithm>

#include "project_file_formats.h"
#include "setup_file_writer.h"

namespace tavrel::workbench {

namespace {

// Any line longer than this rejects the whole file before parsing starts.
constexpr std::size_t kMaxLineLength = 256;

bool is_fraction(int id) { return id >= kFirstPFId && id < kFirstPFId + kMaxPF; }
bool is_alcohol(int id) { return id >= kFirstAlcoholId && id < kFirstSaltId; }
bool is_salt(int id) { return id >= kFirstSaltId && id <= kCatalogueSize; }

// Columns (1-based, inclusive) of a field as the writer lays it out.
struct Field {
    // A field's width is last - first + 1, so kFeed (8, 16) is the nine characters from offset 7.
    int first, last;
};

// Component line: identifier, feed, Tc, Pc, Vc, acentric factor, MW, and the blanks between.
constexpr Field kId{1, 2}, kFeed{8, 16}, kTc{21, 30}, kPc{34, 43}, kVc{48, 57}, kOmega{63, 68},
    kMW{72, 82};
// The fields and gaps tile columns 1 to 82 without overlap, so an 82-character line whose gaps are
// all blank has every number in its place.
constexpr std::array<Field, 6> kComponentGaps = {{{3, 7}, {17, 20}, {31, 33}, {44, 47}, {58, 62}, {69, 71}}};
constexpr int kComponentLineLength = 82;
// Fraction line: identifier, SG, Tb (its MW repeats the component line's and is not read).
constexpr Field kSG{7, 16}, kTb{21, 30};
constexpr std::array<Field, 2> kFractionGaps = {{{3, 6}, {17, 20}}};
// A fraction line must reach column 30; whatever follows, the repeated MW, is not checked.
constexpr int kFractionLineLength = 30;

constexpr std::string_view kCountsPrefix = "# of Components = ";
constexpr std::string_view kIonsPrefix = "Ions Present = ";
constexpr std::string_view kFractionsPrefix = "# of Petroleum Fractions = ";

// Trims spaces only: a trailing tab stays and makes a fixed-length line too long.
std::string_view right_trimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view field(std::string_view line, Field f) {
    // There is no bounds check here: parse_component and parse_fraction check the trimmed length
    // first, and their fields stop at column 82 or 30.
    return line.substr(static_cast<std::size_t>(f.first - 1), static_cast<std::size_t>(f.last - f.first + 1));
}

bool blanks(std::string_view line, Field f) {
    const auto s = field(line, f);
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Two digits, as the writer pads every count and identifier.
std::optional<int> two_digits(std::string_view s) {
    // "07" reads as 7; " 7", "7" and "007" are refused.
    if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return std::nullopt;
    return (s[0] - '0') * 10 + (s[1] - '0');
}

// "prefix" then two-digit values separated by single blanks, nothing after them.
std::optional<std::vector<int>> counts_line(std::string_view line, std::string_view prefix, int count) {
    line = right_trimmed(line);
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    line.remove_prefix(prefix.size());
    // Each value takes three columns except the last, which has no blank after it, so four counts
    // make 11 characters, such as "12 05 07 00".
    if (line.size() != static_cast<std::size_t>(3 * count - 1)) return std::nullopt;
    std::vector<int> values;
    for (int k = 0; k < count; ++k) {
        if (k > 0 && line[static_cast<std::size_t>(3 * k - 1)] != ' ') return std::nullopt;
        const auto v = two_digits(line.substr(static_cast<std::size_t>(3 * k), 2));
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

class Reader {
public:
    Reader(std::string_view text, std::string& why) : lines_(SplitLines(text)), why_(why) {}

    bool fail(const std::string& what) {
        why_ = "line " + std::to_string(next_) + ": " + what;
        return false;
    }
    std::nullopt_t refuse(const std::string& what) {
        fail(what);
        return std::nullopt;
    }
    // The next line, with trailing blanks kept (columns count), or nothing at the end.
    std::optional<std::string_view> take() {
        if (next_ >= lines_.size()) {
            // next_ advances past the end as well, so a failure at the end names the line after
            // the last one.
            ++next_;
            return std::nullopt;
        }
        return lines_[next_++];
    }
    bool empty_line() {
        const auto line = take();
        if (!line) return fail("the file ends early");
        // A line of blanks counts as empty.
        return right_trimmed(*line).empty() || fail("expected an empty line");
    }
    // Takes a line whose text is not checked, only that it exists.
    bool any_line() { return take() ? true : fail("the file ends early"); }
    // Only empty lines may follow the last fraction line.
    bool rest_empty() {
        while (const auto line = take())
            if (!right_trimmed(*line).empty()) return fail("text after the last fraction line");
        return true;
    }
    std::size_t line_count() const { return lines_.size(); }

private:
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;   // index of the next line; its number is next_ + 1 once taken
    std::string& why_;
};

bool parse_component(std::string_view line, ProjectComponent& c, std::string& what) {
    line = right_trimmed(line);
    // Trailing blanks are dropped first, so the line must be exactly 82 characters up to its last
    // non-blank one.
    if (line.size() != kComponentLineLength) {
        what = "a component line has 82 characters";
        return false;
    }
    for (Field gap : kComponentGaps)
        if (!blanks(line, gap)) {
            what = "a component line has blanks between its numbers";
            return false;
        }
    const auto id = two_digits(field(line, kId));
    const auto z = PlainDecimal(field(line, kFeed));
    const auto Tc = PlainDecimal(field(line, kTc));
    const auto Pc = PlainDecimal(field(line, kPc));
    const auto Vc = PlainDecimal(field(line, kVc));
    const auto w = PlainDecimal(field(line, kOmega));
    const auto MW = PlainDecimal(field(line, kMW));
    if (!id || !z || !Tc || !Pc || !Vc || !w || !MW) {
        what = "a component field is not a number";
        return false;
    }
    if (*id < 1 || *id > kCatalogueSize) {
        what = "unknown component identifier";
        return false;
    }
    // The acentric factor has no range. The negated comparisons for Tc, Pc and MW also refuse NaN.
    if (*z < 0.0 || *z > 1.0 || !(*Tc > 0.0) || !(*Pc > 0.0) || *Vc < 0.0 || !(*MW > 0.0)) {
        what = "a component value is out of range";
        return false;
    }
    c = {*id, *z, *Tc, *Pc, *Vc, *w, *MW};
    return true;
}

bool parse_fraction(std::string_view line, ProjectFraction& f, std::string& what) {
    line = right_trimmed(line);
    if (line.size() < kFractionLineLength) {
        what = "a petroleum fraction line is cut short";
        return false;
    }
    for (Field gap : kFractionGaps)
        if (!blanks(line, gap)) {
            what = "a petroleum fraction line has blanks between its numbers";
            return false;
        }
    const auto id = two_digits(field(line, kId));
    const auto SG = PlainDecimal(field(line, kSG));
    const auto Tb = PlainDecimal(field(line, kTb));
    if (!id || !SG || !Tb) {
        what = "a petroleum fraction field is not a number";
        return false;
    }
    // Only identifiers in the fraction range pass, so id - kFirstPFId in check_list is never
    // negative.
    if (!is_fraction(*id) || !(*SG > 0.0) || !(*Tb > 0.0)) {
        what = "a petroleum fraction value is out of range";
        return false;
    }
    f = {*id, *SG, *Tb};
    return true;
}

// The list must be one the component dialog can build: catalogue order, the fractions
// 31..30+m without gaps, and the counts the list implies.
bool check_list(const ProjectComponents& p, std::string& why) {
    int alcohols = 0, salts = 0, fractions = 0;
    std::array<bool, 3> saltListed{};
    for (std::size_t k = 0; k < p.components.size(); ++k) {
        const int id = p.components[k].id;
        // Strictly rising identifiers also rule out duplicates.
        if (k > 0 && id <= p.components[k - 1].id) {
            why = "the components are not in catalogue order";
            return false;
        }
        // fractions counts only fraction identifiers, because && skips the increment otherwise.
        // The k-th fraction must be kFirstPFId + k, so a list that goes from the first fraction to
        // the third fails at the third.
        if (is_fraction(id) && id != kFirstPFId + fractions++) {
            why = "the petroleum fractions do not follow each other";
            return false;
        }
        alcohols += is_alcohol(id);
        if (is_salt(id)) {
            ++salts;
            saltListed[static_cast<std::size_t>(id - kFirstSaltId)] = true;
        }
    }
    const int n = static_cast<int>(p.components.size());
    // Ten components with one alcohol and two salts need nCompW 7 and nCompA 8; the max keeps both
    // at 1 or more.
    if (p.nCompW != std::max(1, n - alcohols - salts) || p.nCompA != std::max(1, n - salts)) {
        why = "the component counts do not match the list";
        return false;
    }
    bool anySalt = false;
    for (std::size_t k = 0; k < 3; ++k) {
        // A flag may be 1 only for a listed salt; a listed salt with flag 0 passes.
        if (p.ionFlags[k] > 1 || (p.ionFlags[k] == 1 && !saltListed[k])) {
            why = "a salt flag does not match the list";
            return false;
        }
        anySalt = anySalt || p.ionFlags[k] == 1;
    }
    // The fourth flag must be 1 exactly when one of the first three is, and nIon must equal it.
    if (p.ionFlags[3] != (anySalt ? 1 : 0) || p.nIon != p.ionFlags[3]) {
        why = "the salt flags do not agree";
        return false;
    }
    if (static_cast<int>(p.fractions.size()) != fractions) {
        why = "the petroleum fraction count does not match the list";
        return false;
    }
    std::array<bool, kMaxPF> seen{};
    for (const auto& f : p.fractions) {
        const int k = f.id - kFirstPFId;
        // The count already equals the number of listed fractions, so distinct lines below that
        // count match every listed fraction once.
        if (k >= fractions || seen[static_cast<std::size_t>(k)]) {
            why = "a petroleum fraction line matches no listed fraction";
            return false;
        }
        seen[static_cast<std::size_t>(k)] = true;
    }
    return true;
}

}  // namespace

ProjectComponents ProjectComponentsOf(const WorkbenchState& s) {
    ProjectComponents p;
    p.nCompW = s.nCompW;
    p.nCompA = s.nCompA;
    p.nIon = s.nIon;
    // IonFlag is 1-based: IonFlag[1..4] fill ionFlags[0..3]. Components are cut off at kMaxComp
    // even if nComp is larger.
    for (std::size_t k = 0; k < 4; ++k) p.ionFlags[k] = s.IonFlag[static_cast<int>(k) + 1];
    for (int i = 1; i <= s.nComp && i <= kMaxComp; ++i) {
        p.components.push_back({s.kC[i], s.MoleFrac[i], s.Tc[i], s.Pc[i], s.Vc[i], s.Omega[i], s.MW[i]});
        // Each fraction also gets its SG and Tb, in list order.
        if (is_fraction(s.kC[i])) p.fractions.push_back({s.kC[i], s.SG[i], s.Tb[i]});
    }
    return p;
}

bool ProjectComponentsText(const ProjectComponents& p, std::string& text, std::string& why) {
    setupfiles::EoSPropContents c;
    c.nCompW = p.nCompW;
    c.nCompA = p.nCompA;
    c.nIon = p.nIon;
    c.ionFlags = p.ionFlags;
    for (const auto& comp : p.components)
        c.components.push_back({comp.id, comp.moleFrac, comp.Tc, comp.Pc, comp.Vc, comp.Omega, comp.MW});
    for (const auto& f : p.fractions) {
        const auto comp = std::find_if(p.components.begin(), p.components.end(),
                                       [&](const ProjectComponent& x) { return x.id == f.id; });
        // A fraction line repeats the MW of its component line; a fraction missing from the list
        // is written with 0.
        c.fractions.push_back({f.id, f.SG, f.Tb, comp != p.components.end() ? comp->MW : 0.0});
    }
    const auto outcome = setupfiles::FormatEoSProp(c, text);
    // The writer's outcome decides the result, and why always gets its error text.
    why = outcome.error;
    return outcome.ok;
}

std::optional<ProjectComponents> ParseProjectComponents(std::string_view text, std::string& why) {
    why.clear();
    Reader in(text, why);
    // A cheap bound on the line count before any line is read.
    if (in.line_count() > 2 * kMaxComp + 40) {
        why = "far more lines than a component file holds";
        return std::nullopt;
    }
    // Every line is checked for length before the first one is parsed.
    for (std::string_view line : SplitLines(text)) {
        if (line.size() > kMaxLineLength) {
            why = "an overlong line";
            return std::nullopt;
        }
    }
    ProjectComponents p;
    const auto line1 = in.take();
    const auto counts = line1 ? counts_line(*line1, kCountsPrefix, 4) : std::nullopt;
    if (!counts) return in.refuse("not a component count line");
    // The first count is the component count. The other three are stored as read and then checked
    // against the list by check_list.
    const int n = (*counts)[0];
    if (n < 1 || n > kMaxComp) return in.refuse("component count out of range");
    p.nCompW = (*counts)[1];
    p.nCompA = (*counts)[2];
    p.nIon = (*counts)[3];
    if (!in.empty_line()) return std::nullopt;
    const auto line3 = in.take();
    const auto ions = line3 ? counts_line(*line3, kIonsPrefix, 4) : std::nullopt;
    if (!ions) return in.refuse("not a salt flag line");
    std::copy(ions->begin(), ions->end(), p.ionFlags.begin());
    // After the salt flag line come a blank line, one heading line whose text is not checked,
    // another blank line, and then the n component lines.
    if (!in.empty_line() || !in.any_line() || !in.empty_line()) return std::nullopt;

    std::string what;
    for (int k = 0; k < n; ++k) {
        const auto line = in.take();
        if (!line) return in.refuse("the file ends before its last component");
        ProjectComponent c;
        if (!parse_component(*line, c, what)) return in.refuse(what);
        p.components.push_back(c);
    }
    const auto dashes = in.take();
    // The components end with a line of exactly 51 dashes; trailing blanks are allowed.
    if (!dashes || right_trimmed(*dashes) != std::string(51, '-'))
        return in.refuse("expected the dash line after the components");
    if (!in.empty_line()) return std::nullopt;
    const auto countLine = in.take();
    const auto m = countLine ? counts_line(*countLine, kFractionsPrefix, 1) : std::nullopt;
    if (!m) return in.refuse("not a petroleum fraction count line");
    // Zero fractions are allowed, and two digits already rule out a negative count.
    if ((*m)[0] > kMaxPF) return in.refuse("petroleum fraction count out of range");
    if (!in.empty_line() || !in.any_line() || !in.empty_line()) return std::nullopt;
    for (int k = 0; k < (*m)[0]; ++k) {
        const auto line = in.take();
        if (!line) return in.refuse("the file ends before its last petroleum fraction");
        ProjectFraction f;
        if (!parse_fraction(*line, f, what)) return in.refuse(what);
        p.fractions.push_back(f);
    }
    if (!in.rest_empty()) return std::nullopt;
    // The list rules run on the complete parse, and their failure text carries no line number.
    if (!check_list(p, why)) return std::nullopt;
    // A project that opens can be saved again: the writer takes every value read.
    std::string rewritten;
    // The rewritten text is discarded; a value the writer refuses fails the parse, with the
    // writer's reason in why.
    if (!ProjectComponentsText(p, rewritten, why)) return std::nullopt;
    return p;
}

}  // namespace tavrel::workbench
