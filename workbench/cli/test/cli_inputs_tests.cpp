// Inputs of the command line: component names, the feed text, units, and CSV rows.

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

#include "batch.h"
#include "batch_rows.h"
#include "cli_inputs.h"

namespace tavrel::cli {
namespace {

// Fault caught: a name, short form or identifier mapped to the wrong catalogue entry.
TEST(CliInputs, ComponentsByNameShortFormOrIdentifier) {
    const WorkbenchState s;
    const std::pair<const char*, int> cases[] = {
        {"Methane", 1},      {"  methane ", 1},   {"CARBON DIOXIDE", 53}, {"CO2", 53},
        {"2,3-Dimethylbutane", 16}, {"Water", 55}, {"MeOH", 56},          {"MEG", 58},
        {"55", 55},          {"31", 31},          {"PF #3", 33},         {"pf3", 33},
        {"NaCl", 59},        {"i-Pentane", 9},
    };
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ComponentId(s, name));
        EXPECT_EQ(*ComponentId(s, name), id);
    }
    for (const char* bad : {"Unobtainium", "0", "62", "51x", "PF #21", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ComponentId(s, bad));
    }
}

// Fault caught: a name with commas split apart, an amount read in the user's locale, or a
// bad entry accepted silently.
TEST(CliInputs, FeedTextKeepsNamesWithCommasAndRefusesBadEntries) {
    const WorkbenchState s;
    std::vector<FeedAmount> feed;
    std::string error;
    ASSERT_TRUE(ParseFeed(s, "Methane=0.85, 2,3-Dimethylbutane=1e-3; Water=0.149", feed, error)) << error;
    ASSERT_EQ(feed.size(), 3u);
    EXPECT_EQ(feed[1].id, 16);
    EXPECT_DOUBLE_EQ(feed[1].amount, 0.001);
    EXPECT_DOUBLE_EQ(feed[2].amount, 0.149);

    const std::pair<const char*, const char*> bad[] = {
        {"Methane=1,Unobtainium=1", "Unknown component 'Unobtainium'."},
        {"Methane=abc", "The amount of Methane is not a number: 'abc'."},
        {"Methane=0,5", "Feed entry '5' has no amount (write Name=amount)."},
        {"Methane=1,CH4=2,methane=3", "Unknown component 'CH4'."},
        {"Methane=1,C1=2", "Component 'C1' is given twice."},
        {"", "The feed is empty (write Name=amount,Name=amount,...)."},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseFeed(s, text, feed, error));
        EXPECT_EQ(error, message);
    }
}

TEST(CliInputs, UnitsAndPhasesByTheirNames) {
    EXPECT_EQ(UnitEntry(0, "c"), "Celsius");
    EXPECT_EQ(UnitEntry(0, "Kelvin"), "Kelvin");
    EXPECT_EQ(UnitEntry(1, "PSIA"), "psia");
    EXPECT_EQ(UnitEntry(1, "mm hg"), "mm Hg");
    EXPECT_FALSE(UnitEntry(1, "torr"));
    EXPECT_EQ(FeedUnitIndex("weight-fraction"), 1);
    EXPECT_FALSE(FeedUnitIndex("kg"));
    EXPECT_EQ(PhaseKind("Liquid Hydrocarbon"), 3);
    EXPECT_EQ(PhaseKind("sII"), 6);
    EXPECT_EQ(PhaseKind("sII Hydrate"), 6);
    EXPECT_EQ(PhaseKind("Solid CaCl2"), 10);
    EXPECT_FALSE(PhaseKind("plasma"));
}

// Fault caught: quotes not honoured, a short or long row read as if whole, or one bad row
// losing the rest of the file.
TEST(CliInputs, CsvRowsWithQuotesAndTheirErrors) {
    const std::string text = "calculation,T,P,phase\r\n"
                             "hydrate-p,280,,\r\n"
                             "\r\n"
                             "flash-t,250,,\"Liquid, \"\"dense\"\"\"\n"
                             "flash,250\n"
                             "flash,\"250,30,x\n"
                             "flash,250,30,,extra\n"
                             "flash,250,30,\n";
    CsvTable table;
    std::string error;
    ASSERT_TRUE(ReadCsv(text, table, error)) << error;
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[0].error, "");
    EXPECT_EQ(table.rows[1].fields[3], "Liquid, \"dense\"");
    EXPECT_EQ(table.rows[1].line, 4);
    EXPECT_EQ(table.rows[2].error, "Line 5 has 2 fields; the header has 4.");
    EXPECT_EQ(table.rows[3].error, "Line 6 has an unclosed quote.");
    EXPECT_EQ(table.rows[4].error, "Line 7 has 5 fields; the header has 4.");
    EXPECT_EQ(table.rows[5].error, "");
    EXPECT_FALSE(ReadCsv("\n\n", table, error));

    // What CsvLine writes reads back the same.
    const std::vector<std::string> fields = {"a,b", "say \"hi\"", "", "plain"};
    ASSERT_TRUE(ReadCsv("h1,h2,h3,h4\n" + CsvLine(fields), table, error));
    EXPECT_EQ(table.rows[0].fields, fields);

    Request r;
    ASSERT_TRUE(ReadCsv("calculation,T\nboil,280\n,280\n", table, error));
    EXPECT_FALSE(RequestFromRow(table.header, table.rows[0], std::nullopt, r, error));
    EXPECT_EQ(error, "Unknown calculation 'boil'.");
    EXPECT_FALSE(RequestFromRow(table.header, table.rows[1], std::nullopt, r, error));
    ASSERT_TRUE(RequestFromRow(table.header, table.rows[1], Calc::HydrateP, r, error));
    EXPECT_EQ(r.calc, Calc::HydrateP);
    EXPECT_EQ(r.T, "280");
}

// Fault caught: any -j started that many processes (thousands for a large batch).
TEST(CliInputs, WorkersAreCapped) {
    const auto pids = RunJobs(3 * kMaxJobs, 100000, [](int) { return std::to_string(getpid()); });
    std::set<std::string> distinct;
    for (const auto& pid : pids) {
        ASSERT_TRUE(pid);
        distinct.insert(*pid);
    }
    EXPECT_LE(distinct.size(), static_cast<size_t>(kMaxJobs));
}

// Fault caught: results returned out of order or lost when several workers share the jobs.
TEST(CliInputs, JobsInWorkersComeBackInOrder) {
    auto job = [](int k) { return "job " + std::to_string(k) + std::string(static_cast<size_t>(k % 7) * 100, '.'); };
    const auto alone = RunJobs(50, 1, job);
    const auto shared = RunJobs(50, 3, job);
    ASSERT_EQ(shared.size(), 50u);
    for (size_t k = 0; k < 50; ++k) {
        ASSERT_TRUE(shared[k]) << k;
        EXPECT_EQ(*shared[k], *alone[k]);
    }
}

}  // namespace
}  // namespace tavrel::cli
