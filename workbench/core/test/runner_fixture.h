#pragma once
// A Workbench state on the real Property data library with the scripted engine, in Single
// mode so that every engine call is recorded.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "headless.h"
#include "library_binding.h"
#include "runner.h"
#include "scripted_engine.h"
#include "scripted_ui_host.h"

namespace tavrel::workbench::testkit {

// Catalogue identifiers used by the runner tests.
inline constexpr int kMethane = 1, kPropane = 5, kIPentane = 9, kNitrogen = 51, kWater = 55, kMethanol = 56,
                     kNaCl = 59, kKCl = 60, kCaCl2 = 61;

// Members are public so that tables of cases can set the state up through lambdas.
class RunnerFixture : public ::testing::Test {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(BindDravicel(std::string(TAVREL_BIN_DIR) + "/", dravicel, error)) << error;
        s.dravicel = dravicel.entries;
        auto scripted = EngineClient::WithEntry(&ScriptedEngine::Entry, error);
        ASSERT_TRUE(scripted) << error;
        engine.emplace(std::move(*scripted));
        s.threadMode = ThreadMode::Single;
        ScriptedEngine::Reset();
    }
    void TearDown() override { ScriptedEngine::Reset(); }

    void Feed(const std::vector<FeedAmount>& feed) { ASSERT_TRUE(EnterFeed(s, host, feed)); }
    static void Type(NumberBox& box, const std::string& text) {
        box.Clear();
        box.text = text;
    }
    static std::vector<EngineCall>& Calls() { return ScriptedEngine::calls; }
    static void Reply(const EngineReply& reply) { ScriptedEngine::replies.push_back(reply); }

    WorkbenchState s;
    ScriptedUiHost host;
    DravicelLibrary dravicel;
    std::optional<EngineClient> engine;
};

}  // namespace tavrel::workbench::testkit
