/*
 * Checks that CEventLog keeps events only while its game clock yields a time. The clock is a
 * callback returning an optional, so StartGame stands for a running game by handing over a fixed
 * number of seconds. Events and the closing summary land in the same list.
 */
#include "flow/editor_link/event_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class EventLogTest : public ::testing::Test {
protected:
    void StartGame(float seconds) {
        log.SetGameClock([seconds] { return std::optional<float>(seconds); });
    }

    CEventLog log;
};

TEST_F(EventLogTest, NothingIsLoggedWhileNoGameExists) {
    log.AddEvent(u"Ship received 5.00 damage from Rock", true);
    // Before this line no clock is set at all; from here one exists but answers with an empty
    // optional. Both must count as no game.
    log.SetGameClock([] { return std::optional<float>(); });
    log.AddEvent(u"Ship received 5.00 damage from Rock", false);
    log.AddSummary();
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_TRUE(log.GetEvents().empty());
}

TEST_F(EventLogTest, TheTimeIntoTheModeGoesInFrontWhenAsked) {
    StartGame(12.5f);
    log.AddEvent(u"Gate is spawning a new NPC", true);
    log.AddEvent(u"100% shields", false);
    // Percent signs must come out unchanged, so the text may not be used as a format.
    log.AddEvent(u"%s%n", true);

    const std::vector<std::u16string> expected = {u"12.50s : Gate is spawning a new NPC", u"100% shields",
                                                  u"12.50s : %s%n"};
    EXPECT_EQ(log.GetEvents(), expected);
    EXPECT_EQ(log.GetCount(), 3);
}

TEST_F(EventLogTest, TheSummaryCountsTheEventsAndItself) {
    struct Case {
        int events;
        const char16_t* summary;
    } cases[] = {{0, u"No events were logged."}, {1, u"1 event was logged."}, {3, u"3 events were logged."}};
    StartGame(1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        log.Clear();
        for (int i = 0; i < c.events; ++i) log.AddEvent(u"hit", false);
        log.AddSummary();
        EXPECT_EQ(log.GetEvents().back(), c.summary);
        EXPECT_EQ(log.GetCount(), c.events + 1);
    }
}

}  // namespace
