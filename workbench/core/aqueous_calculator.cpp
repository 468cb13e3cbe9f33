/*
 * Turns the aqueous calculator dialog's water, alcohol and salt entries into amounts in the feed
 * grid. OpenAqueousCalculator starts from the saved entries, fills in defaults and marks which
 * additive members are in the component list. The Check functions validate each box as it is left,
 * and NormalizeAdditive rescales a composition. AqueousCalculatorOk checks every box again,
 * derives the water's moles and grams from its unit, then each additive's amounts relative to that
 * water. It writes the grid rows only after every amount has been computed. Both Ok and Cancel
 * save the entries back to the state for the next opening.
 */
#include "aqueous_calculator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "feed.h"
#include "format_sig.h"
#include "number_text.h"
#include "runner.h"
#include "ui_host.h"

namespace tavrel::workbench {

namespace {

// Water-cut flash at standard conditions, and the molar volumes behind "bbl/bbw".
constexpr double kStandardT = 288.7056;
constexpr double kStandardP = 1.01325;
// Converts water moles to volume: it turns the water-cut volume into moles, and scales bbl/bbw by
// the water's volume.
constexpr double kWaterMolarVolume = 0.0180335191167066;   // L/mol
// Indexed by member k and weighted by the mixture's typed shares when the molar volume for bbl/bbw
// is built.
constexpr std::array<double, 3> kAlcoholVolumeFactor = {0.0532510857121462, 0.06726320000559,
                                                        0.0700365040618526};   // MeOH, EtOH, MEG

// Shared by every amount that cannot be reached or comes out non-finite.
constexpr const char* kCalculationError = "Errors occurred during water phase calculation.";

// Values are positions in kWaterAmountUnits, found by index_of on the unit text. A text that is
// not in the list gives -1, which falls to the default case.
enum WaterUnit { kWaterCut, kPerMoleOfFeed, kMolePercentFeed, kWeightPercentFeed, kMolesOfWater };
// Positions in kAlcoholAmountUnits and kSaltAmountUnits. The salt list has only four units, so
// kBarrelsPerBarrel can only come from the alcohol list.
enum AdditiveUnit { kPerMoleOfWater, kMolePercentMixture, kPerGramOfWater, kWeightPercentMixture, kBarrelsPerBarrel };

struct AdditiveTexts {
    const char* amountNotANumber;
    const char* amountNegative;
    const char* compositionNotANumber;
    const char* compositionNegative;
    const char* noComposition;
    // Catalogue identifier of member 0; member k is firstId + k.
    int firstId;
};

constexpr AdditiveTexts kAlcoholTexts = {
    "Total Alcohol amount must be a number.", "Total Alcohol amount must be greater than than or equal to 0.",
    "Alcohol amount must be a number.", "Alcohol amount must be greater than than or equal to 0.",
    "You must select the composition of the alcohol additive.", kFirstAlcoholId};
constexpr AdditiveTexts kSaltTexts = {
    "Total Salt amount must be a number.", "Total Salt amount must be greater than than or equal to 0.",
    "Salt amount must be a number.", "Salt amount must be greater than or equal to 0.",
    "You must select the composition of the salt additive.", kFirstSaltId};

// Any value other than Alcohol selects the salt set.
const AdditiveTexts& texts_of(Additive a) { return a == Additive::Alcohol ? kAlcoholTexts : kSaltTexts; }

AqueousAdditiveEntries& entries_of(AqueousCalculatorDialog& d, Additive a) {
    return a == Additive::Alcohol ? d.entries.alcohol : d.entries.salt;
}
const std::array<bool, 3>& listed_of(const AqueousCalculatorDialog& d, Additive a) {
    return a == Additive::Alcohol ? d.alcoholListed : d.saltListed;
}

// Returns the 1-based position in kC, or 0 when the identifier is absent. Callers treat 0 as "not
// in the component list".
int position_of(const WorkbenchState& s, int id) {
    for (int i = 1; i <= s.nComp; ++i)
        if (s.kC[i] == id) return i;
    return 0;
}

template <std::size_t N>
int index_of(const std::array<const char*, N>& list, const std::string& text) {
    for (std::size_t k = 0; k < N; ++k)
        if (text == list[k]) return static_cast<int>(k);
    return -1;
}

// A non-negative number, or the box's message.
bool check_amount(UiHost& host, std::string_view text, const char* notANumber, const char* negative) {
    const auto v = ParseNumber(text);
    if (!v) {
        host.Message(notANumber);
        return false;
    }
    if (*v < 0.0) {
        host.Message(negative);
        return false;
    }
    return true;
}

bool check_total(UiHost& host, std::string& text, const char* notANumber, const char* negative) {
    // An empty box is written back as "0", so the later *ParseNumber calls in AqueousCalculatorOk
    // always find a number.
    if (text.empty()) text = "0";
    return check_amount(host, text, notANumber, negative);
}

// A rescaled composition box: the feed grid's digits, without a bare trailing point ("75").
std::string percent_text(double percent) {
    std::string text = FormatSigTrim(kSigGeneral, percent);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// An additive's normalised make-up.
struct Mixture {
    std::array<double, 3> share{};          // of the composition texts, in their basis
    std::array<double, 3> moleFraction{};
    std::array<double, 3> massFraction{};
    double MW = 0.0;
};

// Rescales the listed, non-empty compositions to 100 and derives the mole and mass fractions
// from the basis. False after the message when none is non-zero.
bool normalise(const WorkbenchState& s, UiHost& host, AqueousAdditiveEntries& e, const std::array<bool, 3>& listed,
               Additive additive, Mixture& mixture) {
    const AdditiveTexts& t = texts_of(additive);
    std::array<double, 3> value{};
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Only listed, non-empty boxes count. Text that does not parse counts as 0, and negatives
        // are clamped to 0.
        if (!listed[k] || e.percent[k].empty()) continue;
        value[k] = std::max(0.0, NumberOr(e.percent[k], 0.0));
        sum += value[k];
    }
    // The negated test also rejects a NaN sum.
    if (!(sum > 0.0)) {
        host.Message(t.noComposition);
        return false;
    }
    std::array<double, 3> MW{};
    for (int k = 0; k < 3; ++k) {
        if (!listed[k] || e.percent[k].empty()) continue;
        // Example: boxes of 30 and 10 give a sum of 40 and are rewritten as "75" and "25".
        e.percent[k] = percent_text(100.0 * value[k] / sum);
        MW[k] = s.MW[position_of(s, t.firstId + k)];
    }
    // Any basis other than mole% is treated as weight%.
    const bool byWeight = e.basis != kMolePercentBasis;
    std::array<double, 3>& given = byWeight ? mixture.massFraction : mixture.moleFraction;
    std::array<double, 3>& derived = byWeight ? mixture.moleFraction : mixture.massFraction;
    double derivedSum = 0.0;
    for (int k = 0; k < 3; ++k) {
        // share keeps the fractions in the typed basis, which the bbl/bbw molar volume needs.
        mixture.share[k] = given[k] = value[k] / sum;
        // A weight basis gives moles in proportion to w/MW, a mole basis gives mass in proportion
        // to x·MW. Example: weights 0.5 and 0.5 with MW 32 and 46 give 0.0156 and 0.0109,
        // normalised to 0.59 and 0.41.
        derived[k] = value[k] == 0.0 ? 0.0 : byWeight ? given[k] / MW[k] : given[k] * MW[k];
        derivedSum += derived[k];
    }
    for (double& d : derived) d /= derivedSum;
    mixture.MW = 0.0;
    // The mixture's mean molar mass, always weighted by mole fractions.
    for (int k = 0; k < 3; ++k) mixture.MW += mixture.moleFraction[k] * MW[k];
    return true;
}

// Moles and grams of one additive from its amount `b` in `unit`, relative to the water.
bool additive_amount(int unit, double b, double nw, double gw, double MWmix, double molarVolume, double& n,
                     double& g) {
    switch (unit) {
        case kPerMoleOfWater: n = b * nw; g = n * MWmix; break;
        case kMolePercentMixture:
            if (b >= 100.0) return false;
            n = nw * b / (100.0 - b);
            g = n * MWmix;
            break;
        case kPerGramOfWater: g = b * gw; n = g / MWmix; break;
        case kWeightPercentMixture:
            if (b >= 100.0) return false;
            g = gw * b / (100.0 - b);
            n = g / MWmix;
            break;
        // The water's volume is nw times the water molar volume; b times that, divided by the
        // mixture's molar volume, gives the additive's moles.
        case kBarrelsPerBarrel: n = b * nw * kWaterMolarVolume / molarVolume; g = n * MWmix; break;
        default: return false;
    }
    // A zero molar mass or molar volume gives inf or NaN here, and that turns into false.
    return std::isfinite(n) && std::isfinite(g);
}

// A feed-grid row position and the amount to show in it.
struct RowAmount {
    int position;
    double amount;
};

}  // namespace

std::optional<AqueousCalculatorDialog> OpenAqueousCalculator(WorkbenchState& s, UiHost& host) {
    // Brings the state up to the current grid before the water position is looked up.
    SetFeed(s);
    const int water = position_of(s, kWaterId);
    if (water == 0) {
        host.Message("You must select water as a component to calculate the amount.");
        return std::nullopt;
    }
    AqueousCalculatorDialog d;
    // Works on a copy; the state's entries change only through Ok or Cancel.
    d.entries = s.aqueousCalculator;
    AqueousCalculatorEntries& e = d.entries;
    // The defaults fill only entries that are empty, so saved choices survive.
    if (e.waterUnit.empty()) e.waterUnit = kWaterAmountUnits[kPerMoleOfFeed];
    if (e.alcohol.unit.empty()) e.alcohol.unit = kAlcoholAmountUnits[kWeightPercentMixture];
    if (e.salt.unit.empty()) e.salt.unit = kSaltAmountUnits[kWeightPercentMixture];
    for (AqueousAdditiveEntries* a : {&e.alcohol, &e.salt}) {
        if (a->basis.empty()) a->basis = kWeightPercentBasis;
        if (a->amount.empty()) a->amount = "0";
    }
    if (e.waterAmount.empty()) e.waterAmount = "0";
    // With no hydrocarbon ahead of the water there is nothing to relate the water to.
    if (water == 1) e.waterUnit = kWaterAmountUnits[kMolesOfWater];

    for (Additive additive : {Additive::Alcohol, Additive::Salt}) {
        AqueousAdditiveEntries& a = entries_of(d, additive);
        std::array<bool, 3>& listed = additive == Additive::Alcohol ? d.alcoholListed : d.saltListed;
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            // A member is listed when its identifier is in kC. An unlisted member's box is
            // cleared, so normalise and the Ok checks skip it.
            listed[k] = position_of(s, texts_of(additive).firstId + k) != 0;
            if (!listed[k]) a.percent[k].clear();
            count += listed[k];
        }
        // A single listed member has to be the whole additive, so it is set to 100.
        if (count == 1) {
            for (int k = 0; k < 3; ++k)
                if (listed[k]) a.percent[k] = "100";
        }
        (additive == Additive::Alcohol ? d.alcoholEnabled : d.saltEnabled) = count > 0;
    }
    return d;
}

bool CheckWaterAmount(UiHost& host, std::string& text) {
    return check_total(host, text, "Water amount must be a number.",
                       "Water amount must be greater than than or equal to 0.");
}

bool CheckAdditiveAmount(UiHost& host, Additive additive, std::string& text) {
    const AdditiveTexts& t = texts_of(additive);
    return check_total(host, text, t.amountNotANumber, t.amountNegative);
}

bool CheckAdditiveComposition(UiHost& host, Additive additive, std::string_view text) {
    if (text.empty()) return true;
    const AdditiveTexts& t = texts_of(additive);
    return check_amount(host, text, t.compositionNotANumber, t.compositionNegative);
}

bool NormalizeAdditive(const WorkbenchState& s, UiHost& host, AqueousCalculatorDialog& d, Additive additive) {
    // The fractions are thrown away; only the rewritten boxes and the message matter here.
    Mixture unused;
    return normalise(s, host, entries_of(d, additive), listed_of(d, additive), additive, unused);
}

AqueousCalculatorResult AqueousCalculatorOk(WorkbenchState& s, UiHost& host, const engineclient::EngineClient& engine,
                                            AqueousCalculatorDialog& d) {
    using Result = AqueousCalculatorResult;
    AqueousCalculatorEntries& e = d.entries;
    // Every box once more, as if the user had left it: the numbers below are read from them.
    if (!CheckWaterAmount(host, e.waterAmount)) return Result::StayOpen;
    for (Additive additive : {Additive::Alcohol, Additive::Salt}) {
        AqueousAdditiveEntries& a = entries_of(d, additive);
        if (!CheckAdditiveAmount(host, additive, a.amount)) return Result::StayOpen;
        for (int k = 0; k < 3; ++k)
            if (listed_of(d, additive)[k] && !CheckAdditiveComposition(host, additive, a.percent[k]))
                return Result::StayOpen;
    }

    // Gives -1 for an unknown text; the switch below then leaves nw at 0, which is reported at the
    // check on nw.
    const int waterUnit = index_of(kWaterAmountUnits, e.waterUnit);
    const double WF = WFFeedTM(s);
    const double WFW = WFFeedTW(s);
    // Every unit except moles of water scales by the hydrocarbon feed. With none, the dialog
    // closes and the entries are saved.
    if (WF == 0.0 && waterUnit != kMolesOfWater) {
        host.Message("Hydrocarbon feed is zero.  Please enter the water-free composition.");
        AqueousCalculatorCancel(s, d);
        return Result::Closed;
    }
    // The check above has already turned an empty box into "0" and rejected text that is not a
    // number.
    const double a = *ParseNumber(e.waterAmount);
    if (a == 0.0) {
        const bool closeAnyway =
            host.AskYesNo("You have chosen not to include water in the calculation.\n\nIs this correct?", "");
        if (!closeAnyway) return Result::StayOpen;
        AqueousCalculatorCancel(s, d);
        return Result::Closed;
    }

    const double b = *ParseNumber(e.alcohol.amount);
    const double c = *ParseNumber(e.salt.amount);
    Mixture alcohol, salt;
    // normalise runs only for an enabled additive with a non-zero amount. Otherwise the Mixture
    // stays all zero and its rows get 0.
    if (d.alcoholEnabled && b != 0.0 && !normalise(s, host, e.alcohol, d.alcoholListed, Additive::Alcohol, alcohol))
        return Result::StayOpen;
    if (d.saltEnabled && c != 0.0 && !normalise(s, host, e.salt, d.saltListed, Additive::Salt, salt))
        return Result::StayOpen;

    const int water = position_of(s, kWaterId);
    const double MWw = s.MW[water];
    double nw = 0.0, gw = 0.0;
    // A percentage of 100 or more has no finite amount (above 100 it would turn negative).
    switch (waterUnit) {
        case kWaterCut: {
            if (a >= 100.0) {
                host.Message(kCalculationError);
                return Result::StayOpen;
            }
            const double LhcV = HCPTFlash(s, host, engine, kStandardT, kStandardP);
            if (LhcV == 0.0) {
                host.Message("No liquid hydrocarbon phase exists for this calculation.Please select another option.");
                return Result::StayOpen;
            }
            // Water is a% of the liquid hydrocarbon plus water by volume. Example: a = 20 and LhcV
            // = 8 give a water volume of 2, which is then divided by the water molar volume.
            nw = (a * LhcV / (100.0 - a)) / kWaterMolarVolume;
            gw = nw * MWw;
            break;
        }
        case kPerMoleOfFeed: nw = a * WF; gw = nw * MWw; break;
        case kMolePercentFeed:
            // Leaves nw at 0, which the check after the switch rejects.
            if (a >= 100.0) break;
            nw = WF * a / (100.0 - a);
            gw = nw * MWw;
            break;
        case kWeightPercentFeed:
            if (a >= 100.0) break;
            gw = WFW * a / (100.0 - a);
            nw = gw / MWw;
            break;
        case kMolesOfWater: nw = a; gw = a * MWw; break;
        default: break;
    }
    // Also catches an unknown unit and a water cut whose result is not finite.
    if (!(nw > 0.0) || !std::isfinite(nw) || !std::isfinite(gw)) {
        host.Message(kCalculationError);
        return Result::StayOpen;
    }

    // The water row comes first; every row goes through AmountInFeedUnit before it is shown.
    std::vector<RowAmount> rows = {{water, AmountInFeedUnit(s, nw, gw)}};
    for (Additive additive : {Additive::Alcohol, Additive::Salt}) {
        const bool alcoholic = additive == Additive::Alcohol;
        if (!(alcoholic ? d.alcoholEnabled : d.saltEnabled)) continue;
        const AqueousAdditiveEntries& entries = alcoholic ? e.alcohol : e.salt;
        const Mixture& mixture = alcoholic ? alcohol : salt;
        const double amount = alcoholic ? b : c;
        const std::array<bool, 3>& listed = listed_of(d, additive);
        double n = 0.0, g = 0.0;
        // A zero amount skips the calculation, but each listed member still gets a row of 0, which
        // overwrites the grid's old value.
        if (amount != 0.0) {
            const int unit = alcoholic ? index_of(kAlcoholAmountUnits, entries.unit)
                                       : index_of(kSaltAmountUnits, entries.unit);
            // The volume factors weigh the composition as typed, in its own basis.
            double molarVolume = 0.0;
            for (int k = 0; k < 3; ++k) molarVolume += kAlcoholVolumeFactor[k] * mixture.share[k];
            if (!additive_amount(unit, amount, nw, gw, mixture.MW, molarVolume, n, g)) {
                host.Message(kCalculationError);
                return Result::StayOpen;
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (!listed[k]) continue;
            const int position = position_of(s, texts_of(additive).firstId + k);
            // Moles are split by mole fraction and grams by mass fraction; AmountInFeedUnit picks
            // the one the feed unit needs.
            rows.push_back({position, AmountInFeedUnit(s, n * mixture.moleFraction[k], g * mixture.massFraction[k])});
        }
    }

    for (const RowAmount& row : rows) {
        // An exact zero is shown as "0" rather than through the formatter.
        const std::string text = row.amount == 0.0 ? "0" : FormatSigTrim(kSigGeneral, row.amount);
        s.FeedGrid.Show(row.position, kFeedAmountCol, text, row.amount);
    }
    // The entries are saved only after every row has been written.
    s.aqueousCalculator = e;
    // Re-reads the grid just written, then updates the total and flags the feed as changed.
    SetFeed(s);
    RefreshFeedTotal(s);
    s.changes |= kChangeFeed;
    return Result::Applied;
}

// Keeps the typed entries without touching the grid.
void AqueousCalculatorCancel(WorkbenchState& s, const AqueousCalculatorDialog& d) { s.aqueousCalculator = d.entries; }

}  // namespace tavrel::workbench
