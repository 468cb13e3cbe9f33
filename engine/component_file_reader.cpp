#include <cstring>

#include "fixed_columns.h"
#include "setup_file_readers.h"

namespace tavrel::engine {

namespace {

// A well-formed file is a few kilobytes; anything far larger is not ours.
constexpr std::size_t kMaxSetupFileBytes = 1 << 20;

constexpr int kLastCatalogueId = 61;
constexpr int kFirstAlcoholId = 56;
constexpr int kFirstSaltId = 59;

// Kind of an identifier in the order the list keeps: gases, hydrocarbons and water, then the
// alcohols and glycol, then the salts.
int ListGroup(int id) { return id >= kFirstSaltId ? 2 : id >= kFirstAlcoholId ? 1 : 0; }

// The four two-digit numbers after a caption: each in its columns and single blanks between
// them, so a shifted line is not read as other numbers.
bool ReadCountLine(const FixedColumnText& text, int line, int firstColumn, int (&values)[4]) {
    for (int f = 0; f < 4; ++f) {
        const int column = firstColumn + 3 * f;
        if (!text.readInt(line, column, 2, values[f])) return false;
        if (!text.blank(line, column + 2, f < 3 ? 1 : 0)) return false;
    }
    return true;
}

// Constants the models divide by or take logarithms of must be positive; the acentric
// factor must be one the writer can write.
bool ConstantsUsable(const ComponentList& c, int k) {
    return c.Tc[k] > 0.0 && c.Pc[k] > 0.0 && c.Vc[k] >= 0.0 && c.MW[k] > 0.0 && c.w[k] > -1.0;
}

// The counts, the salt flags and the order of the list follow from the identifiers, as the
// writer derives them; a file where they disagree would send components to the wrong models.
bool CountsMatchIdentifiers(const ComponentList& c) {
    int previousGroup = 0, alcohols = 0, salts = 0;
    int saltFlags[3] = {};
    for (int k = 0; k < c.nComp; ++k) {
        const int group = ListGroup(c.id[k]);
        if (group < previousGroup) return false;
        previousGroup = group;
        if (group == 1) ++alcohols;
        if (group == 2) {
            ++salts;
            saltFlags[c.id[k] - kFirstSaltId] = 1;
        }
    }
    if (c.nCompW != c.nComp - alcohols - salts || c.nCompA != c.nComp - salts) return false;
    if (c.nIon != (salts > 0 ? 1 : 0) || c.ionFlags[3] != c.nIon) return false;
    for (int f = 0; f < 3; ++f) {
        if (c.ionFlags[f] != saltFlags[f]) return false;
    }
    return true;
}

// Component line: identifier, feed, Tc, Pc, Vc, w, MW, each read over its full written width.
bool ReadComponentLine(const FixedColumnText& text, int line, ComponentList& c, int k) {
    return text.blank(line, 3, 5) && text.blank(line, 17, 4) && text.blank(line, 31, 3) &&
           text.blank(line, 44, 4) && text.blank(line, 58, 5) && text.blank(line, 69, 3) &&
           text.blank(line, 83, 0) &&
           text.readInt(line, 1, 2, c.id[k]) &&
           text.readReal(line, 8, 9, 7, c.z[k]) &&
           text.readReal(line, 21, 10, 4, c.Tc[k]) &&
           text.readReal(line, 34, 10, 4, c.Pc[k]) &&
           text.readReal(line, 48, 10, 7, c.Vc[k]) &&
           text.readReal(line, 63, 6, 4, c.w[k]) &&
           text.readReal(line, 72, 11, 5, c.MW[k]);
}

}  // namespace

std::string SetupFilePath(const char* folderPath, int folderPathLength, const char* fileName) {
    std::string path;
    if (folderPath != nullptr && folderPathLength > 0) {
        // Never read past the string the caller actually passed.
        path.assign(folderPath, strnlen(folderPath, static_cast<std::size_t>(folderPathLength)));
    }
    return path + fileName;
}

bool ReadComponentFile(EngineState& state, const std::string& path) {
    FixedColumnText text;
    if (!text.load(path, kMaxSetupFileBytes)) return false;

    ComponentList c;
    int counts[4] = {};
    if (!ReadCountLine(text, 1, 19, counts)) return false;
    c.nComp = counts[0];
    c.nCompW = counts[1];
    c.nCompA = counts[2];
    c.nIon = counts[3];
    if (c.nComp < 1 || c.nComp > kMaxComp) return false;
    if (c.nCompW < 0 || c.nCompW > c.nComp || c.nCompA < 0 || c.nCompA > c.nComp) return false;
    if (c.nIon != 0 && c.nIon != 1) return false;
    if (!ReadCountLine(text, 3, 16, c.ionFlags)) return false;
    for (int flag : c.ionFlags) {
        if (flag != 0 && flag != 1) return false;
    }

    for (int k = 0; k < c.nComp; ++k) {
        if (!ReadComponentLine(text, 7 + k, c, k)) return false;
        if (c.id[k] < 1 || c.id[k] > kLastCatalogueId || !ConstantsUsable(c, k)) return false;
        c.pfMW[k] = c.MW[k];
        if (IsPetroleumFraction(c.id[k])) {
            if (c.nPetroleumFractions >= kMaxPetroleumFractions) return false;
            c.pfPosition[c.nPetroleumFractions++] = k;
        }
    }

    if (!CountsMatchIdentifiers(c)) return false;

    // The feed's seven written decimals leave its sum a few 1e-8 away from 1, which the
    // composition iteration cannot get below: work with the feed normalised.
    double feedSum = 0.0;
    for (int k = 0; k < c.nComp; ++k) {
        if (c.z[k] < 0.0) return false;
        feedSum += c.z[k];
    }
    if (!(feedSum > 0.0)) return false;
    for (int k = 0; k < c.nComp; ++k) c.z[k] /= feedSum;

    const int countLine = 9 + c.nComp;
    int m = 0;
    if (!text.readInt(countLine, 28, 2, m)) return false;
    if (m < 0 || m > c.nPetroleumFractions) return false;
    for (int r = 0; r < m; ++r) {
        const int line = 13 + c.nComp + r;
        const int k = c.pfPosition[r];
        if (!text.blank(line, 3, 4) || !text.blank(line, 17, 4) || !text.blank(line, 31, 3) ||
            !text.blank(line, 45, 0) || !text.readReal(line, 7, 10, 6, c.pfSG[k]) || !text.readReal(line, 21, 10, 4, c.pfTb[k]) ||
            !text.readReal(line, 34, 11, 5, c.pfMW[k])) {
            return false;
        }
        if (!(c.pfSG[k] > 0.0 && c.pfTb[k] > 0.0 && c.pfMW[k] > 0.0)) return false;
    }

    state.comp = c;
    return true;
}

}  // namespace tavrel::engine
