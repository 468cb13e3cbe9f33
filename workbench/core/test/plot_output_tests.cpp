// The plot command's hand-off: the workbook with its cells and chart, the axis scales, and
// the error lines when the workbook cannot be written.

#include <gtest/gtest.h>

#include <filesystem>

#include "plot_output.h"
#include "runner_fixture.h"
#include "test_fixtures.h"
#include "units.h"
#include "zip_entries.h"

namespace tavrel::workbench {
namespace {

using namespace testkit;

class PlotOutput : public RunnerFixture {
public:
    void SetUp() override {
        RunnerFixture::SetUp();
        Feed({{kMethane, 0.9}, {kPropane, 0.1}});
        s.DataFolder = folder.path();
        s.panels.plot.option = PlotOption::VleEnvelope;
    }
    void ReplyEnvelope(int points, int critical) {
        EngineReply r;
        for (int k = 0; k < points; ++k) r.curve.push_back({200.0 + k, 1.0 + 2.0 * k});
        r.criticalIndex = critical;
        r.T = 200.0 + critical - 1;
        r.P = 1.0 + 2.0 * (critical - 1);
        Reply(r);
    }
    TempFolder folder;
};

// Fault caught: cells off by a row or column, the critical point on the wrong row, titles
// or scales missing from the chart.
TEST_F(PlotOutput, WorkbookHoldsThePointsTheCriticalPointAndAScaledChart) {
    ReplyEnvelope(50, 37);
    const PlotResult result = PlotAndHandOff(s, host, *engine);
    ASSERT_TRUE(result.plotted);
    EXPECT_EQ(result.points, 50);
    ASSERT_EQ(result.workbook, folder.file("Tavrel.xlsx"));
    EXPECT_FALSE(result.showWindow);

    auto files = ZipEntries(result.workbook);
    const std::string& sheet = files["xl/worksheets/sheet1.xml"];
    const std::string& strings = files["xl/sharedStrings.xml"];
    const std::string& chart = files["xl/charts/chart1.xml"];
    for (const char* text : {"VLE Envelope", "Temperature (K)", "Pressure (bar)", "CP"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    EXPECT_NE(sheet.find("<c r=\"B4\"><v>200</v></c><c r=\"C4\"><v>1</v></c>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"B53\"><v>249</v></c><c r=\"C53\"><v>99</v></c>"), std::string::npos);
    EXPECT_EQ(sheet.find("r=\"B54\""), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"D40\" t=\"s\">"), std::string::npos) << "CP beside the 37th point";
    EXPECT_NE(sheet.find("<c r=\"B1010\"><v>236</v></c><c r=\"C1010\"><v>73</v></c>"), std::string::npos);
    EXPECT_NE(chart.find("$B$4:$B$53"), std::string::npos);
    EXPECT_NE(chart.find("$C$4:$C$53"), std::string::npos);
    // T 200..249 widened by 1 %: 198 and 251; P 1..99: 0 and 108.
    for (const char* bound : {"<c:min val=\"198\"/>", "<c:max val=\"251\"/>", "<c:min val=\"0\"/>",
                              "<c:max val=\"108\"/>"})
        EXPECT_NE(chart.find(bound), std::string::npos) << bound;

    // A shorter curve afterwards leaves nothing of the longer one.
    ReplyEnvelope(12, 0);
    ASSERT_FALSE(PlotAndHandOff(s, host, *engine).workbook.empty());
    files = ZipEntries(folder.file("Tavrel.xlsx"));
    EXPECT_EQ(files["xl/worksheets/sheet1.xml"].find("r=\"B16\""), std::string::npos);
    EXPECT_EQ(files["xl/worksheets/sheet1.xml"].find("r=\"B1010\""), std::string::npos);
}

// Fault caught: fractional cells written with the locale's decimal comma (this test also
// runs under a comma locale, see cmake/LocaleRuns.cmake).
TEST_F(PlotOutput, WorkbookNumbersHaveAPeriod) {
    EngineReply r;
    r.curve = {{188.412, 20.25}, {190.5, 30.125}};
    Reply(r);
    const PlotResult result = PlotAndHandOff(s, host, *engine);
    ASSERT_FALSE(result.workbook.empty());
    auto files = ZipEntries(result.workbook);
    const std::string& sheet = files["xl/worksheets/sheet1.xml"];
    EXPECT_NE(sheet.find("<c r=\"B4\"><v>188.412</v></c><c r=\"C4\"><v>20.25</v></c>"), std::string::npos) << sheet;
    EXPECT_NE(files["xl/charts/chart1.xml"].find("<c:min val=\"18\"/>"), std::string::npos);
    EXPECT_EQ(sheet.find("188,412"), std::string::npos);
}

// Fault caught: an axis that cuts points off where the stated integer part falls inside the
// range (small magnitudes, negative Celsius temperatures).
TEST_F(PlotOutput, AxesAlwaysHoldEveryPoint) {
    struct Case {
        std::vector<std::pair<double, double>> points;   // user units
        PlotScales expected;
    };
    const Case cases[] = {
        {{{250.0, 10.0}, {300.0, 100.0}}, {247.0, 303.0, 9.0, 110.0}},
        {{{-12.5, 0.5}, {0.5, 0.8}}, {-13.0, 1.0, 0.0, 1.0}},
        {{{20.0, 1000.0}, {20.0, 1000.0}}, {19.0, 20.0, 900.0, 1100.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.front().first);
        for (size_t k = 0; k < c.points.size(); ++k) {
            s.CurveTUser[k] = c.points[k].first;
            s.CurvePUser[k] = c.points[k].second;
        }
        const PlotScales got = PlotAxisScales(s, static_cast<int>(c.points.size()));
        EXPECT_EQ(got.Tmin, c.expected.Tmin);
        EXPECT_EQ(got.Tmax, c.expected.Tmax);
        EXPECT_EQ(got.Pmin, c.expected.Pmin);
        EXPECT_EQ(got.Pmax, c.expected.Pmax);
    }
}

// Fault caught: a failed write reported as a plot, or the other tools writing a workbook.
TEST_F(PlotOutput, ToolChoiceAndAFailedWrite) {
    s.DataFolder = folder.path() + "missing/";
    ReplyEnvelope(5, 2);
    PlotResult result = PlotAndHandOff(s, host, *engine);
    EXPECT_TRUE(result.workbook.empty());
    EXPECT_NE(host.output.find("  Errors encountered in MSExcel.\r\n"), std::string::npos) << host.output;

    s.DataFolder = folder.path();
    s.plottingTool = PlottingTool::BuiltIn;
    ReplyEnvelope(5, 2);
    result = PlotAndHandOff(s, host, *engine);
    EXPECT_TRUE(result.showWindow);
    EXPECT_TRUE(result.workbook.empty());
    s.plottingTool = PlottingTool::PrintOnly;
    ReplyEnvelope(5, 2);
    result = PlotAndHandOff(s, host, *engine);
    EXPECT_TRUE(result.plotted);
    EXPECT_FALSE(result.showWindow);
    EXPECT_FALSE(std::filesystem::exists(folder.file("Tavrel.xlsx")));
    EXPECT_EQ(PlotTitles(s).title, "VLE Envelope");
    s.panels.plot.option = PlotOption::SpecifiedPhaseBoundary;
    s.panels.plot.phaseChoice = "sI Hydrate ";
    EXPECT_EQ(PlotTitles(s).title, "sI Hydrate  Phase Boundary");
}

// Fault caught: a successful calculation of no points reported as a spreadsheet error.
TEST_F(PlotOutput, CurveWithoutPointsSaysSo) {
    for (const PlottingTool tool : {PlottingTool::Spreadsheet, PlottingTool::BuiltIn, PlottingTool::PrintOnly}) {
        SCOPED_TRACE(static_cast<int>(tool));
        host.output.clear();
        s.plottingTool = tool;
        ReplyEnvelope(0, 0);
        const PlotResult result = PlotAndHandOff(s, host, *engine);
        EXPECT_TRUE(result.plotted);
        EXPECT_EQ(result.points, 0);
        EXPECT_FALSE(result.showWindow);
        EXPECT_TRUE(result.workbook.empty());
        EXPECT_NE(host.output.find(kCurveHasNoPoints), std::string::npos) << host.output;
        EXPECT_EQ(host.output.find("MSExcel"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("Tavrel.xlsx")));
}

}  // namespace
}  // namespace tavrel::workbench
