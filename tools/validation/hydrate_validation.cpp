// Compares the engine's incipient hydrate points and critical points with the published
// reference data in validation/ and writes the deviation tables as Markdown.
//
//   tavrel-validate --data validation --out docs/validation.md

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "critical_locus.h"
#include "csv_rows.h"
#include "fixed_decimals.h"
#include "headless.h"
#include "incipient_point.h"
#include "install_folder.h"
#include "mixture_spots.h"

namespace {

using tavrel::engineclient::FeedComponent;
using tavrel::workbench::HeadlessWorkbench;
using tavrel::validation::Fixed;
using tavrel::validation::Given;
using tavrel::validation::ReadCsvRows;
using tavrel::validation::IncipientHydrate;

// Catalogue identifiers of the feed components that the inhibitor section builds. The molar
// masses, in g/mol, serve only to turn weight percentages into moles.
constexpr int kIdMethane = 1, kIdWater = 55, kIdMethanol = 56, kIdNaCl = 59;
constexpr double kWaterMW = 18.0153, kMethanolMW = 32.04, kNaClMW = 58.443;

// Maps a guest name, already cut at ':', to its catalogue identifier. It returns 0 for any name
// not in the table, and PureGasSection skips such rows.
int GuestId(const std::string& name) {
    static const std::map<std::string, int> ids = {
        {"methane", 1}, {"ethane", 3}, {"propane", 5}, {"carbon_dioxide", 53}, {"nitrogen", 51}};
    const auto it = ids.find(name);
    return it == ids.end() ? 0 : it->second;
}

// Running sums for one guest. points counts the rows tried, and the two found counts count the
// rows where each direction converged; the averages divide by these counts. worstP and worstT
// describe the row of the largest deviation and stay empty if nothing converged.
struct Deviations {
    int points = 0, pressureFound = 0, temperatureFound = 0;
    double sumRelP = 0.0, maxRelP = 0.0, sumSignedRelP = 0.0;
    double sumAbsT = 0.0, maxAbsT = 0.0, sumSignedT = 0.0;
    std::string worstP, worstT;
};

// Moles of an inhibitor that make `percent` of the mass of an inhibitor + 1 mol water solution.
double InhibitorMoles(double percent, double molarMass) {
    // Example: 10 wt% methanol gives 10 / 90 * 18.0153 / 32.04 ≈ 0.0625 mol per mol of water. That
    // is 2.00 g in 20.02 g of solution, which is 10 %.
    return percent / (100.0 - percent) * kWaterMW / molarMass;
}

// Scales the amounts so they sum to 1. The vector is taken by value, so the caller's feed is
// unchanged.
std::vector<FeedComponent> Normalised(std::vector<FeedComponent> feed) {
    double sum = 0.0;
    for (const auto& f : feed) sum += f.z;
    for (auto& f : feed) f.z /= sum;
    return feed;
}

// Computes each row twice: the pressure at the measured temperature and the temperature at the
// measured pressure. Both use a 1:1 gas-water feed given as 0.5 and 0.5. method is passed to
// IncipientHydrate unchanged as the initial-guess routine.
void PureGasSection(HeadlessWorkbench& client, const std::string& dataFolder, int method, std::ostream& out) {
    std::map<std::string, Deviations> byGuest;
    std::vector<std::string> order;
    for (const auto& row : ReadCsvRows(dataFolder + "/hydrate_pure_gases.csv")) {
        // A row needs at least five columns: column 1 holds the guest, column 3 the temperature
        // and column 4 the pressure in MPa. Column 0 is quoted in the largest-deviation text.
        if (row.size() < 5) continue;
        const std::string guest = row[1].substr(0, row[1].find(':'));
        const int id = GuestId(guest);
        if (id == 0) continue;
        // order records the guests in order of first appearance; iterating the std::map would list
        // them alphabetically instead.
        if (!byGuest.count(guest)) order.push_back(guest);
        Deviations& d = byGuest[guest];
        const double T = std::stod(row[3]);
        const double P = 10.0 * std::stod(row[4]);   // MPa -> bar
        const std::vector<FeedComponent> feed = {{id, 0.5}, {kIdWater, 0.5}};
        ++d.points;
        if (const auto p = IncipientHydrate(client, feed, Given::Temperature, T, method)) {
            // The deviation is in percent of the measured pressure. Example: measured 30 bar and
            // engine 31.5 bar give +5.0. Its absolute value feeds the mean and the maximum, its
            // signed value the bias.
            const double rel = (p->value - P) / P * 100.0;
            ++d.pressureFound;
            d.sumRelP += std::fabs(rel);
            d.sumSignedRelP += rel;
            // The strict comparison keeps the first row when several rows share the largest
            // deviation.
            if (std::fabs(rel) > d.maxRelP) {
                d.maxRelP = std::fabs(rel);
                d.worstP = Fixed(T, 2) + " K, " + Fixed(P, 2) + " bar (" + row[0] + ")";
            }
        }
        if (const auto t = IncipientHydrate(client, feed, Given::Pressure, P, method)) {
            const double dT = t->value - T;
            ++d.temperatureFound;
            d.sumAbsT += std::fabs(dT);
            d.sumSignedT += dT;
            if (std::fabs(dT) > d.maxAbsT) {
                d.maxAbsT = std::fabs(dT);
                d.worstT = Fixed(T, 2) + " K, " + Fixed(P, 2) + " bar (" + row[0] + ")";
            }
        }
    }

    out << "## Pure gases with water: experimental incipient points, initial-guess routine " << method
        << (method == 1 ? " (ideal K-values, the default)" : " (incipient K-values)") << "\n\n"
        << "Formation pressure at the experimental temperature (T given) and formation temperature at "
           "the experimental pressure (P given), feed 1 mol gas : 1 mol water, by the Workbench's "
           "incipient-hydrate command (every structure the gas can form, the most stable kept). Points "
           "above a quadruple point, where the gas is a liquid, sit on a far steeper line: they give the "
           "largest pressure deviations.\n\n"
        << "| guest | points | found (P / T) | AAD P % | bias P % | max P % | AAD T K | bias T K | max T K |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& guest : order) {
        const Deviations& d = byGuest[guest];
        // With nothing found, the sums are still zero, so dividing by 1 prints the averages as
        // 0.00 instead of dividing by zero.
        const double nP = d.pressureFound > 0 ? d.pressureFound : 1;
        const double nT = d.temperatureFound > 0 ? d.temperatureFound : 1;
        out << "| " << guest << " | " << d.points << " | " << d.pressureFound << " / " << d.temperatureFound
            << " | " << Fixed(d.sumRelP / nP, 2) << " | " << Fixed(d.sumSignedRelP / nP, 2) << " | "
            << Fixed(d.maxRelP, 1) << " | " << Fixed(d.sumAbsT / nT, 2) << " | " << Fixed(d.sumSignedT / nT, 2)
            << " | " << Fixed(d.maxAbsT, 2) << " |\n";
    }
    out << "\nLargest deviations:\n\n";
    for (const auto& guest : order) {
        const Deviations& d = byGuest[guest];
        // A guest with no converged point in a direction has an empty worst text, so its line
        // shows no location there.
        out << "- " << guest << ": pressure at " << d.worstP << "; temperature at " << d.worstT << "\n";
    }
    out << "\n";
}

void InhibitorSection(HeadlessWorkbench& client, const std::string& dataFolder, std::ostream& out) {
    // One entry per peer model, keyed by column 4: its uninhibited temperature and its temperature
    // for each inhibitor string. Column 2 is either "none" or "kind:percent", and column 5 is the
    // temperature.
    struct Peer { double none = 0.0; std::map<std::string, double> byCase; };
    std::map<std::string, Peer> peers;
    std::vector<std::pair<std::string, std::string>> cases;   // inhibitor and case id
    for (const auto& row : ReadCsvRows(dataFolder + "/methane_inhibitor_peer_band.csv")) {
        if (row.size() < 6) continue;
        const std::string& inhibitor = row[2];
        const double T = std::stod(row[5]);
        Peer& p = peers[row[4]];
        if (inhibitor == "none") p.none = T;
        else p.byCase[inhibitor] = T;
        bool known = false;
        // A linear scan keeps each inhibitor string once, in order of first appearance, leaving
        // "none" out.
        for (const auto& c : cases) known = known || c.first == inhibitor;
        if (!known && inhibitor != "none") cases.push_back({inhibitor, row[0]});
    }

    // Builds methane and water 1:1, adds the inhibitor in moles per mol of water from its weight
    // percentage, normalises, and asks for the formation temperature at 100 bar. A kind other than
    // methanol or NaCl adds nothing, so it is computed as uninhibited.
    auto formation = [&](const std::string& inhibitor) -> std::optional<double> {
        std::vector<FeedComponent> feed = {{kIdMethane, 1.0}, {kIdWater, 1.0}};
        if (inhibitor != "none") {
            const std::string kind = inhibitor.substr(0, inhibitor.find(':'));
            const double percent = std::stod(inhibitor.substr(inhibitor.find(':') + 1));
            if (kind == "methanol") feed.push_back({kIdMethanol, InhibitorMoles(percent, kMethanolMW)});
            if (kind == "NaCl") feed.push_back({kIdNaCl, InhibitorMoles(percent, kNaClMW)});
        }
        // Uses the default initial-guess routine and every structure the feed can form.
        const auto r = IncipientHydrate(client, Normalised(feed), Given::Pressure, 100.0);
        if (!r) return std::nullopt;
        return r->value;
    };

    const auto none = formation("none");
    out << "## Methane at 100 bar with methanol and NaCl: suppression against two peer models\n\n"
        << "Suppression = T(no inhibitor) - T(inhibitor), each model against its own uninhibited point "
           "(this engine: " << (none ? Fixed(*none, 2) + " K" : std::string("no result")) << ").\n\n"
        << "| inhibitor (wt% of water + inhibitor) | this engine K | peers K | difference to the nearer peer K |\n"
        << "|---|---|---|---|\n";
    for (const auto& [inhibitor, id] : cases) {
        const auto T = formation(inhibitor);
        std::string peerText;
        // 1e9 marks "no peer compared"; the cell prints "-" unless nearest fell below 1e8.
        double nearest = 1e9;
        // The engine's suppression is T(none) - T(inhibitor). It is NaN when either point failed;
        // then no peer is compared and the cell reads "no result".
        const double ours = none && T ? *none - *T : NAN;
        for (const auto& [name, p] : peers) {
            const auto it = p.byCase.find(inhibitor);
            // A peer that lacks this case, or whose uninhibited temperature was never read and is
            // still 0, is left out of both the list and the comparison.
            if (it == p.byCase.end() || p.none == 0.0) continue;
            const double s = p.none - it->second;
            peerText += (peerText.empty() ? "" : ", ") + name + " " + Fixed(s, 2);
            // Keeps the signed difference with the smallest magnitude. Example: engine 5.0 K
            // against peers at 4.2 and 5.5 K gives +0.8 and -0.5, so nearest is -0.5.
            if (std::isfinite(ours) && std::fabs(ours - s) < std::fabs(nearest)) nearest = ours - s;
        }
        out << "| " << inhibitor << " | " << (std::isfinite(ours) ? Fixed(ours, 2) : "no result") << " | "
            << peerText << " | " << (nearest < 1e8 ? Fixed(nearest, 2) : "-") << " |\n";
    }
    out << "\n";
}

}  // namespace

// Parses the options and opens one headless Workbench for every section. It builds the whole
// report in memory in a fixed section order and only then writes the file.
int main(int argc, char** argv) {
    CLI::App app{"Compare the engine's incipient hydrate points with the reference data"};
    std::string data = "validation";
    std::string output = "docs/validation.md";
    std::string bin = tavrel::InstallFolder();
    app.add_option("--data", data, "folder with the reference CSV files")->check(CLI::ExistingDirectory);
    app.add_option("--out", output, "Markdown file to write");
    app.add_option("--bin", bin, "installation folder with libTavrel.so and libDravicel.so");
    // CLI11_PARSE returns from main on invalid arguments or a help request, before any engine is
    // loaded.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    HeadlessWorkbench client;
    if (!tavrel::workbench::OpenHeadlessWorkbench(client, bin, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ostringstream report;
    report << "# Validation of the engine's models\n\n"
           << "Written by `scripts/validate.sh` (`tavrel-validate`) from the reference data in "
              "`validation/` (sources and attribution in `validation/README.md`).\n\n";
    // The pure-gas section runs twice, once for each initial-guess routine, so the report has a
    // table for each.
    PureGasSection(client, data, 1, report);
    PureGasSection(client, data, 2, report);
    InhibitorSection(client, data, report);
    tavrel::validation::WriteMixtureSpotSection(
        tavrel::validation::ComputeMixtureSpots(client, data + "/mixture_spot_values.csv"), report);
    namespace v = tavrel::validation;
    v::WriteCriticalLocusSection(
        v::CompareCriticalLoci(client, v::ReadMeasuredCriticalPoints(data + "/binary_critical_points.csv")), report);

    // Writes to a temporary file and renames it over the output. A failed write or rename
    // therefore leaves any earlier report in place.
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << report.str();
        // flush returns the stream, which tests false if opening or writing failed.
        if (!out.flush()) {
            std::fprintf(stderr, "Cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "Cannot write %s\n", output.c_str());
        return 1;
    }
    // The finished report is also echoed to standard output.
    std::printf("%s", report.str().c_str());
    return 0;
}
