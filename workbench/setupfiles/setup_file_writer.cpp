/*
 * Builds the text of the engine's two fixed-column set-up files and writes each one to disk
 * through a pending file. FormatEoSProp and FormatPhsProp check every count and value against the
 * width of its column, and they return a Refuse message naming the first field that does not fit.
 * The output string is assigned only at the end, so a refusal leaves the caller's text unchanged.
 * WriteEoSProp and WritePhsProp format first and touch the disk only when formatting succeeded.
 */
#include "setup_file_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "pending_file.h"

namespace tavrel::setupfiles {

namespace {

constexpr const char* kEol = "\r\n";
constexpr int kMaxComponents = 30;
constexpr int kMaxPhases = 10;
constexpr int kMaxFractions = 20;

// Fixed-point text of a non-negative value padded with leading zeros to exactly `width`
// characters (the C locale's period whatever the user's locale); false when it does not fit.
bool ZeroPadded(double value, int width, int decimals, std::string& out) {
    // Negative, infinite and NaN values are refused because the zero padding leaves no room for a
    // sign.
    if (!std::isfinite(value) || value < 0.0) return false;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) return false;
    std::string text(buffer, end);
    // For example, 273.15 with width 10 and 4 decimals gives "273.1500", 8 characters, which is
    // padded to "00273.1500".
    if (text.size() > static_cast<std::size_t>(width)) return false;
    out = std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
    return true;
}

// Only 0..99 fits, and 7 becomes "07".
bool TwoDigits(int value, std::string& out) {
    if (value < 0 || value > 99) return false;
    out = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    return true;
}

// The acentric factor's six columns have no room for a sign: a negative value is written as
// "-.dddd", the minus sign in place of the leading zero, which keeps every later field in
// its columns and reads back as the same number.
bool AcentricFactorText(double w, std::string& out) {
    if (!std::isfinite(w)) return false;
    if (w >= 0.0) return ZeroPadded(w, 6, 4, out);
    std::string magnitude;
    // For example, -0.25 gives the magnitude "0.2500", and dropping its leading zero yields
    // "-.2500", still six characters. A magnitude of 1 or more fails the "0." test, because the
    // sign would leave no room for it.
    if (!ZeroPadded(-w, 6, 4, magnitude) || magnitude.compare(0, 2, "0.") != 0) return false;
    out = "-" + magnitude.substr(1);
    return true;
}

std::string Number(const char* what, int position) {
    return std::string(what) + " of line " + std::to_string(position);
}

WriteOutcome Refuse(const std::string& what) {
    return {false, what + " does not fit the set-up file layout."};
}

// The 20 identifiers from 31 to 50 mark petroleum fractions, and these component lines limit how
// many fraction lines may follow.
bool IsPetroleumFraction(int id) { return id >= 31 && id <= 50; }

// `folder` is joined to the name directly, so it must already end with a separator. The file is
// committed only after the whole text has been appended.
WriteOutcome WriteAtomically(const std::string& folder, const char* name, const std::string& text) {
    const std::string target = folder + name;
    PendingFile file(target, PendingFile::Kind::WorkingFile);
    if (!file.Open()) return {false, "Cannot create " + target + "."};
    if (!file.Append(text) || !file.Commit()) return {false, "Cannot write " + target + "."};
    return {true, {}};
}

}  // namespace

WriteOutcome FormatEoSProp(const EoSPropContents& c, std::string& text) {
    const int n = static_cast<int>(c.components.size());
    // The number of components must be from 1 to 30, and the component counts must not exceed it,
    // so the unchecked TwoDigits calls below cannot fail.
    if (n < 1 || n > kMaxComponents) return Refuse("The number of components");
    if (c.nCompW < 0 || c.nCompW > n || c.nCompA < 0 || c.nCompA > n) {
        return Refuse("The component counts");
    }
    if (c.nIon != 0 && c.nIon != 1) return Refuse("The salt flag");
    // Counts the component lines whose identifiers lie in the fraction range, because the fraction
    // list may not be longer than that count.
    int fractionLines = 0;
    for (const auto& line : c.components) fractionLines += IsPetroleumFraction(line.id) ? 1 : 0;
    const int m = static_cast<int>(c.fractions.size());
    if (m > fractionLines || m > kMaxFractions) return Refuse("The number of petroleum fractions");

    std::string a;
    std::string out;
    out.reserve(256 + 90 * static_cast<std::size_t>(n + m));
    TwoDigits(n, a);
    std::string counts = "# of Components = " + a;
    for (int value : {c.nCompW, c.nCompA, c.nIon}) {
        TwoDigits(value, a);
        counts += " " + a;
    }
    out += counts + kEol + kEol;
    std::string ions = "Ions Present = ";
    for (std::size_t f = 0; f < c.ionFlags.size(); ++f) {
        // TwoDigits rejects negative flags and the second test rejects anything above 1, so only 0
        // and 1 are written.
        if (!TwoDigits(c.ionFlags[f], a) || c.ionFlags[f] > 1) return Refuse("The salt flags");
        ions += (f ? " " : "") + a;
    }
    out += ions + kEol + kEol;
    out += std::string("ID#       feed         Tc(K)       Pc(bar)      Vc(L/mol)       w            MW") + kEol + kEol;

    int k = 0;
    for (const auto& line : c.components) {
        ++k;
        std::string id, z, tc, pc, vc, w, mw;
        // The identifier must be from 1 to 99.
        if (!TwoDigits(line.id, id) || line.id < 1) return Refuse(Number("The identifier", k));
        if (!ZeroPadded(line.z, 9, 7, z)) return Refuse(Number("The feed fraction", k));
        // `!(x > 0.0)` requires a strictly positive value, while ZeroPadded alone would accept
        // zero. The feed fraction and the critical volume may be zero.
        if (!(line.Tc > 0.0) || !ZeroPadded(line.Tc, 10, 4, tc)) return Refuse(Number("The critical temperature", k));
        if (!(line.Pc > 0.0) || !ZeroPadded(line.Pc, 10, 4, pc)) return Refuse(Number("The critical pressure", k));
        if (!ZeroPadded(line.Vc, 10, 7, vc)) return Refuse(Number("The critical volume", k));
        if (!AcentricFactorText(line.w, w)) return Refuse(Number("The acentric factor", k));
        if (!(line.MW > 0.0) || !ZeroPadded(line.MW, 11, 5, mw)) return Refuse(Number("The molar mass", k));
        // These fixed runs of spaces, together with the exact field widths, put each value in its
        // columns.
        out += id + "     " + z + "    " + tc + "   " + pc + "    " + vc + "     " + w + "   " + mw + kEol;
    }
    out += std::string(51, '-') + kEol + kEol;
    // m is at most 20 because of the earlier check, so this call cannot fail.
    TwoDigits(m, a);
    out += "# of Petroleum Fractions = " + a + kEol + kEol;
    out += std::string("ID#     SG(60/60)      Tb(K)          MW") + kEol + kEol;
    k = 0;
    for (const auto& line : c.fractions) {
        ++k;
        std::string id, sg, tb, mw;
        // A fraction identifier must lie from 31 to 50.
        if (!IsPetroleumFraction(line.id) || !TwoDigits(line.id, id)) return Refuse(Number("The fraction identifier", k));
        if (!(line.SG > 0.0) || !ZeroPadded(line.SG, 10, 6, sg)) return Refuse(Number("The specific gravity", k));
        if (!(line.Tb > 0.0) || !ZeroPadded(line.Tb, 10, 4, tb)) return Refuse(Number("The boiling point", k));
        if (!(line.MW > 0.0) || !ZeroPadded(line.MW, 11, 5, mw)) return Refuse(Number("The fraction molar mass", k));
        out += id + "    " + sg + "    " + tb + "   " + mw + kEol;
    }
    text = std::move(out);
    return {true, {}};
}

WriteOutcome FormatPhsProp(const PhsPropContents& c, std::string& text) {
    const int q = static_cast<int>(c.phaseTypes.size());
    // From 1 to 10 phases are allowed, so the slot numbers k + 1 always fit in two digits.
    if (q < 1 || q > kMaxPhases) return Refuse("The number of phases");
    std::string a, out;
    TwoDigits(q, a);
    out += "# of Phases = " + a + kEol + kEol;
    out += std::string("ID#       PhaseType") + kEol + kEol;
    for (int k = 0; k < q; ++k) {
        std::string slot, type;
        TwoDigits(k + 1, slot);
        const int t = c.phaseTypes[static_cast<std::size_t>(k)];
        // Only the four phase types 0 to 3 are accepted.
        if (t < 0 || t > 3 || !TwoDigits(t, type)) return Refuse(Number("The phase type", k + 1));
        out += slot + "          " + type + kEol;
    }
    out += kEol;
    out += std::string("Aq   V Lhc Ice  sI sII  sH NaCl KCl CaCl2") + kEol + kEol;
    std::string table;
    for (int slot : c.kindSlot) {
        // Each entry is either kAbsentSlot or a 1-based slot within the phase count. Either way it
        // fits in two digits, and every entry, the last included, is followed by two spaces.
        if (slot != kAbsentSlot && (slot < 1 || slot > q)) return Refuse("The phase slot table");
        TwoDigits(slot, a);
        table += a + "  ";
    }
    out += table + kEol + kEol;
    if (c.specPhase != kAbsentSlot && (c.specPhase < 1 || c.specPhase > q)) {
        return Refuse("The specified phase");
    }
    TwoDigits(c.specPhase, a);
    out += "phase =    " + a + kEol;
    std::string fraction;
    // A width of 6 with 4 decimals admits values up to 9.9999.
    if (!ZeroPadded(c.specFraction, 6, 4, fraction)) return Refuse("The specified phase fraction");
    out += "fraction = " + fraction + kEol + kEol;
    out += std::string("Envelope Bounds") + kEol;
    std::string t1, t2, p1, p2, intervals;
    // The first bound is one column narrower than the second: T1 = 273.15 becomes "0273.1500", and
    // T2 = 273.15 becomes "00273.1500".
    if (!ZeroPadded(c.T1, 9, 4, t1) || !ZeroPadded(c.T2, 10, 4, t2)) return Refuse("A temperature bound");
    if (!ZeroPadded(c.P1, 9, 4, p1) || !ZeroPadded(c.P2, 10, 4, p2)) return Refuse("A pressure bound");
    out += "  T1 = " + t1 + "   T2 = " + t2 + kEol;
    out += "  P1 = " + p1 + "   P2 = " + p2 + kEol + kEol;
    if (c.intervals < 0 || c.intervals > 999) return Refuse("The number of intervals");
    intervals = std::to_string(c.intervals);
    // Pads to four digits, so 50 becomes "0050".
    out += "  intervals = " + std::string(4 - intervals.size(), '0') + intervals + kEol;
    text = std::move(out);
    return {true, {}};
}

WriteOutcome WriteEoSProp(const std::string& folder, const EoSPropContents& contents) {
    std::string text;
    WriteOutcome outcome = FormatEoSProp(contents, text);
    // A refused format returns its message, and no file is created.
    return outcome.ok ? WriteAtomically(folder, "EoSProp.txt", text) : outcome;
}

WriteOutcome WritePhsProp(const std::string& folder, const PhsPropContents& contents) {
    std::string text;
    WriteOutcome outcome = FormatPhsProp(contents, text);
    // As for EoSProp.txt, the pending file is opened only after formatting has succeeded.
    return outcome.ok ? WriteAtomically(folder, "PhsProp.txt", text) : outcome;
}

}  // namespace tavrel::setupfiles
