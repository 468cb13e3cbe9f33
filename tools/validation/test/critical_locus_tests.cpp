// The engine's critical points, through the Workbench's critical-point and envelope commands,
// against the measured gas-liquid critical loci of validation/binary_critical_points.csv
// (C. P. Hicks and C. L. Young, "The gas-liquid critical properties of binary mixtures",
// Chem. Rev. 75 (1975) 119-175; how the rows were chosen is in validation/README.md).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "critical_locus.h"

namespace {

using namespace tavrel::validation;

// What each system may deviate from its measured locus: mean and largest |dT| in K and |dP| in
// % of the measured pressure. A cubic equation with default k_ij misses such loci by a few
// kelvin and a few percent (docs/validation.md has the table); each bound is the deviation
// measured, rounded up with about 0.5 K or 0.5 % to spare. The engine's points agree with an
// independent implementation of the same equation to 0.001 K, so the deviations are the model's
// own: a wrong parameter or interaction coefficient, or a search that lands on another root
// (a jump off the locus), moves them past these bounds.
struct Bounds {
    double meanT, maxT, meanP, maxP;
};
const std::map<std::string, Bounds> kBounds = {
    {"C1-C2", {2.0, 4.5, 1.5, 3.5}},    // largest near the pressure maximum, x1 0.56 to 0.7
    {"C1-C3", {2.5, 4.5, 4.0, 6.0}},    // P low on the propane-rich side, up to -5.6 %
    {"C1-N2", {1.0, 1.5, 1.5, 3.0}},
    {"C2-nC4", {4.0, 5.5, 1.0, 1.5}},   // T high by 3 to 5 K with k_ij = 0
    {"C3-nC6", {3.0, 3.5, 1.0, 1.5}},
};

// Distance between two curve points in reduced coordinates T/Tc, P/Pc.
double Step(const Envelope& e, size_t a, size_t b) {
    return std::hypot((e.T[a] - e.T[b]) / e.critical.T, (e.P[a] - e.P[b]) / e.critical.P);
}

// The envelope runs from 1 bar up the dew branch into the critical point and down the bubble
// branch: the point it marks is the critical point the command computes, and both branches run
// into it, no join to it longer than twice the neighbouring steps of its branch.
void ExpectEnvelopeThroughCriticalPoint(tavrel::workbench::HeadlessWorkbench& wb, const BinaryFeed& feed) {
    const auto cp = WorkbenchCriticalPoint(wb, feed);
    const auto e = WorkbenchEnvelope(wb, feed);
    ASSERT_TRUE(cp && e);
    EXPECT_NEAR(e->critical.T, cp->T, 1e-9 * cp->T);
    EXPECT_NEAR(e->critical.P, cp->P, 1e-9 * cp->P);
    const size_t k = static_cast<size_t>(e->criticalIndex) - 1;   // 0-based critical point
    ASSERT_GE(e->criticalIndex, 3);
    ASSERT_LE(k + 3, e->T.size() - 1);
    EXPECT_EQ(e->T[k], cp->T);
    EXPECT_EQ(e->P[k], cp->P);
    for (size_t i = 1; i <= k; ++i) EXPECT_GT(e->P[i], e->P[i - 1]) << "dew branch, point " << i + 1;
    for (size_t i = k + 1; i < e->T.size(); ++i) EXPECT_LT(e->T[i], e->T[i - 1]) << "bubble branch, point " << i + 1;
    EXPECT_LE(Step(*e, k - 1, k), 2.0 * std::fmax(Step(*e, k - 2, k - 1), Step(*e, k - 3, k - 2)));
    EXPECT_LE(Step(*e, k, k + 1), 2.0 * std::fmax(Step(*e, k + 1, k + 2), Step(*e, k + 2, k + 3)));
}

TEST(CriticalLocus, MeasuredPointsWithinWhatTheCubicEquationReaches) {
    tavrel::workbench::HeadlessWorkbench wb;
    std::string error;
    ASSERT_TRUE(tavrel::workbench::OpenHeadlessWorkbench(wb, TAVREL_BIN_DIR, error)) << error;
    const auto rows = ReadMeasuredCriticalPoints(TAVREL_VALIDATION_DIR "/binary_critical_points.csv");
    ASSERT_FALSE(rows.empty());

    for (const SystemDeviations& d : CompareCriticalLoci(wb, rows)) {
        SCOPED_TRACE(d.system);
        const auto bounds = kBounds.find(d.system);
        ASSERT_NE(bounds, kBounds.end()) << "no bounds for this system";
        const Bounds& b = bounds->second;
        for (const LocusPoint& p : d.points) EXPECT_TRUE(p.computed) << "no critical point at x1 = " << p.measured.x1;
        EXPECT_LE(d.meanAbsT, b.meanT);
        EXPECT_LE(d.maxAbsT, b.maxT) << "at x1 = " << d.worstTx1;
        EXPECT_LE(d.meanAbsP, b.meanP);
        EXPECT_LE(d.maxAbsP, b.maxP) << "at x1 = " << d.worstPx1;

        SCOPED_TRACE("envelope of the 50/50 mixture");
        ExpectEnvelopeThroughCriticalPoint(wb, {d.component1, d.component2, 0.5});
    }
}

}  // namespace
