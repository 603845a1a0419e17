// The analytics facade: the event each operation sends and the debug lines it writes, and that a failure
// of the service or of the facade's own formatting becomes one debug line.
#include <functional>

#include "AllocationFailure.h"
#include "GameTestSupport.h"

namespace gametest {
namespace {

using game::CustomAnalytics;

struct Case {
    const char* what;
    std::function<void()> call;
    const char* event;
    std::vector<std::string> debug;
};

class AnalyticsFacade : public testing::Test {
protected:
    AnalyticsFacade() { CustomAnalytics::bind(&analytics, &log); }
    ~AnalyticsFacade() override { CustomAnalytics::bind(nullptr, nullptr); }

    std::vector<std::string> debugLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines()) out.push_back(l.text);
        return out;
    }

    engine::Log log;
    RecordingAnalytics analytics;
};

TEST_F(AnalyticsFacade, EachOperationSendsItsEventAndDebugLines) {
    const std::vector<Case> cases = {
        // The two-argument start keeps spaces in its level; its second debug line has no "_" after "started".
        {"started",
         [] { CustomAnalytics::logLevelStarted("Select", "1"); },
         "level_started_Select_1",
         {"level  Select", "Analytics: level_startedSelect_1", "Analytics: logLevelStarted:Select:1"}},
        {"started, spaces kept",
         [] { CustomAnalytics::logLevelStarted("Big Jump", "4"); },
         "level_started_Big Jump_4",
         {"level  Big Jump", "Analytics: level_startedBig Jump_4", "Analytics: logLevelStarted:Big Jump:4"}},
        {"started with world",
         [] { CustomAnalytics::logLevelStarted("W", "Big Jump", "4"); },
         "level_started_Big_Jump_4",
         {"Analytics: level_startedBig_Jump_4"}},
        {"failed",
         [] { CustomAnalytics::logLevelFailed("Fail Zone", "3"); },
         "level_failed_Fail_Zone_3",
         {"Analytics: level_failed_Fail_Zone_3"}},
        {"failed with world",
         [] { CustomAnalytics::logLevelFailed("Mega World", "Fail", "3"); },
         "level_failed_Fail_3",
         {"Analytics: level_failed_Fail_3", "Analytics: logLevelFailed:Mega World:Fail:3"}},
        {"completed",
         [] { CustomAnalytics::logLevelCompleted("Success", "2"); },
         "level_completed_Success_2",
         {"Analytics: level_completed_Success_2"}},
        {"completed with world",
         [] { CustomAnalytics::logLevelCompleted("W", "Top Score", "2"); },
         "level_completed_Top_Score_2",
         {"Analytics: level_completed_Top_Score_2"}},
        // The panel text of a completion panel with "Selected_Level" at 0.
        {"design",
         [] { CustomAnalytics::logDesignEvent("Level Completed0"); },
         "Level_Completed0",
         {"Analytics: Level_Completed0"}},
        {"notification",
         [] { CustomAnalytics::logNotificationOpened("Click"); },
         "Open_Click",
         {"level  Click", "Analytics: Open_Click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const auto before = analytics.events().size();
        c.call();
        const auto events = analytics.events();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), c.event);
        EXPECT_EQ(debugLines(), c.debug);
    }
}

TEST_F(AnalyticsFacade, AServiceFailureBecomesOneDebugLine) {
    analytics.failing = true;
    CustomAnalytics::logLevelStarted("Select", "4");
    CustomAnalytics::logDesignEvent("Level Failed0");
    // Each operation stops at the failure: what it wrote before the event stays, then one line for the failure.
    EXPECT_EQ(debugLines(),
              (std::vector<std::string>{"level  Select", "Analytics: Error in Analytics: analytics offline",
                                        "Analytics: Error in Analytics: analytics offline"}));
    for (const auto& line : log.lines()) EXPECT_EQ(line.channel, engine::LogChannel::Debug) << line.text;
    EXPECT_TRUE(analytics.events().empty());
}

TEST_F(AnalyticsFacade, AFormattingFailureIsCaughtAndNothingIsSent) {
    // The first allocation fails: building the event name runs out of memory, the error line does not.
    const std::string level = "Select a long level name";
    refuseNextAllocation();
    CustomAnalytics::logLevelStarted(level, "1");
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"Analytics: Error in Analytics: std::bad_alloc"}));
}

TEST_F(AnalyticsFacade, WithoutAServiceOnlyTheLinesAndWithoutALogOnlyTheEventsRemain) {
    CustomAnalytics::bind(nullptr, &log);
    CustomAnalytics::logLevelStarted("Select", "1");
    CustomAnalytics::logNotificationOpened("Click");
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"level  Select", "Analytics: level_startedSelect_1",
                                                      "Analytics: logLevelStarted:Select:1", "level  Click",
                                                      "Analytics: Open_Click"}));

    log.clear();
    CustomAnalytics::bind(&analytics, nullptr);
    CustomAnalytics::logLevelStarted("Select", "1");
    CustomAnalytics::logNotificationOpened("Click");
    EXPECT_EQ(analytics.events(), (std::vector<std::string>{"level_started_Select_1", "Open_Click"}));
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace gametest
