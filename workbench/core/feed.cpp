/*
 * Holds the feed in parallel 1-based arrays (Moles, Grams, Lbs, MoleFrac, MassFrac) and in the
 * grid's amount column. SetFeed reads the column in the unit FeedT and derives the other units.
 * WriteFeed shows the current unit's array back, storing each exact value with its text.
 * SetTempFeed keeps the column by catalogue identifier before the list changes, and WriteFeed with
 * wcalc 1 restores it onto the rebuilt rows. The column must be read in its old unit before FeedT
 * changes.
 */
#include "feed.h"

#include "components.h"
#include "format_sig.h"
#include "number_text.h"

namespace tavrel::workbench {

namespace {

// Any unit not matched, kMoles among them, maps to Moles.
OneBased<double, kMaxComp>& unit_array(WorkbenchState& s, int unit) {
    switch (unit) {
        case kMoleFraction: return s.MoleFrac;
        case kWeightFraction: return s.MassFrac;
        case kGrams: return s.Grams;
        case kLbs: return s.Lbs;
        default: return s.Moles;
    }
}

// The exact amount behind a value the Workbench wrote, else the typed number, else 0.
// Reading back displayed text would lose digits at every unit change (small amounts are
// shown with five significant digits).
double cell_amount(const WorkbenchState& s, int row) {
    if (const auto shown = s.FeedGrid.ShownValue(row, kFeedAmountCol)) return *shown;
    // A text that is not a number counts as 0.
    return NumberOr(s.FeedGrid.Text(row, kFeedAmountCol), 0.0);
}

// A component without a molecular weight yet has no defined moles from a mass.
double moles_of(double grams, double MW) { return MW > 0.0 ? grams / MW : 0.0; }

// Zero is written as "0" instead of going through the significant-digit formatter.
std::string amount_text(double v) { return v == 0.0 ? "0" : FormatSigTrim(kSigGeneral, v); }

}  // namespace

// Row 0 is the header, so the grid has nComp+1 rows. Each row's tag is the catalogue identifier
// kC[i], which SetTempFeed and WriteFeed use to match amounts after the list changes.
void RebuildFeedGridRows(WorkbenchState& state) {
    GridModel& grid = state.FeedGrid;
    grid.Clear();
    grid.Resize(state.nComp + 1, 2);
    grid.Show(0, kFeedNameCol, "Name");
    grid.Show(0, kFeedAmountCol, "Amount");
    for (int i = 1; i <= state.nComp; ++i) {
        grid.Show(i, kFeedNameCol, state.CompName[state.kC[i]]);
        grid.SetRowTag(i, state.kC[i]);
    }
    state.changes |= kChangeFeed;
}

// Fractions are read as moles or grams and renormalised by SetFeedFrac. Example: mole fractions
// 0.2 and 0.8 with MW 16 and 44 give Grams 3.2 and 35.2. Moles from a mass stay 0 while MW is not
// positive.
void SetFeed(WorkbenchState& s) {
    for (int i = 1; i <= s.nComp; ++i) {
        const double amount = cell_amount(s, i);
        switch (s.FeedT) {
            case kMoleFraction:
            case kMoles:
                s.Moles[i] = amount;
                s.Grams[i] = amount * s.MW[i];
                s.Lbs[i] = s.Grams[i] / kPoundGrams;
                break;
            case kWeightFraction:
            case kGrams:
                s.Grams[i] = amount;
                s.Lbs[i] = amount / kPoundGrams;
                s.Moles[i] = moles_of(amount, s.MW[i]);
                break;
            case kLbs:
                s.Lbs[i] = amount;
                s.Grams[i] = amount * kPoundGrams;
                s.Moles[i] = moles_of(s.Grams[i], s.MW[i]);
                break;
            default: break;
        }
    }
    // The ion flags follow the feed; refreshing them here keeps them current for a feed
    // that changed after the list was built.
    UpdateComponentCounts(s);
    SetFeedFrac(s);
}

double AmountInFeedUnit(const WorkbenchState& s, double moles, double grams) {
    switch (s.FeedT) {
        case kMoleFraction:
        case kMoles: return moles;
        case kLbs: return grams / kPoundGrams;
        default: return grams;
    }
}

void SetFeedFrac(WorkbenchState& s) {
    double moles = 0.0, grams = 0.0;
    for (int i = 1; i <= s.nComp; ++i) {
        moles += s.Moles[i];
        grams += s.Grams[i];
    }
    // An all-zero feed, or one whose grams sum to 0, leaves both fraction arrays as they were.
    if (moles == 0.0 || grams == 0.0) return;
    for (int i = 1; i <= s.nComp; ++i) {
        s.MoleFrac[i] = s.Moles[i] / moles;
        s.MassFrac[i] = s.Grams[i] / grams;
    }
}

// With wcalc 1, a row whose tag is outside the catalogue gets 0. The current unit's array is
// filled for rows up to kMaxComp, then SetFeed completes the other units from the exact values
// just shown.
void WriteFeed(WorkbenchState& s, int wcalc) {
    GridModel& grid = s.FeedGrid;
    if (wcalc == 1) {
        auto& store = unit_array(s, s.FeedT);
        for (int i = 1; i < grid.Rows(); ++i) {
            const int id = grid.RowTag(i);
            const double amount = id >= 1 && id <= kCatalogueSize ? s.TempFeed[id] : 0.0;
            grid.Show(i, kFeedAmountCol, amount == 0.0 ? "0" : PlainNumber(amount), amount);
            if (i <= kMaxComp) store[i] = amount;
        }
        SetFeed(s);
    } else {
        const auto& values = unit_array(s, s.FeedT);
        // The exact value goes with the text so a later read loses no digits.
        for (int i = 1; i < grid.Rows() && i <= kMaxComp; ++i)
            grid.Show(i, kFeedAmountCol, amount_text(values[i]), values[i]);
    }
    RefreshFeedTotal(s);
    s.changes |= kChangeFeed;
}

void SetTempFeed(WorkbenchState& s) {
    // Clearing first gives 0 to components no longer in the grid.
    s.TempFeed.fill(0.0);
    for (int i = 1; i < s.FeedGrid.Rows(); ++i) {
        const int id = s.FeedGrid.RowTag(i);
        if (id >= 1 && id <= kCatalogueSize) s.TempFeed[id] = cell_amount(s, i);
    }
}

// Units outside the list are ignored. SetFeed reads the column while it is still in the old unit.
// Example: 32 grams of a component with MW 16 shows as 2 after switching to Moles.
void ChangeFeedUnit(WorkbenchState& s, int unit) {
    if (unit < kMoleFraction || unit > kLbs) return;
    SetFeed(s);
    s.FeedT = unit;
    WriteFeed(s, 0);
}

// The fraction column is read as moles or grams and shown back as fractions. For example, 1 and 3
// become 0.25 and 0.75.
bool NormalizeFeed(WorkbenchState& s) {
    if (s.FeedT != kMoleFraction && s.FeedT != kWeightFraction) return false;
    SetFeed(s);
    WriteFeed(s, 0);
    return true;
}

void RefreshFeedTotal(WorkbenchState& s) {
    double sum = 0.0;
    // Summed from exact values where the grid has them, so the total does not drift with the
    // displayed digits.
    for (int i = 1; i < s.FeedGrid.Rows(); ++i) sum += cell_amount(s, i);
    s.FeedTotalText = FormatSigTrim(kSigGeneral, sum);
}

// Clears RVar up to kMaxComp, so positions past nComp are never positive. Alcohols are identifiers
// from kFirstAlcoholId up to the first salt. nCompWR leaves out alcohols and salts, nCompAR only
// salts.
void UpdatePositiveFeed(WorkbenchState& s) {
    s.nCompR = s.nCompWR = s.nCompAR = 0;
    int alcohols = 0, salts = 0;
    for (int i = 1; i <= kMaxComp; ++i) {
        s.RVar[i] = i <= s.nComp && s.Moles[i] > 0.0;
        if (!s.RVar[i]) continue;
        ++s.nCompR;
        if (s.kC[i] >= kFirstAlcoholId && s.kC[i] < kFirstSaltId) ++alcohols;
        if (s.kC[i] >= kFirstSaltId) ++salts;
    }
    s.nCompWR = s.nCompR - alcohols - salts;
    s.nCompAR = s.nCompR - salts;
}

double WFFeedTM(const WorkbenchState& s) {
    double sum = 0.0;
    // The loop stops below nCompW, so position nCompW and every later position are excluded.
    for (int i = 1; i < s.nCompW; ++i) sum += s.Moles[i];
    return sum;
}

double WFFeedTW(const WorkbenchState& s) {
    double sum = 0.0;
    for (int i = 1; i < s.nCompW; ++i) sum += s.Grams[i];
    return sum;
}

}  // namespace tavrel::workbench
