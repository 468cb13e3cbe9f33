// The core recovery page without windows: its checks, the saturation total and Normalise, the
// two windows' commands, the mixing models, the argument block and a real run of libcore.so.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "conductivity_models.h"
#include "core_recovery_page.h"
#include "recording_plug_host.h"
#include "temp_folder.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// A stand-in for the library's entry: records the block it was handed and answers with the
// flag and percentage the test sets.
struct FakeCore {
    static inline CoreArguments seen;
    static inline int calls = 0;
    static inline std::int16_t errToReturn = 0;
    static inline double pctToReturn = 0.0;
    static inline double tToReturn = 0.0, zToReturn = 0.0;

    static void Entry(const double* D, const double* L, const double* fs, const double* fw, const double* fg,
                      const double* fh, const double* kh, const double* ks, const double* ki,
                      const std::int32_t* ptype, double* P, const double* A, const double* B, const double* C,
                      const double* Dc, const double* E, double* z, const double* tr, const std::int32_t* hs,
                      const double* cps, const double* cpw, const double* cpg, const double* cph,
                      const double* rs, const double* rw, const double* rg, const double* rh, double* t,
                      double* pct, std::int16_t* err) {
        ++calls;
        seen = CoreArguments{*D, *L, *fs, *fw, *fg, *fh, *kh, *ks, *ki, *ptype, *P, *A, *B, *C, *Dc, *E, *z,
                             *tr, *hs, *cps, *cpw, *cpg, *cph, *rs, *rw, *rg, *rh, *t, *pct, *err};
        *pct = pctToReturn;
        *t = tToReturn;
        *z = zToReturn;
        if (errToReturn != 0) *err = errToReturn;
    }
    static void Reset() {
        seen = CoreArguments{};
        calls = 0;
        errToReturn = 0;
        pctToReturn = 0.0;
        tToReturn = zToReturn = 0.0;
    }
};

// Fault caught: a check missing, out of order, with a wrong text, or letting the model run.
TEST(CoreRecoveryPage, CalculateChecksInOrderWithTheirMessages) {
    struct Case {
        const char* box;   // a page box, or "hidden:<name>"
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Corediameter", "", "Please Enter a Valid Core Diameter"},
        {"Corediameter", "2cm", "Please Enter a Valid Core Diameter"},
        {"Corelength", "", "Please Enter a Valid Core Length"},
        {"Text6", "abc", "Please Enter a Valid Sand Fraction"},
        {"Text7", "", "Please Enter a Valid Water Fraction"},
        {"Text17", "0.3x", "Please Enter a Valid Hydrate Fraction"},
        {"Text6", "-0.4", "Please Enter a Valid Sand Fraction"},
        {"Text7", "-0.1", "Please Enter a Valid Water Fraction"},
        {"Text17", "-1", "Please Enter a Valid Hydrate Fraction"},
        {"Text18", "gas", kGasFractionMessage},
        {"Text18", "0.5abc", kGasFractionMessage},
        {"Text18", "-0.1", kGasFractionMessage},
        // The total box still reads 1: the sum is taken from the three boxes.
        {"Text18", "0.26", "Sum of Volume Fractions Must Sum to 1"},
        {"Text7", "0.59", "Sum of Volume Fractions Must Sum to 1"},
        {"hidden:C", "x", "Please Enter a Valid Temperature Profile as a Function of Depth"},
        {"hidden:E", "", "Please Enter a Valid Temperature Profile as a Function of Depth"},
        {"Depth", "0", "Please Enter a Valid Core Recovery Depth"},
        {"Depth", "370m", "Please Enter a Valid Core Recovery Depth"},
        {"runtimecore", "-5", "Please Enter a Valid Core Recovery Time"},
        {"runtimecore", "", "Please Enter a Valid Core Recovery Time"},
        {"Sedimentconduct", "-", "Please enter a Value for the Sediment Thermal Conductivity"},
        {"Hydrateconduct", "0", "Please enter a Value for the Hydrate Thermal Conductivity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
        CoreRecoveryState state;
        state.page.Text8 = "12.5";
        const std::string_view box = c.box;
        std::string* target = box.starts_with("hidden:") ? state.hidden.Box(box.substr(7)) : state.page.Box(box);
        *target = std::string(c.text);
        FakeCore::Reset();
        CoreLibraryBinding library(&FakeCore::Entry);
        RecordingPlugHost host;
        EXPECT_FALSE(CoreCalculate(state, library, host, "/nonexistent"));
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        if (!box.starts_with("hidden:")) {
            const bool sum = std::string_view(c.message) == "Sum of Volume Fractions Must Sum to 1";
            EXPECT_EQ(host.focused, std::vector<std::string>{sum ? "Text19" : c.box});
        }
        EXPECT_EQ(FakeCore::calls, 0);
        EXPECT_EQ(state.page.Text8, "");   // no earlier result beside refused inputs
    }

    // A sum within the tolerance of 1 is a sum of 1.
    CoreRecoveryState state;
    state.page.Text7 = "0.6000005";
    RecordingPlugHost host;
    EXPECT_TRUE(CheckCoreInputs(state, host).has_value());
    EXPECT_TRUE(host.messages.empty());
}

// Fault caught: a unit not converted (cm, min, saturations of the pores), hidden boxes read
// in the wrong slots (the densities sit one box lower than in the window), the pressure mode
// rounded the wrong way, the structure lost.
TEST(CoreRecoveryPage, ArgumentBlockCarriesConvertedValuesInItsOrder) {
    CoreRecoveryState state;
    state.page.Corediameter = std::string("5");
    state.page.Corelength = "80";
    state.page.Text6 = "0.5";
    state.page.Text7 = "0.5";
    state.page.Text18 = "0.2";
    state.page.Text17 = "0.3";
    state.page.Depth = "800";
    state.page.runtimecore = "2.5";
    state.page.Hydrateconduct = "1.25";
    state.page.Sedimentconduct = "2.5";
    state.hidden.T = "3.75";
    state.hidden.PRESSURE = "6.5";
    state.hidden.A = "1e-9";
    state.hidden.B = "2e-7";
    state.hidden.C = "3e-5";
    state.hidden.D = "-0.03";
    state.hidden.E = std::string("9");
    state.hidden.Text1 = "700";
    state.hidden.Text5 = "2650";
    state.hidden.Text9 = "1030";
    state.hidden.Text10 = "30";
    state.hidden.Text11 = "930";
    SelectStructure(state, true);
    EXPECT_EQ(state.hidden.Text11, "957.6");
    FakeCore::Reset();
    FakeCore::pctToReturn = 42.125;
    CoreLibraryBinding library(&FakeCore::Entry);
    RecordingPlugHost host;
    testing::TempFolder data;
    ASSERT_TRUE(CoreCalculate(state, library, host, data.path()));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.page.Text8, "42.125");

    const CoreArguments& a = FakeCore::seen;
    EXPECT_DOUBLE_EQ(a.D, 0.05);
    EXPECT_DOUBLE_EQ(a.L, 0.8);
    EXPECT_DOUBLE_EQ(a.fs, 0.5);
    EXPECT_DOUBLE_EQ(a.fw, 0.25);
    EXPECT_DOUBLE_EQ(a.fg, 0.1);
    EXPECT_DOUBLE_EQ(a.fh, 0.15);
    EXPECT_EQ(a.kh, 1.25);
    EXPECT_EQ(a.ks, 2.5);
    EXPECT_EQ(a.ki, 3.75);
    EXPECT_EQ(a.ptype, 3);
    EXPECT_EQ(a.P, 6.5);
    EXPECT_EQ(a.A, 1e-9);
    EXPECT_EQ(a.B, 2e-7);
    EXPECT_EQ(a.C, 3e-5);
    EXPECT_EQ(a.Dc, -0.03);
    EXPECT_EQ(a.E, 9.0);
    EXPECT_EQ(a.z, 800.0);
    EXPECT_EQ(a.tr, 150.0);
    EXPECT_EQ(a.hs, 2);
    EXPECT_EQ(a.cps, 700.0);
    EXPECT_EQ(a.cpw, 4200.0);
    EXPECT_EQ(a.cpg, 2518.0);
    EXPECT_EQ(a.cph, 2500.0);
    EXPECT_EQ(a.rs, 2650.0);
    EXPECT_EQ(a.rw, 1030.0);
    EXPECT_EQ(a.rg, 30.0);
    EXPECT_EQ(a.rh, 957.6);
    EXPECT_EQ(a.t, 0.0);
    EXPECT_EQ(a.err, 0);

    // The mode is rounded to the nearest integer, halves to even.
    const std::pair<const char*, int> modes[] = {{"1", 1}, {"2", 2}, {"2.5", 2}, {"1.5", 2}, {"0.4", 0}};
    for (const auto& [text, mode] : modes) {
        SCOPED_TRACE(text);
        state.hidden.PRESSTYPE = text;
        ASSERT_TRUE(CoreCalculate(state, library, host, data.path()));
        EXPECT_EQ(FakeCore::seen.ptype, mode);
    }
}

// Fault caught: a model flag shown as a result, every flag shown as the stability message so
// a file, input or time problem is misread as physics, an earlier result left beside a failed
// run, an open core's recovery reached lost as a fault.
TEST(CoreRecoveryPage, ModelFlagsGiveTheirOwnMessagesAndNeverAnEarlierResult) {
    struct Case {
        std::int16_t err;
        std::string message;   // "" for none
        const char* text8;
    };
    const Case cases[] = {
        {1, kOutsideStabilityMessage, ""},
        {2, kHistoryNotWrittenCoreMessage, ""},
        {3, kUnusableInputMessage, ""},
        {4, kRunStoppedMessage, ""},
        // t carries the longest recovery time the inputs allow: 435600 s = 7260 min.
        {6, "The Recovery Time Is Too Long for the Model: These Inputs Allow at Most 7260 mins", ""},
        {5,
         "The Hydrate Left Its Stability Zone at a Depth of 254.8 m, Where the Equilibrium Temperature Fell to "
         "the Starting Temperature; the Percent Dissociation Is the Value Reached There",
         "55"},
        {-1, "", ""},   // stopped by the user
    };
    testing::TempFolder data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        CoreRecoveryState state;
        state.page.Text8 = std::string("7");
        FakeCore::Reset();
        FakeCore::errToReturn = c.err;
        FakeCore::pctToReturn = 55.0;
        FakeCore::tToReturn = 435600.0;
        FakeCore::zToReturn = 254.8123;
        CoreLibraryBinding library(&FakeCore::Entry);
        RecordingPlugHost host;
        EXPECT_EQ(CoreCalculate(state, library, host, data.path()), c.err == 5);
        EXPECT_EQ(host.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(state.page.Text8, c.text8);
        EXPECT_EQ(host.busyDepth, 0);
        EXPECT_EQ(host.busyCalls, 2);
    }
}

// Fault caught: a total not kept by the change handlers, an invalid saturation accepted, a
// Normalise that divides by a total read again after the first rewrite.
TEST(CoreRecoveryPage, SaturationTotalAndNormalise) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;   // "" when accepted
        const char* total;
    };
    const Case cases[] = {
        {"Text7", "0.5", "", "0.9"},
        {"Text18", "0.25", "", "1.15"},
        {"Text17", "0", "", "0.7"},
        {"Text7", "-0.1", "Please Enter a Valid Water Saturation", "1"},
        {"Text17", "", "Please Enter a Valid Hydrate Saturation", "1"},
        {"Text18", "0.1x", "Please Enter a Valid Gas Saturation", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = '" + c.text + "'");
        CoreRecoveryState state;
        RecordingPlugHost host;
        WriteSaturation(state, c.box, c.text, host);
        EXPECT_EQ(host.messages, c.message[0] ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(state.page.Text19, c.total);
    }

    CoreRecoveryState state;
    RecordingPlugHost host;
    WriteSaturation(state, "Text7", "0.8", host);
    WriteSaturation(state, "Text17", "0.6", host);
    WriteSaturation(state, "Text18", "0.6", host);
    ASSERT_EQ(state.page.Text19, "2");
    Normalise(state, host);
    EXPECT_EQ(state.page.Text7, "0.4");
    EXPECT_EQ(state.page.Text17, "0.3");
    EXPECT_EQ(state.page.Text18, "0.3");
    EXPECT_EQ(state.page.Text19, "1");
    EXPECT_TRUE(host.messages.empty());

    // Normalise's own thirds add up to 0.999999999999999 once written as texts: a sum of 1.
    for (const char* box : {"Text7", "Text17", "Text18"}) WriteSaturation(state, box, "1", host);
    Normalise(state, host);
    EXPECT_EQ(state.page.Text7, "0.333333333333333");
    EXPECT_EQ(state.page.Text19, "0.999999999999999");
    FakeCore::Reset();
    CoreLibraryBinding library(&FakeCore::Entry);
    testing::TempFolder data;
    EXPECT_TRUE(CoreCalculate(state, library, host, data.path()));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(FakeCore::calls, 1);

    // Typing on the way to a number says nothing; the total follows whenever the three boxes
    // read as numbers, and Calculate takes the sum of the boxes, not a total left behind.
    CoreRecoveryState typing;
    RecordingPlugHost quietTyping;
    const std::pair<const char*, const char*> keystrokes[] = {
        {"", "1"}, {".", "1"}, {"-", "1"}, {"0.", "0.9"}, {"0.5abc", "0.9"}, {"0.2", "1.1"},
    };
    for (const auto& [text, total] : keystrokes) {
        SCOPED_TRACE(text);
        typing.page.Text18 = text;
        SaturationTyped(typing);
        EXPECT_EQ(typing.page.Text19, total);
    }
    EXPECT_TRUE(quietTyping.messages.empty());

    for (const char* total : {"0", "", "-1", "x"}) {
        SCOPED_TRACE(total);
        RecordingPlugHost quiet;
        state.page.Text19 = total;
        state.page.Text7 = "0.5";
        Normalise(state, quiet);
        EXPECT_EQ(quiet.messages, std::vector<std::string>{"Please Enter Volume Fractions"});
        EXPECT_EQ(state.page.Text7, "0.5");
    }
}

// Values worked by hand for the start values (phi 0.4, Sw 0.6, Sg 0.1, Sh 0.3; k of sand,
// water, methane, hydrate 6.5, 0.57, 0.034, 0.7; volume fractions 0.6, 0.24, 0.04, 0.12):
//   Arithmetic: 0.6*6.5 + 0.24*0.57 + 0.04*0.034 + 0.12*0.7 = 3.9 + 0.1368 + 0.00136 + 0.084
//               = 4.12216
//   Woodside Messmer: a = 0.37, c1 = 0.63, c3 = 0.6/0.63 = 0.952381, c2 = 0.047619;
//               0.37*0.7 + 0.63*6.5*0.7/(0.047619*6.5 + 0.952381*0.7) = 0.259 + 2.8665/0.976190
//               = 3.195415
//   Maxwell: kf = (0.1368 + 0.00136 + 0.084)/0.4 = 0.5554;
//               0.5554*(0.8*0.5554 + 2.2*6.5)/(2.6*0.5554 + 0.4*6.5) = 0.5554*14.74432/4.04404
//               = 2.024954
//   Moridis: 6.5 + (3.1 - 6.5)(sqrt(0.048) + sqrt(0.096)) = 6.5 - 3.4*0.528929 = 4.701646
// Fault caught: a model with a wrong weight, a decimal logarithm, a swapped conductivity.
TEST(CoreRecoveryPage, MixingModelsAgainstHandValues) {
    const MixInputs m{0.6, 0.24, 0.04, 0.12, 6.5, 0.57, 0.034, 0.7, 0.4};
    const std::pair<const char*, double> cases[] = {
        {"Arithmetic", 4.12216},
        {"Harmonic", 1.0 / (0.6 / 6.5 + 0.24 / 0.57 + 0.04 / 0.034 + 0.12 / 0.7)},
        {"Woodside Messmer", 3.195415},
        {"Maxwell", 2.024954},
        {"Moridis", 4.701646},
        // kf (ks/kf)^n with n = 0.28 + 0.757*0.91629073 - 0.057*2.45986888 = 0.83341956
        {"Krupiczka", 0.5554 * std::pow(6.5 / 0.5554, 0.83341956)},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const auto model = FindMixingModel(name);
        ASSERT_TRUE(model.has_value());
        EXPECT_NEAR((*model)(m), value, 2e-6);
    }
    EXPECT_FALSE(FindMixingModel("arithmetic").has_value());
    EXPECT_FALSE(FindMixingModel("").has_value());
}

// Fault caught: Run Model not filling the page, the ice conductivity or the hidden
// properties (densities one box lower), a missing model name stopping the copy, a model that
// cannot be evaluated writing Inf or NaN into the boxes.
TEST(CoreRecoveryPage, RunModelFillsThePageAndTheHiddenBoxes) {
    CoreRecoveryState state;
    ShowConductivityForm(state);
    state.form1.Menu1 = "Arithmetic";
    state.form1.Text12 = "930";
    state.form1.Text10 = "1020";
    RecordingPlugHost host;
    ASSERT_TRUE(ConductivityRunModel(state, host));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(state.form1.Check2);
    EXPECT_FALSE(state.form1.enterEnabled);
    EXPECT_EQ(state.page.Hydrateconduct, "4.12216");
    EXPECT_EQ(state.page.Sedimentconduct, "4.19056");    // the hydrate counted as water
    EXPECT_EQ(state.hidden.T, "4.84936");                // water and hydrate as ice of 2.4
    EXPECT_EQ(state.hidden.Text9, "1020");
    EXPECT_EQ(state.hidden.Text11, "930");
    EXPECT_TRUE(state.form1.visible);

    // No model name: the message, then the copy of the window's "-" and T = 0; Calculate then
    // stops at the sediment conductivity.
    CoreRecoveryState empty;
    ASSERT_TRUE(ConductivityRunModel(empty, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please Select a Thermal Conductivity Model"});
    EXPECT_EQ(empty.page.Sedimentconduct, "-");
    EXPECT_EQ(empty.hidden.T, "0");
    host.messages.clear();
    EXPECT_FALSE(CheckCoreInputs(empty, host).has_value());
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please enter a Value for the Sediment Thermal Conductivity"});

    // A porosity of 0 takes the logarithm of 0.
    CoreRecoveryState zero;
    zero.page.Text6 = std::string("0");
    zero.form1.Menu1 = "Krupiczka";
    host.messages.clear();
    EXPECT_FALSE(ConductivityRunModel(zero, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{kModelNotEvaluatedMessage});
    EXPECT_EQ(zero.page.Hydrateconduct, "0.2");
    EXPECT_EQ(zero.hidden.T, "4.5");

    // Property checks in order; the first failure ends the handler.
    CoreRecoveryState bad;
    bad.form1.Menu1 = "Harmonic";
    bad.form1.Text10 = std::string("0");
    bad.form1.Text16 = std::string("x");
    host.messages.clear();
    EXPECT_FALSE(ConductivityRunModel(bad, host));
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Please Enter a Valid Density for Water (Default is 1000 kg/m3)"});
    EXPECT_EQ(bad.hidden.T, "4.5");
}

// Fault caught: value mode not checking its boxes, Enter leaving the window open or touching
// the ice conductivity, Form2 modes not reaching the hidden boxes.
TEST(CoreRecoveryPage, WindowsEnterRoundTripToTheHiddenBoxes) {
    CoreRecoveryState state;
    RecordingPlugHost host;
    ShowConductivityForm(state);
    ConductivitySpecifyClicked(state, true);
    EXPECT_EQ(state.form1.Sedimentconduct, "");
    EXPECT_TRUE(state.form1.propertiesLocked);
    EXPECT_FALSE(ConductivityEnter(state, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please enter a Value for the Sediment Thermal Conductivity"});
    EXPECT_TRUE(state.form1.visible);
    state.form1.Sedimentconduct = "1.5";
    state.form1.Hydrateconduct = "0.9";
    ASSERT_TRUE(ConductivityEnter(state, host));
    EXPECT_FALSE(state.form1.visible);
    EXPECT_EQ(state.page.Sedimentconduct, "1.5");
    EXPECT_EQ(state.page.Hydrateconduct, "0.9");
    EXPECT_EQ(state.hidden.Text5, "2650");
    EXPECT_EQ(state.hidden.T, "4.5");
    // Clearing the one mode selects the other.
    ConductivitySpecifyClicked(state, false);
    EXPECT_TRUE(state.form1.Check2);
    EXPECT_EQ(state.form1.Hydrateconduct, "-");

    state.hidden.D = "-0.025";
    ShowProfileForm(state);
    EXPECT_EQ(state.form2.D, "-0.025");
    ProfileCheck1Clicked(state, true);
    EXPECT_EQ(state.form2.Text9, "");
    EXPECT_TRUE(state.form2.text9Locked);
    EXPECT_TRUE(state.form2.Check1);
    ASSERT_TRUE(ProfileEnter(state, host));
    EXPECT_EQ(state.hidden.PRESSTYPE, "1");
    EXPECT_EQ(state.hidden.PRESSURE, "0");
    EXPECT_FALSE(state.form2.visible);

    ShowProfileForm(state);
    ProfileCheck4Clicked(state, true);
    EXPECT_FALSE(state.form2.Check1);
    ProfileText9Typed(state, "0");
    EXPECT_FALSE(state.form2.Check4);
    host.messages.clear();
    EXPECT_FALSE(ProfileEnter(state, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please Enter a Valid Core Pressure"});
    ProfileText9Typed(state, "5.25");
    state.form2.E = "10x";
    host.messages.clear();
    EXPECT_FALSE(ProfileEnter(state, host));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Please Enter a Valid Temperature Profile as a Function of Depth"});
    state.form2.E = "10";
    ASSERT_TRUE(ProfileEnter(state, host));
    EXPECT_EQ(state.hidden.PRESSTYPE, "3");
    EXPECT_EQ(state.hidden.PRESSURE, "5.25");
    EXPECT_EQ(state.hidden.E, "10");

    // Defaults put every window back to the constant-pressure case it shows.
    state.page.Text8 = "33";
    CoreRecoveryDefaults(state);
    EXPECT_EQ(state.hidden.PRESSTYPE, "3");
    EXPECT_EQ(state.hidden.PRESSURE, "3.7");
    EXPECT_EQ(state.hidden.Text9, state.form1.Text10);
    EXPECT_EQ(state.page.Text8, "");   // a "0" would read as the result of the defaults
    EXPECT_EQ(state.form2.Text9, "3.7");
    EXPECT_EQ(state.form1.Hydrateconduct, "0.2");
}

std::string CurrentFolder() { return std::filesystem::current_path().string(); }

// Fault caught: CORE.dat written into the folder the program was started in, the working
// folder not restored, a result outside 0..100, the wrong library path accepted.
TEST(CoreRecoveryPage, RealLibraryRunsAShortRecoveryInTheDataFolder) {
    testing::TempFolder work, data;
    const std::string before = CurrentFolder();
    std::filesystem::current_path(work.path());
    const std::string dataFolder = data.path() + "/user/tavrel";

    CoreRecoveryState state;
    CoreRecoveryDefaults(state);
    state.page.Text8.clear();
    state.page.runtimecore = std::string("1");
    CoreLibraryBinding library(std::string(TAVREL_BIN_DIR) + "/" + kCoreLibraryFileName);
    RecordingPlugHost host;
    const bool ok = CoreCalculate(state, library, host, dataFolder);
    const std::string during = CurrentFolder();
    std::filesystem::current_path(before);

    ASSERT_TRUE(ok) << (host.messages.empty() ? "" : host.messages.front());
    EXPECT_TRUE(host.messages.empty());
    const double pct = std::stod(state.page.Text8);
    EXPECT_GT(pct, 0.0);
    EXPECT_LT(pct, 100.0);
    EXPECT_EQ(during, std::filesystem::path(work.path()).string());
    EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder + "/CORE.dat"));
    EXPECT_FALSE(std::filesystem::exists(work.path() + "/CORE.dat"));

    // The open core of the default page: the hydrostatic pressure falls as the core rises
    // and near 255 m the equilibrium temperature reaches the starting 0.6 deg C. The page
    // shows the recovery reached there and says where and why it ended.
    state.page.runtimecore = std::string("60");
    state.hidden.PRESSTYPE = std::string("2");
    host.messages.clear();
    EXPECT_TRUE(CoreCalculate(state, library, host, dataFolder));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].starts_with("The Hydrate Left Its Stability Zone at a Depth of 25")) << host.messages[0];
    const double reached = std::stod(state.page.Text8);
    EXPECT_GT(reached, 0.0);
    EXPECT_LT(reached, 100.0);
    state.hidden.PRESSTYPE = std::string("3");

    // A warm start (20 deg C at every depth) lies outside the stability zone.
    state.hidden.E = "20";
    state.hidden.D = std::string("0");
    host.messages.clear();
    EXPECT_FALSE(CoreCalculate(state, library, host, dataFolder));
    EXPECT_EQ(host.messages, std::vector<std::string>{kOutsideStabilityMessage});
}

// Fault caught: a missing library or entry crashing the handler or passing silently.
TEST(CoreRecoveryPage, MissingLibraryOrEntryIsReported) {
    testing::TempFolder data;
    const std::pair<std::string, std::string> cases[] = {
        {data.path() + "/" + kCoreLibraryFileName, "Cannot find libcore.so file."},
        {"libcore.so", "Cannot find libcore.so file."},   // never searched for: not absolute
        {std::string(TAVREL_BIN_DIR) + "/libDravicel.so", "The entry core cannot be found in libcore.so."},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        CoreRecoveryState state;
        CoreLibraryBinding library(path);
        RecordingPlugHost host;
        EXPECT_FALSE(CoreCalculate(state, library, host, data.path()));
        EXPECT_EQ(host.messages, std::vector<std::string>{message});
        EXPECT_EQ(host.busyCalls, 0);
    }
}

}  // namespace
}  // namespace tavrel::plugtool
