// The critical-locus section of docs/validation.md.

#include <cmath>
#include <ostream>

#include "critical_locus.h"
#include "fixed_decimals.h"

namespace tavrel::validation {

namespace {

// Prefixes "+" to zero and positive values so every deviation shows its sign; negative values
// already carry "-" from Fixed. For example, Signed(1.234, 2) gives "+1.23" and Signed(-0.5, 2)
// gives "-0.50".
std::string Signed(double v, int decimals) { return (v >= 0.0 ? "+" : "") + Fixed(v, decimals); }

}  // namespace

// Writes two Markdown tables from what CompareCriticalLoci returned: one summary row per system,
// then one row per measured point. The statistics are printed as stored and are not recomputed
// here.
void WriteCriticalLocusSection(const std::vector<SystemDeviations>& systems, std::ostream& out) {
    out << "## Gas-liquid critical points of binary mixtures: measured loci\n\n"
           "The Workbench's critical-point command on each measured mixture (components and mole "
           "fractions as in the file, default interaction parameters from the property library, "
           "default convergence settings). dT = engine - measured; dP in % of the measured "
           "pressure. The bar is what a cubic equation of state with default k_ij reaches: a few "
           "kelvin and a few percent. An independent implementation of the same equation of state, "
           "parameters and k_ij, checked against these rows when the table was added, gives the "
           "engine's critical points to 0.001 K and 0.001 bar, and the engine's locus of each "
           "system is smooth in steps of 0.02 in x1: what is left is the model's own error, not a "
           "jump of the search. The test `CriticalLocus` holds each system to these deviations "
           "with about 0.5 K and 0.5 % to spare, and checks that the vapour-liquid envelope of "
           "each 50/50 mixture runs from both branches into the critical point the command "
           "computes.\n\n"
        << "| system | k_ij | points | found | mean abs dT K | max abs dT K (x1) | bias dT K | mean abs dP % "
           "| max abs dP % (x1) | bias dP % |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const SystemDeviations& d : systems) {
        // The summary names the system by its two components, not by its label. points.size()
        // counts every row of the system, while found counts only the rows that gave a computed
        // point, so the two differ by the points with no result.
        out << "| " << d.component1 << " + " << d.component2 << " | " << Fixed(d.kij, 4) << " | "
            << d.points.size() << " | " << d.found << " | " << Fixed(d.meanAbsT, 2) << " | "
            << Fixed(d.maxAbsT, 2) << " (" << Fixed(d.worstTx1, 3) << ") | " << Signed(d.biasT, 2) << " | "
            << Fixed(d.meanAbsP, 2) << " | " << Fixed(d.maxAbsP, 2) << " (" << Fixed(d.worstPx1, 3) << ") | "
            << Signed(d.biasP, 2) << " |\n";
    }
    out << "\nThe equation puts methane + propane low in pressure on the propane-rich side and meets "
           "its pressure maximum closely; ethane + n-butane and propane + n-hexane, with k_ij = 0, "
           "come out warm. The small dT of methane + ethane at x1 = 0.8516 between larger ones of "
           "its neighbours is scatter of the measurements against a smooth computed locus, not a "
           "jump of the engine.\n"
        << "\nPoint by point:\n\n"
        << "| system | x1 | measured T K | measured P bar | engine T K | engine P bar | dT K | dP % |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    // The second table keeps the system order of the summary, with each system's points in file
    // order.
    for (const SystemDeviations& d : systems) {
        for (const LocusPoint& p : d.points) {
            out << "| " << d.system << " | " << Fixed(p.measured.x1, 4) << " | " << Fixed(p.measured.T, 2) << " | "
                << Fixed(p.measured.P, 2) << " | ";
            // dT and dPPercent dereference computed, so they are called only in this branch. A
            // point with no result still fills all eight columns, with empty cells. Example:
            // measured 50 bar, engine 48 bar gives (48 - 50) / 50 * 100, printed "-4.00".
            if (p.computed) {
                out << Fixed(p.computed->T, 2) << " | " << Fixed(p.computed->P, 2) << " | " << Signed(p.dT(), 2)
                    << " | " << Signed(p.dPPercent(), 2) << " |\n";
            } else {
                out << "no result | | | |\n";
            }
        }
    }
    out << "\n";
}

}  // namespace tavrel::validation
