/*
 * These tests check RunHeating directly and the exported C entry of libcalvor.so, which is loaded
 * at run time. The model tests cover four things: heat balance, the example's duration and its
 * inward-moving front, which way totalTime moves when one input changes, and the rejection of
 * unusable inputs. The entry tests call the 38-pointer signature with one argument vector. They
 * check the conversion to inches, zeros for rejected input, and that heating is the only exported
 * symbol.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "exported_symbols.h"
#include "heating_model.h"
#include "shared_library.h"

namespace {

using tavrel::calvor::HeatingInputs;
using tavrel::calvor::HeatingResult;
using tavrel::calvor::RunHeating;

// Structure II plug at 39 F warmed to 54 F, 100 W/m on an 8 in pipe, with the page's properties.
HeatingInputs Example() {
    HeatingInputs in;
    // 100 W/m divided by 4.1868 J/cal gives cal/(s m), and the division by 100 gives about 0.239
    // cal/(s cm).
    in.q = 100.0 / 4.1868 / 100.0;   // cal/(s cm)
    // An 8 in diameter gives a radius of 10.16 cm.
    in.R = 8.0 * 2.54 / 2.0;
    // 54 F is about 12.2 deg C and 39 F about 3.9 deg C. Ta is above 0, so the pores hold water,
    // not ice.
    in.Td = (54.0 - 32.0) * 5.0 / 9.0;
    in.Ta = (39.0 - 32.0) * 5.0 / 9.0;
    in.porosity = 0.5;
    in.rhoWater = 1.0;
    in.rhoIce = 0.917;
    in.rhoHydrate = 0.9576;
    in.kWater = 0.001314;
    in.kIce = 0.00557;
    in.cWater = 1.00495;
    in.cIce = 0.6;
    in.latentIce = 79.7;
    in.heatDissociation = 153.0;
    return in;
}

// The heat held by the final state above the plug at ambient temperature, from the temperature
// profile the run hands back: every cell dissociated, then its water warmed above Td.
double HeatTakenUp(const HeatingInputs& in, const HeatingResult& r) {
    // Cells are rebuilt as rings from the previous outer radius. Each ring's heat per cm3 is Hs +
    // Lv plus Cw times its excess over Td. This matches the enthalpy only for fully dissociated
    // cells, which the calling test checks with T >= Td.
    double heat = 0.0, inner = 0.0;
    for (int i = 0; i < r.cells; ++i) {
        const double outer = r.cellOuterRadius[i];
        const double volume = std::numbers::pi * (outer * outer - inner * inner);
        heat += volume * (r.sensible + r.latent + r.waterCapacity * (r.finalTemperature[i] - in.Td));
        inner = outer;
    }
    return heat;
}

TEST(HeatingModel, HeatInEqualsHeatTakenUpAndExceedsThePlugsOwnHeat) {
    HeatingInputs cold = Example();
    cold.Ta = -5.0;   // pore ice melts as well
    HeatingInputs slow = Example();
    slow.q = 0.6 / 4.1868 / 100.0;   // coarse grid
    // The example, the cold case and the slow case cover three paths. The cold case puts ice in
    // the pores, which changes Cs and adds ice latent heat to Lv. The slow case's tiny q makes the
    // step count exceed the work budget, so the grid coarsens below 200 cells.
    for (const HeatingInputs& in : {Example(), cold, slow}) {
        const HeatingResult r = RunHeating(in);
        ASSERT_TRUE(r.valid);
        const double heatIn = in.q * r.totalTime;
        // Heat in is q times the interpolated end time, which is slightly shorter than the last
        // full step, so the ratio is held only to 1e-3.
        EXPECT_NEAR(HeatTakenUp(in, r) / heatIn, 1.0, 1e-3);
        const double plugHeat = std::numbers::pi * in.R * in.R * (r.sensible + r.latent);
        EXPECT_GT(heatIn, plugHeat);
        // The water left behind holds part of the heat, but not most of it.
        EXPECT_LT(heatIn, 1.5 * plugHeat);
        for (double T : r.finalTemperature) EXPECT_GE(T, in.Td - 1e-9);
    }
}

// The 324 cm2 in the comment below is pi times 10.16 squared.
TEST(HeatingModel, ExampleTakesAboutADayAndTheFrontMovesInward) {
    const HeatingInputs in = Example();
    const HeatingResult r = RunHeating(in);
    ASSERT_TRUE(r.valid);
    // 324 cm2 of plug needing about 80 cal/cm3 at 0.24 cal/(s cm): some 30 hours.
    EXPECT_GT(r.totalTime / 3600.0, 25.0);
    EXPECT_LT(r.totalTime / 3600.0, 40.0);
    // The radius starts at the full pipe radius and must shrink at every tenth. The times must
    // rise and land on exact tenths of totalTime.
    double previousRadius = in.R, previousTime = 0.0;
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(r.times[k], r.totalTime * (k + 1) / 10.0, 1e-6 * r.totalTime);
        EXPECT_GT(r.times[k], previousTime);
        EXPECT_LT(r.radii[k], previousRadius);
        EXPECT_GE(r.radii[k], 0.0);
        previousRadius = r.radii[k];
        previousTime = r.times[k];
    }
    // While the plug warms nothing dissociates, so the first tenth leaves most of it.
    EXPECT_GT(r.radii[0], 0.8 * in.R);
    EXPECT_GT(r.maxWallTemperature, in.Td);
}

TEST(HeatingModel, TimeFollowsHeatSizeAndHydrateContent) {
    const double base = RunHeating(Example()).totalTime;
    // Each case changes one input of the example. The flag longer says whether totalTime must
    // exceed the example's or fall below it.
    struct Case {
        const char* name;
        std::function<void(HeatingInputs&)> change;
        bool longer;
    };
    const std::vector<Case> cases{
        {"more heat", [](HeatingInputs& in) { in.q *= 2.0; }, false},
        {"larger pipe", [](HeatingInputs& in) { in.R *= 1.5; }, true},
        {"more pore water", [](HeatingInputs& in) { in.porosity = 0.8; }, false},
        {"warmer dissociation", [](HeatingInputs& in) { in.Td += 10.0; }, true},
        {"structure I heat", [](HeatingInputs& in) { in.heatDissociation = 110.0; in.rhoHydrate = 0.917; }, false},
        {"pore ice", [](HeatingInputs& in) { in.Ta = -2.0; }, true},
    };
    for (const Case& c : cases) {
        HeatingInputs in = Example();
        c.change(in);
        const HeatingResult r = RunHeating(in);
        ASSERT_TRUE(r.valid) << c.name;
        if (c.longer)
            EXPECT_GT(r.totalTime, base) << c.name;
        else
            EXPECT_LT(r.totalTime, base) << c.name;
    }
}

// Each case except the last one fails RunHeating's input checks. A q of 1e-15 passes those checks,
// but the estimated steps times cells exceed 50 times the work budget, so the run is abandoned
// before stepping.
TEST(HeatingModel, UnusableInputsGiveNoResult) {
    const std::vector<std::pair<const char*, std::function<void(HeatingInputs&)>>> cases{
        {"no heat", [](HeatingInputs& in) { in.q = 0.0; }},
        {"negative radius", [](HeatingInputs& in) { in.R = -1.0; }},
        {"porosity 1", [](HeatingInputs& in) { in.porosity = 1.0; }},
        {"negative porosity", [](HeatingInputs& in) { in.porosity = -0.1; }},
        {"equal temperatures", [](HeatingInputs& in) { in.Td = in.Ta; }},
        {"NaN temperature", [](HeatingInputs& in) { in.Ta = std::nan(""); }},
        {"infinite heat", [](HeatingInputs& in) { in.q = INFINITY; }},
        {"no water conductivity", [](HeatingInputs& in) { in.kWater = 0.0; }},
        {"no heat of dissociation", [](HeatingInputs& in) { in.heatDissociation = 0.0; }},
        {"heat too small to finish", [](HeatingInputs& in) { in.q = 1e-15; }},
    };
    for (const auto& [name, change] : cases) {
        HeatingInputs in = Example();
        change(in);
        const HeatingResult r = RunHeating(in);
        EXPECT_FALSE(r.valid) << name;
        EXPECT_EQ(r.totalTime, 0.0) << name;
    }
}

using Entry = void(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*);

// Calls the real library as the page does: a[1..38], arrays for 6 and 7.
std::vector<double> CallLibrary(double heatWm, double diameterIn, double porosity) {
    // The vector a is indexed from 1 so that a[i] feeds argument i. Slots 6 and 7 stay unused
    // because w1 and w2 take those arguments. The outputs land in a[18] for total time, a[19] for
    // the maximum wall temperature, a[20..28] for the radii, a[29] for the cell count and
    // a[30..38] for the times.
    tavrel::SharedLibrary library;
    EXPECT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libcalvor.so")) << library.error();
    Entry* heating = library.symbol<Entry>("heating");
    EXPECT_NE(heating, nullptr);
    // An empty vector makes the callers' size assertion fail instead of calling through a null
    // pointer.
    if (!heating) return {};
    std::vector<double> a(39, 0.0), w1(202, 0.0), w2(202, 0.0);
    // The entry itself divides by 100, so this value is cal/(s m).
    a[1] = heatWm / 4.1868;
    a[2] = diameterIn * 2.54 / 2.0;
    a[3] = (54.0 - 32.0) * 5.0 / 9.0;
    a[4] = (39.0 - 32.0) * 5.0 / 9.0;
    a[5] = porosity;
    const double props[] = {1.0, 0.917, 0.9576, 0.001314, 0.00557, 1.00495, 0.6, 79.7, 153.0};
    // The properties fill a[8..16] in the entry's parameter order, from water density to heat of
    // dissociation.
    for (int i = 0; i < 9; ++i) a[8 + i] = props[i];
    heating(&a[1], &a[2], &a[3], &a[4], &a[5], w1.data(), w2.data(), &a[8], &a[9], &a[10], &a[11],
            &a[12], &a[13], &a[14], &a[15], &a[16], &a[17], &a[18], &a[19], &a[20], &a[21], &a[22],
            &a[23], &a[24], &a[25], &a[26], &a[27], &a[28], &a[29], &a[30], &a[31], &a[32], &a[33],
            &a[34], &a[35], &a[36], &a[37], &a[38]);
    return a;
}

TEST(HeatingEntry, TakesWattsPerMetreAsCaloriesPerMetreAndAnswersInInches) {
    const std::vector<double> a = CallLibrary(100.0, 8.0, 0.5);
    ASSERT_EQ(a.size(), 39u);
    // Matching the direct run on Example() shows that the entry's unit conversions reproduce
    // Example's centimetre inputs.
    EXPECT_NEAR(a[18], RunHeating(Example()).totalTime, 1e-6 * a[18]);
    // 4.0 in is the 10.16 cm radius, so the first radius must lie below the pipe radius.
    double previous = 4.0;   // inches
    for (int k = 0; k < 9; ++k) {
        EXPECT_LT(a[20 + k], previous);
        previous = a[20 + k];
        EXPECT_NEAR(a[30 + k], a[18] * (k + 1) / 10.0, 1e-6 * a[18]);
    }
}

TEST(HeatingEntry, UnusableInputGivesZeros) {
    // A porosity of 1 is rejected, so every time and radius slot must be zero.
    const std::vector<double> a = CallLibrary(100.0, 8.0, 1.0);
    ASSERT_EQ(a.size(), 39u);
    EXPECT_EQ(a[18], 0.0);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(a[20 + k], 0.0);
        EXPECT_EQ(a[30 + k], 0.0);
    }
}

TEST(HeatingEntry, ExportsOnlyHeating) {
    const auto exported = tavrel::testing::ExportedSymbols(std::string(TAVREL_BIN_DIR) + "/libcalvor.so");
    // When the symbol list cannot be produced, the test is skipped rather than failed.
    if (!exported) GTEST_SKIP() << "nm not available";
    EXPECT_EQ(*exported, (std::set<std::string>{"heating"}));
}

}  // namespace
