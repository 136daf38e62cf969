/*
 * Runs a Timer frame by frame and checks its counting, expiry, looping, target lists and pop-up,
 * plus the layout of its record at several map versions. Each test fills TimerRecordFields, has
 * TimerRecord turn them into bytes and lets Timer::Load read those, so the settings reach the
 * timer through its record. What an expiry sets off is then read from the fixture's gameState or
 * from a RecordingHud, not from the timer itself.
 */
#include "game/systems/timer.h"

#include <gtest/gtest.h>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "tests/game/entities/entity_frames.h"
#include "tests/game/recording_hud.h"
#include "tests/support/timer_record_writer.h"

namespace {

using testsupport::TimerRecord;
using testsupport::TimerRecordFields;

// The timer as it reads its record, with the sentinel word after it checked.
class Timers : public frames::EntityFrames {
protected:
    // Loads the fixture's own timer. If Load read a field too many or too few for the version, the
    // next word would not be 0x5EA1, so each test that uses this also checks the record's length.
    Timer& Loaded(int32_t mapVersion, const TimerRecordFields& fields = {}) {
        testsupport::BinaryWriter bytes = TimerRecord(mapVersion, fields);
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        EXPECT_TRUE(timer.Load(file, mapVersion));
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
        return timer;
    }
    Timer timer;
};

TEST_F(Timers, ACountdownExpiresOnceThenWaitsUntilSwitchedOnAgain) {
    TimerRecordFields fields;
    fields.loop = 0;
    Loaded(50, fields);
    int frames = 0;
    // The limit of 1000 frames keeps a timer that fails to expire from hanging the test.
    while (!timer.HasExpired() && frames < 1000) {
        timer.Update();
        ++frames;
    }
    // Three seconds of 1/60 s frames, give or take the rounding of the sum.
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_EQ(gameState.switchedOn, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(gameState.switchedOff, (std::vector<int32_t>{9}));
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{4}));
    // 300 frames are 5 s, longer than the 3 s period. A timer that had restarted by itself would
    // have added a second mode.
    ForFrames(300, [&] { timer.Update(); });
    EXPECT_EQ(gameState.modes.size(), 1u);
    // Switching on again clears the expired state and puts the time back to its start of 3 s.
    timer.OnEnabled();
    EXPECT_FALSE(timer.HasExpired());
    EXPECT_FLOAT_EQ(timer.GetTime(), 3.0f);
}

TEST_F(Timers, ALoopingTimerExpiresEveryPeriod) {
    Loaded(50);
    // 550 frames are about 9.17 s. Expiries fall at about 3, 6 and 9 s, and the ten frames beyond
    // the third leave room for rounding.
    ForFrames(550, [&] { timer.Update(); });
    EXPECT_EQ(gameState.modes, (std::vector<int32_t>{4, 4, 4}));
    EXPECT_FALSE(timer.HasExpired());
}

TEST_F(Timers, AnIncrementingTimerFromZeroNeverExpires) {
    TimerRecordFields fields;
    fields.increment = 1;
    fields.time = 0;
    Loaded(50, fields);
    ForFrames(100, [&] { timer.Update(); });
    EXPECT_FALSE(timer.HasExpired());
    // A countdown at 0 would expire on its next update, as the removal test below uses. Counting
    // up, the time just grows, to 100 / 60 = 1.67 s here.
    EXPECT_NEAR(timer.GetTime(), 100.0f / 60, 1e-3f);
}

TEST_F(Timers, TheRecordOfEachMapVersion) {
    struct Case {
        int32_t version;
        int32_t popUpReadAs, upgradeReadAs;
        uint8_t loop;
    } cases[] = {{13, -1, -1, 0}, {28, -1, -1, 0}, {29, 40, -1, 0}, {43, 40, 41, 0}, {44, 40, 41, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TimerRecordFields fields;
        fields.enableTargets = {5, 6};
        // Version 13 gets two disable targets and the later versions one. Nothing may remain
        // unread in either case.
        fields.disableTargets = c.version >= 14 ? std::vector<int32_t>{9} : std::vector<int32_t>{9, 10};
        Timer fresh;
        testsupport::BinaryWriter bytes = TimerRecord(c.version, fields);
        CBinaryReader file(bytes.Data());
        fresh.Load(file, c.version);
        EXPECT_EQ(file.Remaining(), 0u);
        EXPECT_EQ(fresh.GetUID(), 77);
        EXPECT_EQ(std::u16string(fresh.GetName()), u"Countdown");
        EXPECT_FLOAT_EQ(fresh.GetStartTime(), 3.0f);
        EXPECT_EQ(fresh.GetResetMode(), 2);
        EXPECT_TRUE(fresh.IsActive());
        EXPECT_TRUE(fresh.IsEnabled());
        CBinaryWriter saved;
        fresh.Save(saved);
        CBinaryReader again(saved.Data());
        Timer reloaded;
        // Save takes no version: whatever version was loaded, its output reads back as version 50.
        reloaded.Load(again, 50);
        EXPECT_EQ(again.Remaining(), 0u);
        CBinaryWriter resaved;
        reloaded.Save(resaved);
        // Comparing the bytes of two saves also covers fields that are not checked by name above.
        EXPECT_EQ(resaved.Data(), saved.Data());
    }
}

TEST_F(Timers, BadCountsAreLoggedReadNothingAndNeverReachPastTheLists) {
    TimerRecordFields fields;
    fields.nameCount = 0;
    fields.name.clear();
    // A count of 32 is logged and no entries are read for it, yet Load still returns true and
    // stops at the sentinel.
    fields.enableCount = 32;
    fields.enableTargets.clear();
    Loaded(50, fields);
    EXPECT_NE(log.find("Error: Timer::Load - Incorrect length.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Timer::Load(2) - Incorrect length.\n"), std::string::npos) << log;
    ForFrames(200, [&] { timer.Update(); });
    // 200 frames pass one expiry at 3 s but not the next at 6 s. The count of 32 is still walked
    // once, and no further.
    EXPECT_EQ(gameState.switchedOn.size(), 32u);

    TimerRecordFields old;
    old.enableCount = 32;
    old.enableTargets.clear();
    old.disableTargets.clear();
    Timer older;
    testsupport::BinaryWriter bytes = TimerRecord(13, old);
    CBinaryReader file(bytes.Data());
    older.Load(file, 13);
    EXPECT_NE(log.find("Error: Timer::Load(4) - Incorrect length.\n"), std::string::npos) << log;
}

TEST_F(Timers, RemovingATargetMovesTheRestDown) {
    TimerRecordFields fields;
    fields.enableTargets = {1, 2, 3};
    fields.action = 0;
    fields.loop = 0;
    Loaded(50, fields);
    timer.RemoveEnableTarget(0);
    // Index 7 is past the two targets left, so this call must change nothing.
    timer.RemoveEnableTarget(7);
    // A time of 0 makes the next Update expire at once, without running through three seconds of
    // frames.
    timer.SetTime(0);
    timer.Update();
    EXPECT_EQ(gameState.switchedOn, (std::vector<int32_t>{2, 3}));
}

TEST_F(Timers, AnExpiringTimerStartsItsPopUpWhenItNamesOne) {
    for (int32_t popUp : {40, -1}) {
        SCOPED_TRACE(popUp);
        zovk::test::RecordingHud hud;
        TimerRecordFields fields;
        fields.loop = 0;
        fields.popUp = popUp;
        Timer fresh;
        testsupport::BinaryWriter bytes = TimerRecord(50, fields);
        CBinaryReader file(bytes.Data());
        ASSERT_TRUE(fresh.Load(file, 50));
        // 120 frames are 2 s, short of the 3 s expiry. The 90 that follow bring it to 3.5 s, so
        // the pop-up can be tied to the expiry itself.
        ForFrames(120, [&] { fresh.Update(); });
        EXPECT_TRUE(hud.popUps.empty());
        ForFrames(90, [&] { fresh.Update(); });
        EXPECT_EQ(hud.popUps, popUp >= 0 ? std::vector<int32_t>{40} : std::vector<int32_t>{});
    }
}

}  // namespace
