#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exported_symbols.h"
#include "one_sided_model.h"
#include "shared_library.h"

namespace {

using tavrel::morlick::OneSidedInputs;
using tavrel::morlick::OneSidedResult;
using tavrel::morlick::RunOneSided;

// The page's start values (40 F / 37.2 F, sII, 200 psia, 0.01 mD, spacing 0.08) with an 8 in
// pipe, 400 / 100 psia and a 10 ft plug.
OneSidedInputs Plug() {
    OneSidedInputs in;
    in.Tu = (40.0 - 32.0) * 5.0 / 9.0;
    in.Td = (37.2 - 32.0) * 5.0 / 9.0;
    in.Pu = 400.0;
    in.Pd = 100.0;
    in.Peq = 200.0;
    in.radius_in = 4.0;
    in.h = 0.0;
    in.permeability_darcy = 0.01 * 0.001;
    in.porosity = 0.5;
    in.length_ft = 10.0;
    in.heatDissociation = 153.0;
    in.rhoHydrate = 0.9576;
    in.spacing = 0.08;
    return in;
}

// The annulus opened by heat alone, with the whole surface at the downstream pressure: a
// water film of width w between wall and plug, L dw/dt = dT / (1/h + w/k), so the width S is
// reached after L (S^2 / (2 k) + S / h) / dT, dT the surroundings' temperature less the
// equilibrium temperature at Pd (Clausius-Clapeyron from Peq at Td, 120 g of hydrate per mole).
double HeatLimitedHours(const OneSidedInputs& in) {
    const double B = in.heatDissociation * 120.0 / 1.987204;
    const double Teq = 1.0 / (1.0 / (in.Td + 273.15) - std::log(in.Pd / in.Peq) / B) - 273.15;
    const double S = in.spacing * in.radius_in * 2.54;
    const double L = (1.0 - in.porosity) * in.rhoHydrate * in.heatDissociation;
    const double h = in.h > 0.0 ? in.h : 1.355;
    return L * (S * S / (2.0 * 0.001314) + S / h) / (in.Tu - Teq) / 3600.0;
}

// Fault caught: a wrong film law, unit slip or equilibrium shift. A very permeable plug lets
// its gas go at once, so only heat limits the opening.
TEST(OneSidedModel, PermeablePlugOpensAtTheHeatLimitedTime) {
    for (double h : {0.0, 2e-4}) {
        OneSidedInputs in = Plug();
        in.h = h;
        in.permeability_darcy = 100.0;
        const OneSidedResult r = RunOneSided(in);
        ASSERT_TRUE(r.valid);
        EXPECT_NEAR(r.restart_h / HeatLimitedHours(in), 1.0, 0.02) << h;
        EXPECT_NEAR(r.heatLimited_h / HeatLimitedHours(in), 1.0, 1e-9) << h;
    }
}

TEST(OneSidedModel, DefaultCaseTakesHoursAndNeverBeatsTheHeatLimit) {
    const OneSidedResult r = RunOneSided(Plug());
    ASSERT_TRUE(r.valid);
    EXPECT_GT(r.restart_h, 0.5);
    EXPECT_LT(r.restart_h, 48.0);
    EXPECT_GE(r.restart_h, r.heatLimited_h);
}

TEST(OneSidedModel, TrendsFollowHeatGasAndLength) {
    const double base = RunOneSided(Plug()).restart_h;
    struct Case {
        const char* name;
        std::function<void(OneSidedInputs&)> change;
        bool slower;
    };
    const std::vector<Case> cases{
        {"warmer surroundings", [](OneSidedInputs& in) { in.Tu += 2.0; }, false},
        {"insulated pipe", [](OneSidedInputs& in) { in.h = 2e-4; }, true},
        {"higher porosity", [](OneSidedInputs& in) { in.porosity = 0.7; }, false},
        {"lower downstream pressure", [](OneSidedInputs& in) { in.Pd = 50.0; }, false},
        {"longer plug", [](OneSidedInputs& in) { in.length_ft = 40.0; }, true},
        {"lower permeability", [](OneSidedInputs& in) { in.permeability_darcy *= 0.1; }, true},
        {"wider annulus wanted", [](OneSidedInputs& in) { in.spacing = 0.16; }, true},
    };
    for (const Case& c : cases) {
        OneSidedInputs in = Plug();
        c.change(in);
        const OneSidedResult r = RunOneSided(in);
        ASSERT_TRUE(r.valid) << c.name;
        if (c.slower)
            EXPECT_GT(r.restart_h, base) << c.name;
        else
            EXPECT_LT(r.restart_h, base) << c.name;
    }
    // More heat transfer through insulation is faster too.
    OneSidedInputs thin = Plug(), thick = Plug();
    thin.h = 4e-4;
    thick.h = 1e-4;
    EXPECT_LT(RunOneSided(thin).restart_h, RunOneSided(thick).restart_h);
}

// Fault caught: inputs the model cannot stand for giving a time anyway (or looping).
TEST(OneSidedModel, UnusableInputsGiveNoResult) {
    const std::vector<std::pair<const char*, std::function<void(OneSidedInputs&)>>> cases{
        {"no hydrate (porosity 1)", [](OneSidedInputs& in) { in.porosity = 1.0; }},
        {"negative permeability", [](OneSidedInputs& in) { in.permeability_darcy = -1e-5; }},
        {"zero permeability", [](OneSidedInputs& in) { in.permeability_darcy = 0.0; }},
        {"surroundings not warmer", [](OneSidedInputs& in) { in.Tu = in.Td; }},
        {"upstream below downstream", [](OneSidedInputs& in) { in.Pu = 50.0; }},
        {"annulus of the whole radius", [](OneSidedInputs& in) { in.spacing = 1.0; }},
        {"no pipe", [](OneSidedInputs& in) { in.radius_in = 0.0; }},
        {"negative coefficient", [](OneSidedInputs& in) { in.h = -1.0; }},
        {"NaN temperature", [](OneSidedInputs& in) { in.Tu = std::nan(""); }},
    };
    for (const auto& [name, change] : cases) {
        OneSidedInputs in = Plug();
        change(in);
        const OneSidedResult r = RunOneSided(in);
        EXPECT_FALSE(r.valid) << name;
        EXPECT_EQ(r.restart_h, 0.0) << name;
    }
    OneSidedInputs solid = Plug();
    solid.porosity = 0.0;
    EXPECT_TRUE(RunOneSided(solid).valid);
}

using Entry = void(double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,
                   double*, double*, double*, double*);

double CallLibrary(OneSidedInputs in) {
    tavrel::SharedLibrary library;
    EXPECT_TRUE(library.open(std::string(TAVREL_BIN_DIR) + "/libmorlick.so")) << library.error();
    Entry* entry = library.symbol<Entry>("mainoneside");
    EXPECT_NE(entry, nullptr);
    if (!entry) return -1.0;
    double out = -1.0;
    entry(&in.Tu, &in.Td, &in.Pu, &in.Pd, &in.Peq, &in.radius_in, &in.h, &in.permeability_darcy, &in.porosity,
          &in.length_ft, &in.heatDissociation, &in.rhoHydrate, &in.spacing, &out);
    return out;
}

TEST(OneSidedEntry, AnswersInHoursInTheArgumentOrder) {
    EXPECT_DOUBLE_EQ(CallLibrary(Plug()), RunOneSided(Plug()).restart_h);
    OneSidedInputs bad = Plug();
    bad.porosity = 1.0;
    EXPECT_EQ(CallLibrary(bad), 0.0);
}

TEST(OneSidedEntry, ExportsOnlyMainoneside) {
    const auto exported = tavrel::testing::ExportedSymbols(std::string(TAVREL_BIN_DIR) + "/libmorlick.so");
    if (!exported) GTEST_SKIP() << "nm not available";
    EXPECT_EQ(*exported, (std::set<std::string>{"mainoneside"}));
}

}  // namespace
