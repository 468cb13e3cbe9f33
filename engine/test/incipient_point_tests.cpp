// Codes 2 and 3 driven as the Workbench drives them: a specified phase at amount 0 gives
// incipient hydrate, dew and bubble points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "feed_run.h"
#include "phase_slots.h"
#include "srk_parameters.h"

namespace {

using namespace tavrel::engine;
using tavrel::engineclient::EngineArguments;
using tavrel::engineclient::FeedComponent;
using tavrel::engineclient::Kind;

class IncipientPoint : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.open(TAVREL_BIN_DIR), ""); }

    // Formation pressure (code 2) or temperature (code 3) of one structure; nothing when the
    // engine did not converge.
    std::optional<double> Hydrate(const std::vector<FeedComponent>& feed, Kind structure, int code, double given) {
        std::vector<Kind> kinds = {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, structure};
        for (const auto& f : feed) {
            if (f.id == 59) kinds.push_back(Kind::NaCl);
            if (f.id == 60) kinds.push_back(Kind::KCl);
            if (f.id == 61) kinds.push_back(Kind::CaCl2);
        }
        EngineArguments a;
        a.calcCode = code;
        a.T = code == 2 ? given : 280.0;
        a.P = code == 3 ? given : 50.0;
        if (!engine.run(feed, kinds, a, static_cast<int>(structure))) return std::nullopt;
        if (a.status != 0 && a.status != 1) return std::nullopt;
        return code == 2 ? a.P : a.T;
    }

    // The most stable of sI and sII: lowest pressure or highest temperature.
    double MostStable(const std::vector<FeedComponent>& feed, int code, double given) {
        const auto sI = Hydrate(feed, Kind::SI, code, given);
        const auto sII = Hydrate(feed, Kind::SII, code, given);
        EXPECT_TRUE(sI || sII);
        if (!sI) return sII.value_or(NAN);
        if (!sII) return *sI;
        return code == 2 ? std::min(*sI, *sII) : std::max(*sI, *sII);
    }

    tavrel::testing::FeedRun engine;
};

std::vector<FeedComponent> WithWater(int guest) { return {{guest, 0.5}, {55, 0.5}}; }

// 1 mol methane, 1 mol water and an inhibitor making `percent` of the inhibitor + water mass.
std::vector<FeedComponent> MethaneWith(int inhibitor, double molarMass, double percent) {
    const double moles = percent / (100.0 - percent) * 18.0153 / molarMass;
    const double total = 2.0 + moles;
    return {{1, 1.0 / total}, {55, 1.0 / total}, {inhibitor, moles / total}};
}

struct SpotValue {
    const char* name;
    std::vector<FeedComponent> feed;
    int code;
    double given;
    double expected;    // bar (code 2) or K (code 3)
    double tolerance;   // relative (code 2) or K (code 3)
};

// Incipient points of an independent implementation of the same phase models; the water in
// the gas explains differences up to about 0.5 % in pressure and 0.1 K (0.4 K with an
// alcohol, part of which goes into the gas).
const SpotValue kSpotValues[] = {
    {"Methane273K", WithWater(1), 2, 273.15, 25.96, 0.005},
    {"Methane280K", WithWater(1), 2, 280.0, 51.86, 0.005},
    {"Methane285K", WithWater(1), 2, 285.0, 88.66, 0.005},
    {"Methane290K", WithWater(1), 2, 290.0, 160.03, 0.005},
    {"Ethane280K", WithWater(3), 2, 280.0, 11.04, 0.005},
    {"Propane275K", WithWater(5), 2, 275.0, 2.38, 0.005},
    {"CarbonDioxide278K", WithWater(53), 2, 278.0, 22.34, 0.005},
    {"Nitrogen275K", WithWater(51), 2, 275.0, 194.2, 0.005},
    {"Methane100bar", WithWater(1), 3, 100.0, 286.07, 0.1},
    {"MethaneWithMethanol100bar", MethaneWith(56, 32.04, 20.0), 3, 100.0, 276.01, 0.4},
    {"MethaneWithSalt100bar", MethaneWith(59, 58.443, 10.0), 3, 100.0, 281.22, 0.1},
};

TEST_F(IncipientPoint, ReproducesTheModelsSpotValues) {
    for (const SpotValue& s : kSpotValues) {
        SCOPED_TRACE(s.name);
        const double found = MostStable(s.feed, s.code, s.given);
        if (s.code == 2) {
            EXPECT_NEAR(found / s.expected, 1.0, s.tolerance) << found << " bar";
        } else {
            EXPECT_NEAR(found, s.expected, s.tolerance);
        }
    }
}

// One mole of gas (mole fractions) over one mole of water, with an inhibitor making `percent`
// of the inhibitor + water mass (id 0: none).
std::vector<FeedComponent> GasOverWater(std::vector<FeedComponent> gas, int inhibitor = 0, double molarMass = 1.0,
                                        double percent = 0.0) {
    const double moles = inhibitor == 0 ? 0.0 : percent / (100.0 - percent) * 18.0153 / molarMass;
    const double total = 2.0 + moles;
    for (auto& g : gas) g.z /= total;
    gas.push_back({55, 1.0 / total});
    if (inhibitor != 0) gas.push_back({inhibitor, moles / total});
    return gas;
}

const std::vector<FeedComponent> kNaturalGas = {{1, 0.85 / 0.97}, {3, 0.06 / 0.97}, {5, 0.03 / 0.97},
                                                {53, 0.02 / 0.97}, {51, 0.01 / 0.97}};

struct StructureSpotValue {
    const char* name;
    std::vector<FeedComponent> feed;
    int code;
    double given;
    double sI, sII;     // bar (code 2) or K (code 3); NaN where the structure is not compared
};

// Each structure's incipient point of mixtures, brines and warm high-pressure points from an
// independent implementation of the same phase models (validation/mixture_spot_values.csv).
// Every structure must converge, not only the stable one: the Workbench compares them. The
// reference has no liquid hydrocarbon; where i-butane condenses at the sI point (58 and 31
// bar) the liquid moves it and the vapour-only value is left out.
const StructureSpotValue kStructureSpots[] = {
    {"MethaneEthane5_280K", GasOverWater({{1, 0.95}, {3, 0.05}}), 2, 280.0, 42.07, 33.93},
    {"MethaneEthane5_285K", GasOverWater({{1, 0.95}, {3, 0.05}}), 2, 285.0, 74.36, 60.65},
    {"MethaneEthane5_290K", GasOverWater({{1, 0.95}, {3, 0.05}}), 2, 290.0, 141.35, 118.21},
    {"MethaneEthane20_285K", GasOverWater({{1, 0.8}, {3, 0.2}}), 2, 285.0, 45.77, 41.22},
    {"MethaneEthane20_289K", GasOverWater({{1, 0.8}, {3, 0.2}}), 2, 289.0, 79.57, 67.87},
    {"MethanePropane3_280K", GasOverWater({{1, 0.97}, {5, 0.03}}), 2, 280.0, 53.78, 18.09},
    {"MethanePropane3_292K", GasOverWater({{1, 0.97}, {5, 0.03}}), 2, 292.0, 216.17, 85.23},
    {"MethaneIsobutane40_278K", GasOverWater({{1, 0.6}, {7, 0.4}}), 2, 278.0, NAN, 3.85},
    {"MethaneIsobutane10_280K", GasOverWater({{1, 0.9}, {7, 0.1}}), 2, 280.0, NAN, 8.65},
    {"NaturalGas280K", GasOverWater(kNaturalGas), 2, 280.0, 40.93, 17.65},
    {"NaturalGas290K", GasOverWater(kNaturalGas), 2, 290.0, 144.81, 61.80},
    {"MethaneCalciumChloride10_50bar", GasOverWater({{1, 1.0}}, 61, 110.98, 10.0), 3, 50.0, 275.23, 274.19},
    {"MethaneCalciumChloride10_100bar", GasOverWater({{1, 1.0}}, 61, 110.98, 10.0), 3, 100.0, 281.52, 280.12},
    {"MethaneCalciumChloride10_200bar", GasOverWater({{1, 1.0}}, 61, 110.98, 10.0), 3, 200.0, 287.04, 284.89},
    {"MethaneCalciumChloride20_100bar", GasOverWater({{1, 1.0}}, 61, 110.98, 20.0), 3, 100.0, 272.02, 270.72},
    {"NaturalGasMEG30_100bar", GasOverWater(kNaturalGas, 58, 62.068, 30.0), 3, 100.0, 277.52, 283.52},
    {"NaturalGasMethanol20_100bar", GasOverWater(kNaturalGas, 56, 32.042, 20.0), 3, 100.0, 277.34, 283.33},
    {"NaturalGasNaCl10_100bar", GasOverWater(kNaturalGas, 59, 58.443, 10.0), 3, 100.0, 282.53, 288.39},
};

TEST_F(IncipientPoint, EveryStructureOfMixturesAndBrinesConvergesOnTheModelsSpotValues) {
    for (const StructureSpotValue& s : kStructureSpots) {
        for (const auto& [structure, expected] : {std::pair{Kind::SI, s.sI}, std::pair{Kind::SII, s.sII}}) {
            if (std::isnan(expected)) continue;
            SCOPED_TRACE(::testing::Message() << s.name << (structure == Kind::SI ? " sI" : " sII"));
            const auto found = Hydrate(s.feed, structure, s.code, s.given);
            if (!found) {
                ADD_FAILURE() << "no answer";
                continue;
            }
            if (s.code == 2) {
                EXPECT_NEAR(*found / expected, 1.0, 0.002) << *found << " bar";
            } else {
                EXPECT_NEAR(*found, expected, 0.05);
            }
        }
    }
}

// Points that stalled: a salt's K-values near 1e100 against a vapour reference overflowed the
// Newton matrix (every unknown dropped, nothing moved), and nitrogen rising from 1e-14 in a
// brine froze the brine's composition step. Each found point must come back from the other
// calculation code.
TEST_F(IncipientPoint, BrinePointsComeBackFromTheOtherCalculation) {
    const struct {
        const char* name;
        std::vector<FeedComponent> feed;
        Kind structure;
        int code;
        double given;
    } cases[] = {
        {"MethaneCalciumChloride290K", GasOverWater({{1, 1.0}}, 61, 110.98, 10.0), Kind::SI, 2, 290.0},
        {"NaturalGasCalciumChloride100bar", GasOverWater(kNaturalGas, 61, 110.98, 10.0), Kind::SII, 3, 100.0},
        {"NitrogenPotassiumChloride275K", GasOverWater({{51, 1.0}}, 60, 74.551, 10.0), Kind::SII, 2, 270.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = Hydrate(c.feed, c.structure, c.code, c.given);
        ASSERT_TRUE(found);
        const auto back = Hydrate(c.feed, c.structure, 5 - c.code, *found);
        ASSERT_TRUE(back);
        if (c.code == 2) {
            EXPECT_NEAR(*back, c.given, 0.01) << *found << " bar";
        } else {
            EXPECT_NEAR(*back / c.given, 1.0, 1e-3) << *found << " K";
        }
    }
}

// The start-ups left the specified slot's stability value non-zero, so the core solved
// e^theta Sum x = 1 for the hydrate and landed 0.3 % low; every caller's guess gives 421.10 bar.
TEST_F(IncipientPoint, TheFirstGuessLandsWhereEveryCallersGuessLands) {
    const auto feed = GasOverWater({{1, 0.81}, {53, 0.118}, {52, 0.072}}, 56, 32.042, 20.0);
    const auto fromFirstGuess = Hydrate(feed, Kind::SI, 2, 290.0);
    ASSERT_TRUE(fromFirstGuess);
    for (double guess : {380.0, 450.0}) {
        EngineArguments a;
        a.calcCode = 2;
        a.T = 290.0;
        a.P = guess;
        a.initialGuess = 1;
        ASSERT_TRUE(engine.run(feed, {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI}, a, static_cast<int>(Kind::SI)));
        ASSERT_TRUE(a.status == 0 || a.status == 1) << "status " << a.status;
        EXPECT_NEAR(a.P / *fromFirstGuess, 1.0, 1e-5) << "guess " << guess;
    }
}

TEST_F(IncipientPoint, CarbonDioxideJustBelowItsQuadruplePointKeepsTheGasRoot) {
    // The ideal-K start lands where CO2 is a dense liquid and the equations have a second,
    // retrograde root near 7400 bar with the aqueous slot holding half the CO2. Measured:
    // 33.03 bar at 281.36 K (Ruffine 2010, validation/hydrate_pure_gases.csv).
    const auto P = Hydrate(WithWater(53), Kind::SI, 2, 281.36);
    ASSERT_TRUE(P);
    EXPECT_NEAR(*P, 33.03, 0.1 * 33.03);
}

TEST_F(IncipientPoint, ACallersStartingValueLeadsToTheSamePointWithEitherMethod) {
    // With a starting value method 1 starts from the incipient estimate and method 2 from a
    // flash without the hydrate; both must land on the same point.
    for (int method : {1, 2}) {
        for (double guess : {30.0, 80.0}) {
            SCOPED_TRACE(::testing::Message() << "method " << method << ", guess " << guess << " bar");
            EngineArguments a;
            a.calcCode = 2;
            a.T = 280.0;
            a.P = guess;
            a.initialGuess = 1;
            a.settings[2] = method;
            ASSERT_TRUE(engine.run(WithWater(1), {Kind::Aqueous, Kind::Vapor, Kind::Ice, Kind::SI}, a,
                                   static_cast<int>(Kind::SI)));
            ASSERT_TRUE(a.status == 0 || a.status == 1) << "status " << a.status;
            EXPECT_NEAR(a.P, 51.88, 0.05);
        }
    }
}

TEST_F(IncipientPoint, TemperatureAtTheFoundPressureReturnsTheStartingTemperature) {
    const struct { int guest; Kind structure; double T; } cases[] = {
        {1, Kind::SI, 275.0}, {1, Kind::SI, 288.0}, {3, Kind::SI, 280.0},
        {5, Kind::SII, 276.0}, {51, Kind::SII, 275.0}, {53, Kind::SI, 277.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "guest " << c.guest << " at " << c.T << " K");
        const auto P = Hydrate(WithWater(c.guest), c.structure, 2, c.T);
        ASSERT_TRUE(P);
        const auto T = Hydrate(WithWater(c.guest), c.structure, 3, *P);
        ASSERT_TRUE(T);
        EXPECT_NEAR(*T, c.T, 0.05);
    }
}

// SRK vapour pressure: the pressure where the vapour and liquid roots have equal fugacity.
double SrkVapourPressure(EngineState& s, double T, double low, double high) {
    const int V = SlotOfKind(s.phases, PhaseKind::Vapor);
    const int L = SlotOfKind(s.phases, PhaseKind::Lhc);
    const double x[kMaxComp] = {1.0};
    auto gap = [&](double P) {
        double phiV[kMaxComp], phiL[kMaxComp], f[kMaxComp];
        SrkFugacity(s, T, P, x, V, phiV, f);
        SrkFugacity(s, T, P, x, L, phiL, f);
        return std::log(phiV[0] / phiL[0]);
    };
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (low + high);
        (gap(mid) > 0.0) == (gap(low) > 0.0) ? low = mid : high = mid;
    }
    return 0.5 * (low + high);
}

TEST_F(IncipientPoint, DewAndBubblePointsOfPropaneAreItsVapourPressure) {
    const std::vector<FeedComponent> propane = {{5, 1.0}};
    double P[2] = {};
    int k = 0;
    for (Kind incipient : {Kind::Lhc, Kind::Vapor}) {
        EngineArguments a;
        a.calcCode = 2;
        a.T = 300.0;
        a.P = 5.0;
        ASSERT_TRUE(engine.run(propane, {Kind::Vapor, Kind::Lhc}, a, static_cast<int>(incipient)));
        ASSERT_TRUE(a.status == 0 || a.status == 1) << "status " << a.status;
        P[k++] = a.P;
    }
    // Near 10 bar both roots exist, so the bracket holds one sign change.
    const double Psat = SrkVapourPressure(*engine.state, 300.0, 8.0, 12.0);
    EXPECT_NEAR(Psat, 10.1, 0.2);
    EXPECT_NEAR(P[0] / Psat, 1.0, 1e-4) << "dew";
    EXPECT_NEAR(P[1] / Psat, 1.0, 1e-4) << "bubble";
}

TEST_F(IncipientPoint, DewAndBubblePressuresBracketTheTwoPhaseRegion) {
    const std::vector<FeedComponent> feed = {{1, 0.5}, {5, 0.5}};
    const std::vector<Kind> fluids = {Kind::Vapor, Kind::Lhc};
    auto point = [&](Kind incipient) {
        EngineArguments a;
        a.calcCode = 2;
        a.T = 250.0;
        a.P = 20.0;
        EXPECT_TRUE(engine.run(feed, fluids, a, static_cast<int>(incipient)));
        EXPECT_TRUE(a.status == 0 || a.status == 1) << "status " << a.status;
        return a.P;
    };
    const double dew = point(Kind::Lhc);
    const double bubble = point(Kind::Vapor);
    ASSERT_LT(dew, bubble);

    auto presentPhases = [&](double P) {
        EngineArguments a;
        a.calcCode = 1;
        a.T = 250.0;
        a.P = P;
        EXPECT_TRUE(engine.run(feed, fluids, a));
        EXPECT_TRUE(a.status == 0 || a.status == 1) << "status " << a.status << " at " << P;
        return (a.phaseFrac[0] > 1e-8 ? 1 : 0) + (a.phaseFrac[1] > 1e-8 ? 1 : 0);
    };
    EXPECT_EQ(presentPhases(0.9 * dew), 1);
    EXPECT_EQ(presentPhases(0.5 * (dew + bubble)), 2);
    EXPECT_EQ(presentPhases(1.1 * bubble), 1);
}

}  // namespace

namespace {

// An aqueous slot with under 10 % water is not evaluated, only penalised; taken as a stable
// absent phase it let ice take the water and the glycol stay in the gas (11 mol% MEG in the
// vapour at 1.5 bar), reported as the sII point of propane with 30 wt% MEG at 270 K.
TEST_F(IncipientPoint, NoPointWhereTheGlycolWouldStayInTheGas) {
    EngineArguments a;
    a.calcCode = 2;
    a.T = 270.0;
    a.P = 5.0;
    const auto feed = GasOverWater({{5, 1.0}}, 58, 62.068, 30.0);
    ASSERT_TRUE(engine.run(feed, {Kind::Aqueous, Kind::Vapor, Kind::Lhc, Kind::Ice, Kind::SII}, a,
                           static_cast<int>(Kind::SII)));
    if (a.status != 0 && a.status != 1) return;   // no answer is sound here
    const int V = SlotOfKind(engine.state->phases, PhaseKind::Vapor);
    EXPECT_LT(a.phaseComp[V * 30 + 2], 1e-3) << "glycol in the gas at " << a.P << " bar";
}

}  // namespace
