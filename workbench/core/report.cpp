/*
 * Builds the text report of a finished calculation from the workbench state and appends it to the
 * host's output box. BuildReportData selects the phases to show and converts their compositions
 * and fractions to a mass basis when the feed unit is a mass unit; it also puts their properties
 * in user units. ReportText then joins the conditions block, the composition table, the chosen
 * property lines and the hydrate cage occupancy. Output runs both steps, fills the phases-present
 * text of the command's panel and appends the report through AppendReport, which offers to clear
 * the box when the text would not fit. The banner, heading and title helpers supply the fixed text
 * around each report.
 */
#include "report.h"

#include <ctime>

#include "format_sig.h"
#include "number_text.h"
#include "settings.h"
#include "ui_host.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

constexpr const char* kEol = kReportEol;
constexpr double kPresentFraction = 1e-13;
constexpr int kLabelWidth = 29;
constexpr int kValueWidth = 8;
const std::string kFeedGap(12, ' ');
const std::string kFieldGap(4, ' ');

// Only pads: a text longer than width is kept whole, so an overlong name pushes the rest of its
// row to the right.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Right-aligned in 8 characters; a longer value is written as it is.
std::string field(const std::string& value) {
    return (value.size() < kValueWidth ? std::string(kValueWidth - value.size(), ' ') : std::string()) + value;
}

// These feed units switch the whole report (feed column, compositions and phase fractions) to a
// mass basis.
bool mass_unit(int feedT) { return feedT == kWeightFraction || feedT == kGrams || feedT == kLbs; }

// Kinds 5 to 7 are the phases that get a cage-occupancy block and occupancy values in
// BuildReportData.
bool is_hydrate(int kind) { return kind >= 5 && kind <= 7; }

// Reverse lookup of PhasePos; returns 0 when no kind sits at the position, so PhaseName[0] and
// PhaseShort[0] are then used.
int kind_at(const WorkbenchState& s, int position) {
    for (int kind = 1; kind <= kPhaseKinds; ++kind)
        if (s.PhasePos[kind] == position) return kind;
    return 0;
}

// A condition box in display units: the value behind a shown result, else the typed number.
double box_value(const WorkbenchState& s, const NumberBox& box, bool temperature) {
    // A box showing a result holds an internal-unit value that is converted for display; otherwise
    // the typed text is parsed, and a non-number reports as 0.
    if (const auto v = box.ShownValue()) return temperature ? TemperatureToUser(s, *v) : PressureToUser(s, *v);
    return NumberOr(box.text, 0.0);
}

std::string temperature_text(const WorkbenchState& s, const NumberBox& box) {
    return FormatSig(kSigTemperature, box_value(s, box, true)) + " " + s.UnitChoice[0];
}

std::string pressure_text(const WorkbenchState& s, const NumberBox& box) {
    return FormatSig(kSigPressure, box_value(s, box, false)) + " " + s.UnitChoice[1];
}

bool water_in_feed(const WorkbenchState& s) {
    for (int i = 1; i <= s.nComp; ++i)
        if (s.kC[i] == kWaterId && s.Moles[i] > 0.0) return true;
    return false;
}

// Codes 4 and 5 report inlet (box 1) and outlet (box 2) and give no phase count; code 7 reads box
// 7 and every other code reads box 0.
std::string conditions(const WorkbenchState& s, const ReportData& d) {
    std::string text;
    const int code = s.CalcCode;
    if (code == 4 || code == 5) {
        text += " Inlet Temperature  = " + temperature_text(s, s.TBox[1]) + kEol;
        text += " Inlet Pressure     = " + pressure_text(s, s.PBox[1]) + kEol;
        text += " Outlet Temperature = " + temperature_text(s, s.TBox[2]) + kEol;
        text += " Outlet Pressure    = " + pressure_text(s, s.PBox[2]) + kEol;
        // The engine expands the water-free fluid: without this line the table's water 0
        // would read as a result.
        if (water_in_feed(s)) text += std::string(kWaterLeftOutOfExpansion) + kEol;
    } else {
        const size_t slot = code == 7 ? 7 : 0;
        text += " Temperature = " + temperature_text(s, s.TBox[slot]) + kEol;
        text += " Pressure    = " + pressure_text(s, s.PBox[slot]) + kEol;
        text += " Number of Phases Present : " + std::to_string(d.phases.size()) + kEol;
    }
    // Status 1 selects the meta-stable wording; any other status reads as stable.
    text += s.Status == 1 ? " Meta-Stable Convergence" : " Stable Convergence";
    if (code == 4 || code == 5)
        text += std::string(kEol) + kEol + "    Phases present at Outlet Conditions" + kEol + std::string(26, ' ');
    return text;
}

// One row per list position in list order. The feed column appears only with OutputOption[1], and
// every fraction is written to six decimals followed by a four-space gap.
std::string composition_table(const WorkbenchState& s, const ReportData& d) {
    const bool feed = s.OutputOption[1];
    std::string text = std::string(kEol) + "\t\t" +
                       (d.massBasis ? "Mass Composition of Phases Present" : "Molar Composition of Phases Present") +
                       kEol;
    text += std::string(28, ' ') + (feed ? " Feed       " : "");
    for (const auto& p : d.phases) text += " " + s.PhaseName[p.kind];
    text += kEol;
    for (int i = 1; i <= s.nComp; ++i) {
        text += " " + padded(s.CompName[s.kC[i]], kNameWidth);
        if (feed) text += FormatNumber(d.feed[static_cast<size_t>(i)], "0.000000") + kFieldGap;
        for (const auto& p : d.phases) text += FormatNumber(p.composition[static_cast<size_t>(i)], "0.000000") + kFieldGap;
        text += kEol;
    }
    text += kEol;
    // The 12-space gap stands in for the feed column so that the phase fractions fall under their
    // phase columns.
    text += padded(" Phase Fraction", kLabelWidth) + (feed ? kFeedGap : "");
    for (const auto& p : d.phases) text += FormatNumber(p.fraction, "0.000000") + kFieldGap;
    return text;
}

// The member pointer picks the ReportPhase field to print. A null pattern means significant-figure
// formatting, which the volume and density lines use. Each value is right-aligned in 8 characters.
std::string property_line(const WorkbenchState& s, const ReportData& d, const std::string& label,
                          double ReportPhase::*member, const char* pattern) {
    std::string text = std::string(kEol) + padded(label, kLabelWidth) + (s.OutputOption[1] ? kFeedGap : "");
    for (const auto& p : d.phases) {
        const double v = p.*member;
        text += field(pattern ? FormatNumber(v, pattern) : FormatSig(kSigVolume, v)) + kFieldGap;
    }
    return text;
}

std::string property_sections(const WorkbenchState& s, const ReportData& d) {
    std::string text;
    const auto& option = s.OutputOption;
    if (option[2]) text += property_line(s, d, " Molecular Weight (g/mol)", &ReportPhase::MW, "###0.000");
    if (option[3]) text += property_line(s, d, " Volume (" + s.UnitLabel[2] + ")", &ReportPhase::volume, nullptr);
    if (option[4]) text += property_line(s, d, " Density (" + s.UnitLabel[3] + ")", &ReportPhase::density, nullptr);
    if (option[5]) text += property_line(s, d, " Enthalpy (" + s.UnitLabel[4] + ")", &ReportPhase::enthalpy, "###0.000");
    if (option[6]) text += property_line(s, d, " Entropy (" + s.UnitLabel[5] + ")", &ReportPhase::entropy, "###0.000");
    return text;
}

// Written only when OutputOption[7] is set and at least one hydrate phase is present; otherwise
// the section is empty.
std::string occupancy_section(const WorkbenchState& s, const ReportData& d) {
    std::vector<const ReportPhase*> hydrates;
    for (const auto& p : d.phases)
        if (is_hydrate(p.kind)) hydrates.push_back(&p);
    if (!s.OutputOption[7] || hydrates.empty()) return {};
    std::string text = std::string(kEol) + kEol + "\t\tFractional Cage Occupancy of Hydrate Guests";
    text += std::string(kEol) + std::string(31, ' ');
    for (size_t h = 0; h < hydrates.size(); ++h) {
        if (h > 0) text += std::string(5, ' ');
        // The kind-7 name is shifted four spaces because its block has three cage columns instead
        // of two.
        if (hydrates[h]->kind == 7) text += std::string(4, ' ');
        text += s.PhaseName[hydrates[h]->kind];
    }
    text += std::string(kEol) + std::string(30, ' ');
    for (const auto* p : hydrates) text += p->kind == 7 ? "small  medium   large" : "small   large   ";
    text += kEol;
    // Rows run over list positions 1 to nCompW-1, not over all nComp.
    for (int i = 1; i <= s.nCompW - 1; ++i) {
        text += " " + padded(s.CompName[s.kC[i]], kNameWidth);
        for (const auto* p : hydrates) {
            const auto& occ = p->occupancy[static_cast<size_t>(i)];
            // cell(row) reads occ[row-1]: kind 5 shows cages 1-2, kind 6 shows cages 3-4 and kind
            // 7 shows cages 5-7 of the same array.
            auto cell = [&](int row) { return FormatNumber(occ[static_cast<size_t>(row - 1)], "0.0000"); };
            if (p->kind == 5) text += cell(1) + "  " + cell(2) + "  ";
            if (p->kind == 6) text += cell(3) + "  " + cell(4) + "  ";
            if (p->kind == 7) text += cell(5) + "  " + cell(6) + "  " + cell(7);
        }
        text += kEol;
    }
    return text;
}

// The local date and time of the banner.
std::string now_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // Formats as year-month-day hour:minute:second, for example 2000-01-31 08:05:09; 64 bytes is
    // ample for this pattern.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::string OutputBanner(const std::string& dateTime) {
    return std::string("Tavrel Hydrate Prediction Program") + kEol + kEol + dateTime + kEol + kEol;
}

std::string OutputBanner() { return OutputBanner(now_text()); }

std::string ProjectOutputSeparator() {
    // Produces 54 stars, the program line, a blank line, the date indented by one space, 54 stars
    // again, then three line breaks.
    const std::string stars(54, '*');
    return stars + kEol + "Tavrel Hydrate Prediction Program" + kEol + kEol + " " + now_text() + kEol + stars +
           kEol + kEol + kEol;
}

bool AppendReport(UiHost& host, const std::string& text) {
    auto fits = [&host, &text] {
        const size_t length = host.OutputLength(), capacity = host.OutputCapacity();
        // Checking length <= capacity first keeps the unsigned capacity - length from wrapping
        // when the box is already over its capacity.
        return length <= capacity && text.size() <= capacity - length;
    };
    if (!fits()) {
        const std::string box = host.OutputText();
        size_t pieces = 1;
        // Counts lines as the number of CRLF pairs plus one, stepping past both characters of each
        // pair; "a\r\nb" gives 2.
        for (size_t at = box.find(kEol); at != std::string::npos; at = box.find(kEol, at + 2)) ++pieces;
        const std::string question = "Out of Memory.  Too many lines in output box (" + std::to_string(pieces) +
                                     ").\nWould you like to clear the output box?";
        // Declining leaves the box untouched and returns false with nothing appended.
        if (!host.AskYesNo(question, kMemoryErrorTitle)) return false;
        host.ResetOutput();
        // A text larger than the whole box cannot be shown even in a cleared one.
        if (!fits()) return false;
    }
    host.AppendOutput(text);
    return true;
}

std::string HeadingText(const std::string& title) { return std::string(54, '-') + kEol + title + kEol; }

std::string CalculationTitle(int code, bool plot) {
    // Whether the plot loads is known only once a program has opened it (WorkbookOpenedText).
    if (plot) {
        // Plot titles exist only for codes 7 to 10; any other code gives an empty title.
        switch (code) {
            case 7: return "Preparing plot.";
            case 8: return "Preparing VLE graph.";
            case 9: return "Preparing Valve expansion curve.";
            case 10: return "Preparing Turboexpansion curve.";
            default: return {};
        }
    }
    switch (code) {
        case 1: return "P-T Flash";
        case 2: return "T-Phase Fraction Flash";
        case 3: return "P-Phase Fraction Flash";
        case 4: return "Valve Expansion";
        case 5: return "Turboexpander Expansion";
        case 6: return "Critical Point Calculation";
        default: return {};
    }
}

std::string HydrateTitle(bool pGivenT) { return pGivenT ? "Hydrate Formation P at T" : "Hydrate Formation T at P"; }

bool AppendHeading(UiHost& host, const std::string& title) { return AppendReport(host, HeadingText(title)); }

// The engine arrays hold only the components with positive feed, so rank maps each list position
// to its index among them. For example, with RVar set at positions 1 and 3, those get ranks 1 and
// 2, and position 2 gets rank 0 and reads composition 0.
ReportData BuildReportData(const WorkbenchState& s) {
    ReportData d;
    const EngineArrays& e = s.engine;
    d.massBasis = mass_unit(s.FeedT);
    const size_t n = static_cast<size_t>(s.nComp) + 1;
    d.feed.assign(n, 0.0);
    std::vector<int> rank(n, 0);   // position among the components with positive feed
    int counted = 0;
    for (int i = 1; i <= s.nComp; ++i) {
        d.feed[static_cast<size_t>(i)] = d.massBasis ? s.MassFrac[i] : s.MoleFrac[i];
        if (s.RVar[i]) rank[static_cast<size_t>(i)] = ++counted;
    }
    auto comp = [&](int i, int j) {
        const int r = rank[static_cast<size_t>(i)];
        return r > 0 ? e.PhaseComp[static_cast<size_t>(EngineArrays::Index(r, j))] : 0.0;
    };
    auto phase_mw = [&](int j) {
        double mw = 0.0;
        for (int i = 1; i <= s.nComp; ++i) mw += comp(i, j) * s.MW[i];
        return mw;
    };
    // The sum runs over every listed phase, shown or not. For example, mole fractions 0.25 and
    // 0.75 with phase MWs 18 and 20 give 4.5 + 15 = 19.5, so the mass fractions are 4.5/19.5 =
    // 0.2308 and 15/19.5 = 0.7692.
    double massSum = 0.0;   // over every listed phase
    for (int j = 1; j <= s.nPhase; ++j) massSum += e.PhaseFrac[static_cast<size_t>(j - 1)] * phase_mw(j);

    for (int j = 1; j <= s.nPhase; ++j) {
        const double amount = e.PhaseFrac[static_cast<size_t>(j - 1)];
        // The specified phase is always kept, even when absent. A NaN amount fails the >= test and
        // is dropped like a tiny one.
        if (j != s.SpecPhase && !(amount >= kPresentFraction)) continue;
        ReportPhase p;
        p.kind = kind_at(s, j);
        p.position = j;
        p.MW = phase_mw(j);
        p.composition.assign(n, 0.0);
        for (int i = 1; i <= s.nComp; ++i) {
            const double x = comp(i, j);
            // Mass fraction of component i is x times MW_i over the phase MW; a zero phase MW
            // gives 0 instead of dividing.
            p.composition[static_cast<size_t>(i)] = d.massBasis ? (p.MW > 0.0 ? x * s.MW[i] / p.MW : 0.0) : x;
        }
        p.fraction = d.massBasis ? (massSum > 0.0 ? amount * p.MW / massSum : 0.0) : amount;
        const size_t k = static_cast<size_t>(j - 1);
        p.volume = VolumeToUser(s, e.PhaseV[k], p.MW);
        p.density = DensityToUser(s, e.PhaseV[k], p.MW);
        p.enthalpy = EnthalpyToUser(s, e.PhaseH[k]);
        p.entropy = EntropyToUser(s, e.PhaseS[k]);
        if (is_hydrate(p.kind)) {
            // Positions whose component has rank 0 keep zero-filled cage arrays.
            p.occupancy.assign(n, {});
            for (int i = 1; i <= s.nComp; ++i) {
                const int r = rank[static_cast<size_t>(i)];
                if (r == 0) continue;
                for (int c = 1; c <= kCageKinds; ++c)
                    p.occupancy[static_cast<size_t>(i)][static_cast<size_t>(c - 1)] =
                        e.Occ[static_cast<size_t>(EngineArrays::Index(r, c))];
            }
        }
        d.phases.push_back(std::move(p));
    }
    return d;
}

std::string PhasesPresentText(const WorkbenchState& s, const ReportData& d) {
    std::string text;
    // The first tag has no leading dash, so one phase gives just its tag.
    for (const auto& p : d.phases) text += (text.empty() ? "" : "-") + s.PhaseShort[p.kind];
    return text;
}

// The sections follow in a fixed order, and the report ends with two line breaks.
std::string ReportText(const WorkbenchState& s, const ReportData& d) {
    return conditions(s, d) + composition_table(s, d) + property_sections(s, d) + occupancy_section(s, d) + kEol +
           kEol;
}

void UpdateConvergenceResults(WorkbenchState& s, bool criticalPoint) {
    s.panels.convergenceResults = ConvergenceResultCaptions(s.engine.Settings, criticalPoint);
    // Sets kChangeResults in the state's change mask alongside the new captions.
    s.changes |= kChangeResults;
}

void Output(WorkbenchState& s, UiHost& host) {
    const ReportData d = BuildReportData(s);
    UpdateConvergenceResults(s, false);
    const std::string present = PhasesPresentText(s, d);
    // Codes 1-3 fill the flash panel, codes 4-5 the expansion panel and code 7 the hydrate panel;
    // other codes update no phases-present box.
    if (s.CalcCode >= 1 && s.CalcCode <= 3) s.panels.flash.phasesPresent = present;
    if (s.CalcCode == 4 || s.CalcCode == 5) s.panels.expansion.phasesPresent = present;
    if (s.CalcCode == 7) s.panels.hydrate.phasesPresent = present;
    // The append result is not checked, so the panels and convergence captions above stay updated
    // even when the user declines to clear a full box.
    AppendReport(host, ReportText(s, d));
}

// The critical point's conditions are read from box 3 of both the temperature and pressure boxes.
std::string CriticalPointText(const WorkbenchState& s) {
    return " Critical Temperature  = " + temperature_text(s, s.TBox[3]) + kEol + " Critical Pressure     = " +
           pressure_text(s, s.PBox[3]) + kEol + kEol;
}

}  // namespace tavrel::workbench
