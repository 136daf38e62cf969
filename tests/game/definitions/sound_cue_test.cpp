/*
 * Plays one cue under a fixed clock and chosen random draws and checks which of its entries
 * sounds, or that none does. Cue loads a bank of two sounds, creates their instances and returns
 * the cue inside that bank, so the reference holds only until the next load. PickSound shows the
 * choice alone, while Play also starts a voice and marks the entry with the time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/sound_bank.h"
#include "tests/game/definitions/sound_fixture.h"

namespace {

using testsupport::CueEntryRecord;
using testsupport::CueRecord;
using testsupport::SoundOf;
using testsupport::SoundRecord;

class SoundCuePlay : public zovk::test::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WriteTones({"one.wav", "two.wav"});
    }

    // Sounds 1 and 2 and the cue 7 with the entries given, instances created.
    SoundCue& Cue(std::vector<CueEntryRecord> entries) {
        const CueRecord cue{7, u"cue", std::move(entries), 0, 0.5f};
        // A fatal ASSERT needs a function returning void, so this one can only be an EXPECT.
        EXPECT_TRUE(LoadBank(testsupport::SoundBankFile({SoundOf(1, u"one", u"one.wav"), SoundOf(2, u"two", u"two.wav")}, {cue})));
        bank.CreateInstances();
        return *bank.FindCue(7);
    }

    // 0 stands for no sound, which works because the bank's ids are 1 and 2.
    static int PickedId(SoundCue& cue) {
        const SoundDef* sound = cue.PickSound();
        return sound ? sound->id : 0;
    }
};

TEST_F(SoundCuePlay, DrawsAnEntryByWeightThroughTheRandomSource) {
    SoundCue& cue = Cue({{1, 1.0f, 0.0f}, {2, 3.0f, 0.0f}});
    ClockTo(10.0);
    // r = draw / 32767 x 4: below 1 the first entry, from 1 to below 4 the second, none at 4.
    const struct {
        int draw;
        int picked;
    } cases[] = {{0, 1}, {8191, 1}, {8192, 2}, {20000, 2}, {32766, 2}, {32767, 0}};
    // The limit lies between two neighbouring draws: 8191 gives about 0.9999 and picks the first
    // entry, 8192 gives about 1.0001 and picks the second.
    for (const auto& c : cases) {
        os::SeedRandom(zovk::test::SeedForDraw(c.draw));
        EXPECT_EQ(PickedId(cue), c.picked) << c.draw;
    }
    os::SeedRandom(zovk::test::SeedForDraw(32767));
    EXPECT_EQ(cue.Play(), kNoVoice);
    os::SeedRandom(zovk::test::SeedForDraw(8192));
    const int32_t handle = cue.Play();
    ASSERT_GE(handle, 3);
    EXPECT_EQ(manager->FindVoice(handle)->source, bank.FindSound(2)->instance->GetSource());
}

TEST_F(SoundCuePlay, AnEntryWaitsItsIntervalAfterEachPlay) {
    SoundCue& cue = Cue({{1, 0.5f, 2.0f}});
    const struct {
        double time;
        bool plays;
    } cases[] = {{10.0, true}, {11.0, false}, {12.0, true}, {13.0, false}, {14.5, true}};
    // The interval is inclusive: at 12.0 exactly two seconds have passed since 10.0 and the cue
    // plays. The refused tries at 11.0 and 13.0 do not restart the wait.
    for (const auto& c : cases) {
        ClockTo(c.time);
        EXPECT_EQ(cue.Play() != kNoVoice, c.plays) << c.time;
    }
    EXPECT_EQ(cue.entries[0].lastPlayed, 14.5);
}

TEST_F(SoundCuePlay, PlaysTwiceInOneFrameWhilePickingWantsTimeToHavePassed) {
    SoundCue& cue = Cue({{1, 0.5f, 0.0f}});
    ClockTo(5.0);
    EXPECT_EQ(PickedId(cue), 1);
    EXPECT_NE(cue.Play(), kNoVoice);
    EXPECT_NE(cue.Play(), kNoVoice);
    // No time has passed since the play at 5.0. With an interval of 0 that is enough for Play, but
    // not for PickSound.
    EXPECT_EQ(PickedId(cue), 0);
    ClockTo(5.5);
    EXPECT_EQ(PickedId(cue), 1);
}

TEST_F(SoundCuePlay, AnEntryWithoutASoundPlaysNothingAndIsNotMarked) {
    // The first entry names no sound and the second names id 9, which the bank lacks. With a total
    // weight of 2, draw 0 falls on the first and 30000, about 1.83, on the second.
    SoundCue& cue = Cue({{-1, 1.0f, 0.0f}, {9, 1.0f, 0.0f}});
    ClockTo(3.0);
    os::SeedRandom(zovk::test::SeedForDraw(0));
    EXPECT_EQ(cue.Play(), kNoVoice);
    os::SeedRandom(zovk::test::SeedForDraw(30000));
    EXPECT_EQ(cue.Play(), kNoVoice);
    EXPECT_EQ(cue.entries[0].lastPlayed, 0.0);
    EXPECT_EQ(cue.entries[1].lastPlayed, 0.0);
}

TEST_F(SoundCuePlay, NeverLooksPastItsSixteenEntries) {
    SoundCue& cue = Cue({{1, 1.0f, 0.0f}});
    ClockTo(3.0);
    for (int32_t count : {16, 40, -3}) {
        cue.entryCount = count;
        for (CueEntry& entry : cue.entries) entry.soundId = -1;
        EXPECT_EQ(cue.Play(), kNoVoice) << count;
    }
    // The count runs far past the array, so the search has to stop at index 15 and still reach it.
    // The large weight and the high draw land on that last entry.
    cue.entryCount = 100;
    cue.entries[15].soundId = 2;
    cue.entries[15].weight = 1000.0f;
    os::SeedRandom(zovk::test::SeedForDraw(32700));
    EXPECT_EQ(PickedId(cue), 2);
}

TEST_F(SoundCuePlay, PlaysAtTheCuesPositionAndPriority) {
    SoundCue& cue = Cue({{1, 1.0f, 0.0f}});
    // Set after loading, so Play has to use the cue's present values.
    cue.priority = 0.75f;
    cue.position = CVector3{4.0f, 5.0f, 6.0f};
    ClockTo(1.0);
    const int32_t handle = cue.Play();
    ASSERT_NE(handle, kNoVoice);
    EXPECT_EQ(manager->FindVoice(handle)->priority, 0.75f);
    EXPECT_EQ(manager->FindVoice(handle)->position.y, 5.0f);
    EXPECT_EQ(bank.FindSound(1)->instance->GetHandles().back(), handle);
}

}  // namespace
