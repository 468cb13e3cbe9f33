// The inhibitor requirement's report: the case, the outcome in words, the dose in the
// aqueous calculator's units and in the feed unit, and what the hydrocarbon phases take.

#include <cstdio>

#include "feed.h"
#include "format_sig.h"
#include "inhibitor_dose.h"
#include "report.h"
#include "units.h"

namespace tavrel::workbench {

namespace {

// Indexed like the share and add arrays: 0 methanol, 1 ethanol, 2 MEG.
constexpr std::array<const char*, 3> kInhibitorNames = {"Methanol", "Ethanol", "MEG"};

std::string line(const std::string& caption, const std::string& value) {
    std::string text = " " + caption;
    // The caption, after its leading space, is padded to 40 characters so the colons line up; a
    // longer caption is kept whole and pushes its value to the right.
    if (text.size() < 40) text.resize(40, ' ');
    return text + ": " + value + kReportEol;
}

std::string number(double v) {
    char text[32];
    // Five significant digits, with %g switching to exponent form for very small or large values,
    // e.g. 0.000012345 gives 1.2345e-05.
    std::snprintf(text, sizeof text, "%.5g", v);
    return text;
}

}  // namespace

std::string InhibitorDoseText(const WorkbenchState& s, const InhibitorDoseInputs& in, const InhibitorDose& d) {
    const std::string tUnit = " " + s.UnitLabel[0];
    auto temperature = [&](double kelvin) { return FormatSig(kSigTemperature, TemperatureToUser(s, kelvin)) + tUnit; };
    // The margin is shown as the difference of two converted temperatures, so with a linear
    // conversion any offset cancels and only the unit's scale applies.
    const double marginShown = TemperatureToUser(s, in.lowestT) - TemperatureToUser(s, in.lowestT - in.margin);
    const std::string feedUnit = kFeedUnitNames[s.FeedT];

    std::string composition;
    double sum = 0.0;
    for (double v : in.share) sum += v;
    // Shares of any scale become weight percent of their sum: shares 1, 0, 3 give "Methanol 25,
    // MEG 75". Zero shares are left out, and an all-zero sum leaves the text empty.
    for (int k = 0; k < 3; ++k)
        if (in.share[k] > 0.0 && sum > 0.0)
            composition += (composition.empty() ? "" : ", ") + std::string(kInhibitorNames[k]) + " " +
                           number(100.0 * in.share[k] / sum);

    std::string text;
    text += line("Design Pressure", FormatSig(kSigPressure, PressureToUser(s, in.pressure)) + " " + s.UnitLabel[1]);
    text += line("Lowest Temperature", temperature(in.lowestT));
    text += line("Subcooling Margin", number(marginShown) + tUnit);
    text += line("Target Formation Temperature", temperature(d.targetT));
    text += line("Inhibitor (weight%)", composition);
    // A zero uninhibitedT, the field's default, is taken as not computed, and the line is skipped.
    if (d.uninhibitedT > 0.0) text += line("Formation T without Inhibitor", temperature(d.uninhibitedT));
    if (!d.message.empty()) text += std::string(" ") + d.message + kReportEol;
    for (const std::string& failure : d.failures) text += " Failed: " + failure + kReportEol;

    if (d.outcome == DoseOutcome::Dose) {
        text += line("Formation T at the Dose", temperature(d.dosedT) + " (" + d.structure + ")");
        if (d.flashed) text += line("Inhibitor in Aqueous Water + Inhibitor", number(d.aqueousWeightPercent) + " wt%");
        text += line("Inhibitor per Water of the Feed", number(d.gramsPerGramWater) + " g/g water, " +
                                                            number(d.molesPerMoleWater) + " mol/mol water, " +
                                                            number(d.feedWeightPercent) + " weight% mixture + water");
        std::string parts;
        for (int k = 0; k < 3; ++k)
            if (d.add[k] > 0.0)
                parts += (parts.empty() ? "" : ", ") + std::string(kInhibitorNames[k]) + " " + number(d.add[k]);
        text += line("Total to Inject (" + feedUnit + ")", number(d.total) + " (" + parts + ")");
        if (d.flashed) {
            text += line("To the Vapor (" + feedUnit + ")", number(d.toVapour));
            text += line("To the Liquid Hydrocarbon (" + feedUnit + ")", number(d.toLhc));
            text += line("In the Aqueous Phase (" + feedUnit + ")", number(d.toAqueous));
        }
    }
    // The count is shown for every outcome, including a failed or insufficient search.
    text += line("Incipient Hydrate Points Computed", std::to_string(d.evaluations));
    // The two extra line ends close the report with an empty line.
    return text + kReportEol + kReportEol;
}

}  // namespace tavrel::workbench
