// The one-sided depressurization page without windows: its checks in order, the values handed
// to the model, the result texts, and the page over the real libmorlick.so.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "one_sided_page.h"
#include "plug_shell.h"
#include "recording_plug_host.h"

namespace tavrel::plugtool {
namespace {

using testkit::RecordingPlugHost;

// The start values with an 8 in pipe, 400 / 100 psia and a 10 ft plug typed in.
OneSidedPage Filled() {
    // The two temperatures, the porosity, the heat transfer coefficient, the equilibrium pressure,
    // the permeability and the annulus spacing keep their defaults.
    OneSidedPage p;
    p.radius1sdText = "8";
    p.Pupstream1sdText = "400";
    p.Pdownstream1sdText = "100";
    p.Pluglength1sdText = "10";
    return p;
}

// The library entry takes thirteen input pointers and writes the restart time in hours to the
// fourteenth.
struct FakeOneSided {
    static inline std::vector<double> seen;
    static inline double hours = 12.345;
    static void Entry(double* a1, double* a2, double* a3, double* a4, double* a5, double* a6, double* a7, double* a8,
                      double* a9, double* a10, double* a11, double* a12, double* a13, double* a14) {
        // The leading zero makes seen[k] match argument k and args->a[k].
        seen = {0, *a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10, *a11, *a12, *a13};
        *a14 = hours;
    }
};

// Each call loads a fresh binding for the library in the build directory.
OneSidedLibraryBinding RealLibrary() {
    return OneSidedLibraryBinding(std::string(TAVREL_BIN_DIR) + "/" + kOneSidedLibraryFileName);
}

// Fault caught: a check missing, out of order, at the wrong bound, with a wrong text or the
// focus left elsewhere; the accepted edge values refused.
TEST(OneSidedPage, ChecksInOrderWithTheirMessagesAndFocus) {
    // A case may set several boxes. The expected focus is the box the user is sent to. It need not
    // be the box that changed, as the downstream 45 case shows.
    struct Case {
        std::vector<std::pair<const char*, const char*>> boxes;
        const char* message;   // "" when the inputs pass
        const char* focus;
    };
    // Inclusive edges are accepted: porosity 0 and 1, plug length 5000, heat transfer coefficient
    // 0, upstream pressure equal to downstream, and downstream pressure equal to the 200 psia
    // equilibrium default. A negative permeability passes the page; the model refuses it later.
    const Case cases[] = {
        {{{"Tupstream1sdText", ""}}, "Please Enter an Upstream Temperature", "Tupstream1sdText"},
        {{{"Tupstream1sdText", "40F"}}, "Please Enter an Upstream Temperature", "Tupstream1sdText"},
        {{{"Tupstream1sdText", "32"}}, "Upstream Temperature Must be Greater than 32F", "Tupstream1sdText"},
        {{{"Tdownstream1sdText", ""}}, "Please Enter a Downstream Temperature", "Tdownstream1sdText"},
        {{{"Porosity1sdText", ""}}, "Please Enter a Value for the Plug Porosity", "Porosity1sdText"},
        {{{"Porosity1sdText", "1.01"}}, "Please Enter a Porosity Between 0 and 1", "Porosity1sdText"},
        {{{"Porosity1sdText", "-0.1"}}, "Please Enter a Porosity Between 0 and 1", "Porosity1sdText"},
        {{{"Porosity1sdText", "0"}}, "", ""},
        {{{"Porosity1sdText", "1"}}, "", ""},
        {{{"radius1sdText", "0"}}, "Please Enter a Value for the Pipe Diameter", "radius1sdText"},
        {{{"radius1sdText", "8in"}}, "Please Enter a Value for the Pipe Diameter", "radius1sdText"},
        {{{"heattransfercoeff1sdText", "-1"}}, "Please Enter a Value for the Heat Transfer Coefficient",
         "heattransfercoeff1sdText"},
        {{{"heattransfercoeff1sdText", "--"}}, "Please Enter a Value for the Heat Transfer Coefficient",
         "heattransfercoeff1sdText"},
        {{{"heattransfercoeff1sdText", "0"}}, "", ""},
        {{{"Pupstream1sdText", ""}}, "Please Enter a Value for the Upstream Pressure", "Pupstream1sdText"},
        {{{"Pdownstream1sdText", "0"}}, "Please Enter a Value for the Downstream Pressure", "Pdownstream1sdText"},
        {{{"Pequilibrium1sdText", "2e"}}, "Please Enter a Value for the Equilibrium Pressure", "Pequilibrium1sdText"},
        {{{"Permeability1sdText", ""}}, "Please Enter a Value for the Plug Permeability", "Permeability1sdText"},
        {{{"Pluglength1sdText", "0"}}, "Please Enter a Value for the Plug Length", "Pluglength1sdText"},
        {{{"Pluglength1sdText", "5000"}}, "", ""},
        {{{"Pluglength1sdText", "5000.1"}}, "Model Can Only Predict Dissociation Times for Plugs Less Than 5000ft in Length",
         "Pluglength1sdText"},
        {{{"annulusspacing1sdText", ""}}, "Please Enter a Value for the Annulus Spacing", "annulusspacing1sdText"},
        {{{"Tupstream1sdText", "37.2"}}, "Upstream Temperature Cannot Be the Same as the Downstream Temperature",
         "Tupstream1sdText"},
        // 32.2 F is 0.11 C; a frozen downstream side counts as 0.2 C.
        {{{"Tupstream1sdText", "32.2"}, {"Tdownstream1sdText", "30"}}, "T Upstream Must be Greater Than T Downstream ",
         "Tupstream1sdText"},
        {{{"Tdownstream1sdText", "45"}}, "T Upstream Must be Greater Than T Downstream ", "Tupstream1sdText"},
        {{{"Pupstream1sdText", "90"}}, " P Upstream Must be Greater Than P Downstream ", "Pupstream1sdText"},
        {{{"Pupstream1sdText", "100"}}, "", ""},
        {{{"Pdownstream1sdText", "201"}, {"Pupstream1sdText", "300"}},
         "Hydrate Plug Cannot Dissociate, P Downstream Should Be Less Than P Equilibrium", "Pdownstream1sdText"},
        {{{"Pdownstream1sdText", "200"}}, "", ""},
        {{{"annulusspacing1sdText", "1"}}, "Please Enter a Critannulus Less Than One", "annulusspacing1sdText"},
        {{{"Permeability1sdText", "0"}}, "Please Enter a Non-Zero Permeability Value", "Permeability1sdText"},
        {{{"Permeability1sdText", "-0.01"}}, "", ""},
    };
    // Every case restarts from Filled(), so a case's change does not carry into the next one.
    for (const Case& c : cases) {
        OneSidedPage page = Filled();
        std::string what;
        for (const auto& [box, text] : c.boxes) {
            *page.Box(box) = text;
            what += std::string(box) + "=" + text + " ";
        }
        // The trace names the boxes that were set, so a failure points at its case.
        SCOPED_TRACE(what);
        RecordingPlugHost host;
        const auto args = CheckOneSidedInputs(page, host);
        if (*c.message) {
            EXPECT_FALSE(args);
            EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
            // Exactly one focus move is expected, matching the single message.
            EXPECT_EQ(host.focused, std::vector<std::string>{c.focus});
        } else {
            EXPECT_TRUE(args);
            EXPECT_TRUE(host.messages.empty());
        }
    }
}

// Fault caught: a unit slip, the freezing rule not applied, the wrong structure's values.
TEST(OneSidedPage, ValuesReachTheModelInItsUnits) {
    OneSidedPage page = Filled();
    page.heattransfercoeff1sdText = "2";
    page.Tdownstream1sdText = "32";
    page.structureII = false;
    RecordingPlugHost host;
    const auto args = CheckOneSidedInputs(page, host);
    ASSERT_TRUE(args);
    const auto& a = args->a;
    // The upstream default 40 F becomes (40 − 32)·5/9 = 4.44 C. The 32 F downstream side takes the
    // frozen value 0.2 C and sets the ice flag.
    EXPECT_NEAR(a[1], 40.0 / 9.0, 1e-12);
    EXPECT_EQ(a[2], 0.2);   // 32 F is frozen
    EXPECT_TRUE(args->ice);
    EXPECT_EQ(a[3], 400.0);
    EXPECT_EQ(a[4], 100.0);
    EXPECT_EQ(a[5], 200.0);
    // The pressures pass through in psia, and the diameter of 8 becomes a radius of 4.
    EXPECT_EQ(a[6], 4.0);
    // The typed coefficient is scaled by 0.00013563; here 2 gives 0.00027126.
    EXPECT_NEAR(a[7], 2.0 * 0.00013563, 1e-15);
    EXPECT_NEAR(a[8], 1e-5, 1e-18);
    EXPECT_EQ(a[9], 0.5);
    EXPECT_EQ(a[10], 10.0);
    EXPECT_EQ(a[11], 110.0);
    EXPECT_EQ(a[12], 0.917);
    EXPECT_EQ(a[13], 0.08);

    // A bare "-" is read as zero, like "0", although "-1" and "--" are refused. Without
    // structureII = false the default structure II values are used.
    for (const char* bare : {"-", "0"}) {
        page = Filled();
        page.heattransfercoeff1sdText = bare;
        const auto sII = CheckOneSidedInputs(page, host);
        ASSERT_TRUE(sII);
        EXPECT_EQ(sII->a[7], 0.0) << bare;
        EXPECT_EQ(sII->a[11], 153.0);
        EXPECT_EQ(sII->a[12], 0.9576);
        // With the default 37.2 F downstream the side is not frozen.
        EXPECT_FALSE(sII->ice);
    }
}

// Fault caught: the answer misformatted, the phases wrong, a zero time shown as a result.
TEST(OneSidedPage, CalculateShowsTheTimeAndThePhases) {
    // One host collects messages across all calls. The later checks therefore rely on the earlier
    // calls adding none.
    OneSidedLibraryBinding library(&FakeOneSided::Entry);
    OneSidedPage page = Filled();
    RecordingPlugHost host;
    FakeOneSided::hours = 1234567.891;
    OneSidedCalculate(page, library, host);
    EXPECT_TRUE(host.messages.empty());
    // The hours are shown with two decimals, so 1234567.891 becomes 1234567.89.
    EXPECT_EQ(page.Flowrestarttimeoutput, "1234567.89");
    // The phase text depends only on the ice flag: "H - W" when not frozen, "I-H-W" when frozen.
    EXPECT_EQ(page.phases1sdoutput, "H - W");
    // This confirms that the downstream default is 37.2 F, the same value that the
    // equal-temperature case in the table uses.
    EXPECT_EQ(FakeOneSided::seen[2], (37.2 - 32.0) * 5.0 / 9.0);

    page.Tdownstream1sdText = "32";
    OneSidedCalculate(page, library, host);
    EXPECT_EQ(page.phases1sdoutput, "I-H-W");
    EXPECT_EQ(FakeOneSided::seen[2], 0.2);

    // A zero time from the model is reported and clears both outputs.
    FakeOneSided::hours = 0.0;
    OneSidedCalculate(page, library, host);
    EXPECT_EQ(host.messages, std::vector<std::string>{kOneSidedNoResultMessage});
    EXPECT_EQ(page.Flowrestarttimeoutput, "");
    EXPECT_EQ(page.phases1sdoutput, "");
    EXPECT_EQ(host.busyDepth, 0);
    FakeOneSided::hours = 12.345;

    // A refused input calls nothing and leaves the outputs empty.
    FakeOneSided::seen.clear();
    // A zero permeability is refused by the page, so the entry must not run. The seen vector,
    // cleared just before, stays empty.
    page.Permeability1sdText = "0";
    page.Flowrestarttimeoutput = "old";
    OneSidedCalculate(page, library, host);
    EXPECT_TRUE(FakeOneSided::seen.empty());
    EXPECT_EQ(page.Flowrestarttimeoutput, "");
    EXPECT_EQ(host.messages.back(), "Please Enter a Non-Zero Permeability Value");
}

// The page is taken by value, so the caller's page keeps its inputs. The static binding loads the
// real library once and is shared by every call.
double RestartHours(OneSidedPage page) {
    static OneSidedLibraryBinding library = RealLibrary();
    RecordingPlugHost host;
    OneSidedCalculate(page, library, host);
    // gtest evaluates the streamed front() only when the expectation fails, that is, only when a
    // message exists.
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    // −1 marks a run that produced no time, so a trend comparison against it fails visibly.
    return page.Flowrestarttimeoutput.empty() ? -1.0 : std::stod(page.Flowrestarttimeoutput);
}

// The default case with its typed values takes about an hour, and the page and the model
// together move the way an engineer expects.
TEST(OneSidedPage, RealLibraryGivesHoursAndTheTrendsHold) {
    // The base case must give a time between half an hour and two days before it is used as the
    // reference.
    const double base = RestartHours(Filled());
    EXPECT_GT(base, 0.5);
    EXPECT_LT(base, 48.0);
    struct Case {
        const char* name;
        std::function<void(OneSidedPage&)> change;
        bool slower;
    };
    // Each case changes one input of the base case. It states whether the restart should then take
    // longer or shorter than base.
    const std::vector<Case> cases{
        {"warmer upstream", [](OneSidedPage& p) { p.Tupstream1sdText = "45"; }, false},
        {"insulated pipe", [](OneSidedPage& p) { p.heattransfercoeff1sdText = "1"; }, true},
        {"higher porosity", [](OneSidedPage& p) { p.Porosity1sdText = "0.7"; }, false},
        {"lower downstream pressure", [](OneSidedPage& p) { p.Pdownstream1sdText = "50"; }, false},
        {"longer plug", [](OneSidedPage& p) { p.Pluglength1sdText = "50"; }, true},
        {"lower permeability", [](OneSidedPage& p) { p.Permeability1sdText = "0.001"; }, true},
        {"solid plug (porosity 0)", [](OneSidedPage& p) { p.Porosity1sdText = "0"; }, true},
    };
    for (const Case& c : cases) {
        OneSidedPage page = Filled();
        c.change(page);
        const double hours = RestartHours(page);
        if (c.slower)
            EXPECT_GT(hours, base) << c.name;
        else
            EXPECT_LT(hours, base) << c.name;
    }
    // A smaller heat transfer coefficient must be slower: 0.5 gives more hours than 2.
    OneSidedPage insulatedLess = Filled(), insulatedMore = Filled();
    insulatedLess.heattransfercoeff1sdText = "0.5";
    insulatedMore.heattransfercoeff1sdText = "2";
    EXPECT_GT(RestartHours(insulatedLess), RestartHours(insulatedMore));
    // The longest plug the page takes still gives a time.
    OneSidedPage longest = Filled();
    // The longest plug the page accepts still yields a time from the model.
    longest.Pluglength1sdText = "5000";
    EXPECT_GT(RestartHours(longest), base);
}

// Fault caught: inputs the page lets through but the model cannot stand for shown as a time.
TEST(OneSidedPage, ModelRefusalsAreReported) {
    // Porosity 1 and negative permeability pass the page's checks. The model returns no time for
    // them, and the page reports that.
    for (const auto& [box, text] : {std::pair{"Porosity1sdText", "1"}, std::pair{"Permeability1sdText", "-0.01"}}) {
        OneSidedPage page = Filled();
        *page.Box(box) = text;
        OneSidedLibraryBinding library = RealLibrary();
        RecordingPlugHost host;
        OneSidedCalculate(page, library, host);
        EXPECT_EQ(host.messages, std::vector<std::string>{kOneSidedNoResultMessage}) << box;
        EXPECT_EQ(page.Flowrestarttimeoutput, "");
    }
}

// The second case loads a real library that lacks the mainoneside entry. This separates "file not
// found" from "entry not found".
TEST(OneSidedPage, MissingLibraryOrEntryIsReported) {
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/libmorlick.so", "Cannot find libmorlick.so file."},
        {std::string(TAVREL_BIN_DIR) + "/libcalvor.so", "The entry mainoneside cannot be found in libmorlick.so."},
    };
    for (const auto& [path, message] : cases) {
        OneSidedPage page = Filled();
        OneSidedLibraryBinding library(path);
        RecordingPlugHost host;
        OneSidedCalculate(page, library, host);
        EXPECT_EQ(host.messages, std::vector<std::string>{message});
        EXPECT_EQ(page.Flowrestarttimeoutput, "");
        EXPECT_EQ(host.busyDepth, 0);
    }
}

// The page starts on Safety, so the switch to OneSided is observable.
TEST(OneSidedPage, DefaultMenuSwitchesToThePageAndRestoresItsSet) {
    PlugToolState state;
    state.shownPage = PlugPage::Safety;
    state.oneSided = Filled();
    state.oneSided.Permeability1sdText = "7";
    state.oneSided.Flowrestarttimeoutput = "1";
    state.oneSided.phases1sdoutput = "H - W";
    OneSidedDefaultMenu(state);
    EXPECT_EQ(state.shownPage, PlugPage::OneSided);
    const OneSidedPage fresh;
    // Every box listed in kOneSidedBoxTexts must equal a default-built page. The const_cast is
    // there because Box is called on the const fresh page.
    for (const OneSidedBoxText& t : kOneSidedBoxTexts)
        EXPECT_EQ(*state.oneSided.Box(t.control), *const_cast<OneSidedPage&>(fresh).Box(t.control)) << t.control;
    EXPECT_EQ(state.oneSided.Flowrestarttimeoutput, "");
    EXPECT_EQ(state.oneSided.phases1sdoutput, "");
}

}  // namespace
}  // namespace tavrel::plugtool
