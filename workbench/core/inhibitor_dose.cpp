#include "inhibitor_dose.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed.h"
#include "format_sig.h"
#include "inhibitor_concentration.h"
#include "keeping_host.h"
#include "number_text.h"
#include "report.h"
#include "runner.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

constexpr int kAqueousKind = 1, kVapourKind = 2, kLhcKind = 3, kIceKind = 4, kFirstSaltKind = 8;
constexpr std::array<const char*, 3> kInhibitorWords = {"methanol", "ethanol", "MEG"};

std::string percent_text(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", percent);
    return text;
}

struct Probe {
    bool ok = false;
    double T = 0.0;           // K
    std::string structure;
    bool iceOrSalt = false;   // ice or a solid salt is present at the point
    std::string solidName;
};

// One dose search over a copy of the state. The unknown is y = ln(1 + inhibitor moles per
// mole of water) with the mixture's mean molecular weight: the depression of the formation
// temperature is close to linear in it, so the bracketed secant steps converge in a few calls.
class DoseSearch {
public:
    DoseSearch(const WorkbenchState& s, UiHost& host, const EngineClient& engine, const InhibitorDoseInputs& in,
               InhibitorDose& out)
        : w_(s), host_(host), engine_(engine), in_(in), out_(out), keep_(&host) {}

    // False after a message to the user.
    bool Ready() {
        SetFeed(w_);
        water_ = ListPositionOf(w_, kWaterId);
        if (water_ == 0 || !(w_.Grams[water_] > 0.0)) {
            host_.Message(kNoWater);
            return false;
        }
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            if (!(in_.share[k] >= 0.0)) {
                host_.Message("Inhibitor composition must not be negative.");
                return false;
            }
            sum += in_.share[k];
        }
        if (!(sum > 0.0)) {
            host_.Message("You must select the composition of the alcohol additive.");
            return false;
        }
        double molesPerGram = 0.0;
        limit_ = 100.0;
        for (int k = 0; k < 3; ++k) {
            massFraction_[k] = in_.share[k] / sum;
            position_[k] = ListPositionOf(w_, kFirstAlcoholId + k);
            base_[k] = 0.0;
            if (massFraction_[k] == 0.0) continue;
            if (position_[k] == 0) {
                host_.Message(std::string("List ") + kInhibitorWords[k] + " among the feed components to dose it.");
                return false;
            }
            base_[k] = AmountInFeedUnit(w_, w_.Moles[position_[k]], w_.Grams[position_[k]]);
            molesPerGram += massFraction_[k] / w_.MW[position_[k]];
            if (kInhibitorRangeWeightPercent[k] < limit_) {
                limit_ = kInhibitorRangeWeightPercent[k];
                limitName_ = kInhibitorWords[k];
            }
        }
        mixtureMW_ = 1.0 / molesPerGram;
        waterGrams_ = w_.Grams[water_];
        waterMW_ = w_.MW[water_];
        // Every structure the feed can form, from a clean panel: the most stable one counts.
        HydratePanel& panel = w_.panels.hydrate;
        panel.include = {true, true, true};
        panel.advanced = false;
        panel.guessChecked = {false, false, false};
        for (auto& box : w_.HydGuessBox) box.Clear();
        w_.hydratePGivenT = false;
        return true;
    }

    double GramsPerGramWater(double y) const { return std::expm1(y) * mixtureMW_ / waterMW_; }
    double WeightPercent(double y) const {
        const double r = GramsPerGramWater(y);
        return 100.0 * r / (1.0 + r);
    }
    double YOfWeightPercent(double x) const { return std::log1p(x / (100.0 - x) * waterMW_ / mixtureMW_); }
    double LimitY() const { return YOfWeightPercent(limit_); }
    double Limit() const { return limit_; }
    const std::string& LimitName() const { return limitName_; }
    const WorkbenchState& State() const { return w_; }

    // The incipient temperature with the dose y in the feed. The engine's own initial
    // estimate comes first: from it a point costs about half of what it costs from a given
    // start, even one next to the answer. A point that fails is tried once more from the
    // previous answer of every structure that had one.
    Probe At(double y) {
        SetDose(y);
        Probe p = Incipient(false);
        if (p.ok) return p;
        Fail(y);
        if (!HasLastAnswer()) return p;
        p = Incipient(true);
        if (!p.ok) Fail(y);
        return p;
    }

    // The phase split at the lowest temperature with the dose y (the last dose probed).
    void SplitAt(double y) {
        SetDose(y);
        w_.panels.flash.option = FlashOption::TemperatureAndPressure;
        ShowTemperature(w_, w_.TBox[0], in_.lowestT);
        ShowPressure(w_, w_.PBox[0], in_.pressure);
        w_.Status = 6;
        FlashCommand(w_, keep_, engine_);
        if (w_.Status != 0 && w_.Status != 1) {
            out_.failures.push_back("flash at the lowest temperature: " + keep_.TakeLine());
            return;
        }
        keep_.TakeLine();
        const ReportData data = BuildReportData(w_);
        double total = 0.0;
        for (int i = 1; i <= w_.nComp; ++i) total += AmountInFeedUnit(w_, w_.Moles[i], w_.Grams[i]);
        double aqueousWater = 0.0, aqueousInhibitor = 0.0;
        for (const ReportPhase& phase : data.phases) {
            double inhibitor = 0.0, inhibitorMass = 0.0;
            for (int k = 0; k < 3; ++k) {
                if (position_[k] == 0) continue;
                const double x = phase.composition[static_cast<size_t>(position_[k])];
                inhibitor += x;
                inhibitorMass += data.massBasis ? x : x * w_.MW[position_[k]];
            }
            const double amount = total * phase.fraction * inhibitor;
            if (phase.kind == kVapourKind) out_.toVapour += amount;
            if (phase.kind == kLhcKind) out_.toLhc += amount;
            if (phase.kind == kAqueousKind) {
                out_.toAqueous += amount;
                const double xw = phase.composition[static_cast<size_t>(water_)];
                aqueousWater += data.massBasis ? xw : xw * waterMW_;
                aqueousInhibitor += inhibitorMass;
            }
        }
        if (aqueousWater + aqueousInhibitor > 0.0)
            out_.aqueousWeightPercent = 100.0 * aqueousInhibitor / (aqueousWater + aqueousInhibitor);
        out_.flashed = true;
    }

    // The dose y as amounts to add to the feed rows.
    void Describe(double y) {
        const double grams = GramsPerGramWater(y) * waterGrams_;
        out_.total = 0.0;
        double moles = 0.0;
        for (int k = 0; k < 3; ++k) {
            out_.add[k] = Added(k, grams);
            out_.total += out_.add[k];
            if (position_[k] != 0) moles += grams * massFraction_[k] / w_.MW[position_[k]];
        }
        out_.feedWeightPercent = WeightPercent(y);
        out_.gramsPerGramWater = GramsPerGramWater(y);
        out_.molesPerMoleWater = moles / w_.Moles[water_];
    }

private:
    double Added(int k, double grams) const {
        if (position_[k] == 0 || massFraction_[k] == 0.0) return 0.0;
        const double g = grams * massFraction_[k];
        return AmountInFeedUnit(w_, g / w_.MW[position_[k]], g);
    }

    void SetDose(double y) {
        const double grams = GramsPerGramWater(y) * waterGrams_;
        for (int k = 0; k < 3; ++k) {
            if (position_[k] == 0) continue;
            const double amount = base_[k] + Added(k, grams);
            w_.FeedGrid.Show(position_[k], kFeedAmountCol, amount == 0.0 ? "0" : FormatSigTrim(kSigGeneral, amount),
                             amount);
        }
        SetFeed(w_);
    }

    bool HasLastAnswer() const {
        return std::any_of(lastAnswer_.begin(), lastAnswer_.end(), [](const NumberBox& b) { return IsNumber(b.text); });
    }

    Probe Incipient(bool guided) {
        HydratePanel& panel = w_.panels.hydrate;
        guided_ = guided;
        for (size_t st = 0; st < 3; ++st) {
            w_.HydGuessBox[st] = guided ? lastAnswer_[st] : NumberBox{};
            panel.guessChecked[st] = guided && IsNumber(lastAnswer_[st].text);
        }
        panel.advanced = guided;
        ShowPressure(w_, w_.PBox[7], in_.pressure);
        w_.Status = 6;
        panel.structure.clear();
        IncipientHydrateCommand(w_, keep_, engine_);
        ++out_.evaluations;
        Probe p;
        p.ok = (w_.Status == 0 || w_.Status == 1) && !panel.structure.empty();
        if (!p.ok) return p;
        keep_.TakeLine();
        lastAnswer_ = w_.HydGuessBox;
        p.T = w_.TSlot[7];
        p.structure = Trimmed(panel.structure);
        for (const ReportPhase& phase : BuildReportData(w_).phases) {
            if (phase.kind == kIceKind || phase.kind >= kFirstSaltKind) {
                p.iceOrSalt = true;
                p.solidName = Trimmed(w_.PhaseName[phase.kind]);
            }
        }
        return p;
    }

    void Fail(double y) {
        std::string why = keep_.TakeLine();
        if (why.empty()) why = "no structure converged";
        out_.failures.push_back("incipient point at " + percent_text(WeightPercent(y)) + " wt% (" +
                                (guided_ ? "started from the previous answer" : "no initial guess") + "): " + why);
    }

    static std::string Trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    WorkbenchState w_;
    UiHost& host_;
    const EngineClient& engine_;
    const InhibitorDoseInputs& in_;
    InhibitorDose& out_;
    KeepingHost keep_;
    int water_ = 0;
    std::array<int, 3> position_{};
    std::array<double, 3> massFraction_{}, base_{};
    double mixtureMW_ = 0.0, waterGrams_ = 0.0, waterMW_ = 0.0, limit_ = 100.0;
    std::string limitName_;
    bool guided_ = false;
    std::array<NumberBox, 3> lastAnswer_;   // the structures' boxes of the last point computed
};

std::string kelvin_text(const WorkbenchState& s, double kelvin) {
    return FormatSig(kSigTemperature, TemperatureToUser(s, kelvin)) + " " + s.UnitLabel[0];
}

// The first step: the depression of an ideal solution with about six waters per guest and
// the heat of dissociation of a common hydrate, which is close to the model's answer for
// dilute inhibitor. A point beyond the answer brackets it; one short of it is followed by a
// secant step beyond, up to the model's limit.
constexpr double kGasConstant = 8.314;              // J/(mol K)
constexpr double kWatersPerGuest = 6.0;
constexpr double kDissociationHeat = 54000.0;      // J/mol of guest
constexpr double kOvershoot = 1.1;
constexpr double kMostGrowth = 4.0;   // of the dose from one step out to the next

double first_step(double uninhibitedT, double depression) {
    const double slope = kWatersPerGuest * kGasConstant * uninhibitedT * uninhibitedT / kDissociationHeat;
    return depression / slope;
}

// Marks the answer found at y.
void Found(DoseSearch& search, InhibitorDose& d, double y, const Probe& p) {
    d.dosedT = p.T;
    d.structure = p.structure;
    search.Describe(y);
    if (p.iceOrSalt) {
        d.outcome = DoseOutcome::NotEnough;
        d.message = p.solidName + " forms before hydrate at the dose the target needs (" +
                    percent_text(d.feedWeightPercent) +
                    " wt% in water + inhibitor): the model gives no hydrate-free dose there.";
        return;
    }
    d.outcome = DoseOutcome::Dose;
    search.SplitAt(y);
}

// The incipient point at y; false (with the message) when it could not be computed.
bool Evaluate(DoseSearch& search, InhibitorDose& d, double y, Probe& p) {
    p = search.At(y);
    if (p.ok) return true;
    d.message = "The incipient hydrate point at " + percent_text(search.WeightPercent(y)) + " wt% inhibitor" +
                (y == search.LimitY() ? " (the model's limit)" : "") + " could not be computed; no dose is given.";
    return false;
}

// From (a, fa > 0), with f(y) = T(y) - target: steps out until the sign changes, then regula
// falsi with the Illinois step inside the bracket.
void Solve(DoseSearch& search, InhibitorDose& d, const std::string& limit, double a, double fa) {
    const double top = search.LimitY();
    double b = std::min(top, first_step(d.uninhibitedT, fa)), fb = 0.0;
    Probe p;
    bool bracketed = false;
    while (!bracketed && d.evaluations < kDoseMaxEvaluations) {
        if (!Evaluate(search, d, b, p)) return;
        fb = p.T - d.targetT;
        if (std::fabs(fb) <= kDoseTolerance) return Found(search, d, b, p);
        bracketed = fb < 0.0;
        if (bracketed) break;
        if (b == top) {
            d.outcome = DoseOutcome::NotEnough;
            d.message = "No dose within the model's range is enough: at its limit of " + limit +
                        " hydrate still forms at " + kelvin_text(search.State(), p.T) + ", above the target of " +
                        kelvin_text(search.State(), d.targetT) + ".";
            return;
        }
        // Short of the answer: a secant step beyond it from the last two points, at most a few
        // times the dose so far. Where hydrate forms from ice the temperature hardly moves with
        // the first inhibitor, and a secant over that stretch would leap to the model's limit,
        // where the engine converges worst.
        const double slope = (fa - fb) / (b - a);
        const double next = slope > 0.0 ? b + kOvershoot * fb / slope : kMostGrowth * b;
        a = b;
        fa = fb;
        b = std::min({top, next, kMostGrowth * b});
    }
    while (bracketed && d.evaluations < kDoseMaxEvaluations) {
        const double c = b - fb * (b - a) / (fb - fa);
        if (!Evaluate(search, d, c, p)) return;
        const double fc = p.T - d.targetT;
        if (std::fabs(fc) <= kDoseTolerance) return Found(search, d, c, p);
        if ((fc > 0.0) == (fb > 0.0)) {
            fa *= 0.5;
        } else {
            a = b;
            fa = fb;
        }
        b = c;
        fb = fc;
    }
    d.message = "The dose did not converge to " + percent_text(kDoseTolerance) + " K in " +
                std::to_string(d.evaluations) + " incipient hydrate points; no dose is given.";
}

}  // namespace

InhibitorDose InhibitorDoseCommand(WorkbenchState& s, UiHost& host, const EngineClient& engine,
                                   const InhibitorDoseInputs& in) {
    InhibitorDose d;
    if (!CheckPressure(host, in.pressure) || !CheckTemperature(host, in.lowestT)) return d;
    if (!(in.margin >= 0.0) || !(in.margin < 100.0)) {
        host.Message("Subcooling margin must be between 0 and 100 K.");
        return d;
    }
    d.targetT = in.lowestT - in.margin;
    if (!CheckTemperature(host, d.targetT)) return d;
    DoseSearch search(s, host, engine, in, d);
    if (!search.Ready()) return d;

    const Probe none = search.At(0.0);
    if (!none.ok) {
        d.message = "The incipient hydrate temperature without inhibitor could not be computed; no dose is given.";
    } else if (d.uninhibitedT = none.T; none.T <= d.targetT) {
        d.outcome = DoseOutcome::NoneNeeded;
        d.dosedT = none.T;
        d.structure = none.structure;
        d.message = "No inhibitor is needed: without inhibitor hydrate forms at " + kelvin_text(s, none.T) +
                    ", at or below the target of " + kelvin_text(s, d.targetT) + ".";
    } else {
        const std::string limit = percent_text(search.Limit()) + " wt% " + search.LimitName() + " in water + inhibitor";
        Solve(search, d, limit, 0.0, none.T - d.targetT);
    }
    if (AppendHeading(host, kInhibitorDoseTitle)) AppendReport(host, InhibitorDoseText(s, in, d));
    return d;
}

bool AddDoseToFeed(WorkbenchState& s, const InhibitorDose& d) {
    if (d.outcome != DoseOutcome::Dose || !(d.total > 0.0)) return false;
    SetFeed(s);
    for (int k = 0; k < 3; ++k) {
        const int position = ListPositionOf(s, kFirstAlcoholId + k);
        if (position == 0 || d.add[k] == 0.0) continue;
        const double amount = AmountInFeedUnit(s, s.Moles[position], s.Grams[position]) + d.add[k];
        s.FeedGrid.Show(position, kFeedAmountCol, FormatSigTrim(kSigGeneral, amount), amount);
    }
    SetFeed(s);
    RefreshFeedTotal(s);
    s.changes |= kChangeFeed;
    return true;
}

}  // namespace tavrel::workbench
