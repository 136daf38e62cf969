/*
 * Checks the life of a voice: how handles and slots are given out, when a slot is freed, and which
 * voice a new play may take over when all are busy. A handle names one play and a slot is the
 * storage behind it, so a handle stays valid after its voice ends and fails only once another play
 * takes the slot. Playing ends as output is rendered, while one-shot slots are freed in Update, so
 * the tests call the two separately to see the state between them. The later tests cover pitch,
 * pausing, master volume and shutdown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_manager.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class AudioVoices : public zovk::test::AudioFixture {
protected:
    void SetUp() override {
        // The base has to run first: LoadTone needs the manager and folders it sets up.
        AudioFixture::SetUp();
        tone = LoadTone();
    }

    int32_t Play(int32_t flags, float priority = 0.5f, int32_t allocation = 0) {
        const int32_t handle = manager->PlaySound(tone, flags, priority, allocation);
        manager->StartVoice(handle);
        return handle;
    }

    CSoundSource* tone = nullptr;
};

TEST_F(AudioVoices, HandsOutHandlesFromThreeThatStayValidUntilTheirSlotIsReused) {
    EXPECT_EQ(Play(kPlayOneShot | kPlayNotPositional), 3);
    EXPECT_EQ(Play(kPlayNotPositional), 4);
    EXPECT_EQ(Play(kPlayNotPositional), 5);
    EXPECT_FALSE(manager->IsVoiceValid(6));
    EXPECT_FALSE(manager->IsVoiceValid(kNoVoice));

    // The one-shot tone of 4410 frames has played after ten frames of 441.
    for (int i = 0; i < 9; ++i) {
        // Nine rounds make 3969 of the 4410 frames, so the voice still plays; the tenth, below,
        // reaches exactly 4410.
        Render(441);
        manager->Update(10);
    }
    EXPECT_TRUE(manager->IsVoicePlaying(3));
    Render(441);
    EXPECT_FALSE(manager->IsVoicePlaying(3));
    // The sound is over but no update has run since, so the slot is still taken.
    EXPECT_TRUE(manager->FindVoice(3)->inUse);
    manager->Update(10);
    EXPECT_FALSE(manager->FindVoice(3)->inUse);
    EXPECT_TRUE(manager->IsVoiceValid(3));
    // The other two are not one-shot: they end but keep their slots.
    EXPECT_FALSE(manager->IsVoicePlaying(4));
    EXPECT_TRUE(manager->FindVoice(4)->inUse);

    const CAudioVoice* slot = manager->FindVoice(3);
    // The freed slot is used again under a new number; handles are not reused, and this is the
    // moment at which handle 3 stops being valid.
    EXPECT_EQ(Play(kPlayNotPositional), 6);
    EXPECT_EQ(manager->FindVoice(6), slot);
    EXPECT_FALSE(manager->IsVoiceValid(3));
}

class AudioStealing : public AudioVoices {
protected:
    // Every slot busy: even slots 0.2 at distance 10 + slot, odd slots 0.5 at distance 1.
    void FillVoices() {
        // Starting from an empty manager, handles[i] belongs to slot i, and the stealing tests
        // index by slot on that basis.
        for (int i = 0; i < kVoiceCount; ++i) {
            const bool low = i % 2 == 0;
            handles.push_back(Play(kPlayNotPositional, low ? 0.2f : 0.5f));
            manager->SetVoicePosition(handles.back(), CVector3{0.0f, low ? 10.0f + i : 1.0f, 0.0f});
        }
    }

    std::vector<int32_t> handles;
};

TEST_F(AudioStealing, TakesTheNearestVoiceOfTheLowestPriorityOnlyForAHigherOne) {
    FillVoices();
    // Slots 2, 4 and 6 all lie 3 whole units away: they go in slot order, though 6 is nearest.
    manager->SetVoicePosition(handles[4], CVector3{3.9f, 0.0f, 0.0f});
    manager->SetVoicePosition(handles[6], CVector3{3.1f, 0.0f, 0.0f});
    manager->SetVoicePosition(handles[2], CVector3{0.0f, 0.0f, 3.5f});
    const struct {
        float priority;
        int32_t allocation;
        int takenSlot;  // -1: the play fails
    } cases[] = {
        {0.1f, 0, -1}, {0.2f, 0, -1}, {0.9f, kAllocateNoSteal, -1}, {0.3f, 0, 2}, {0.3f, 0, 4}, {1.0f, 0, 6},
    };
    int32_t nextHandle = handles.back() + 1;
    for (const auto& c : cases) {
        // Looked up before the play, because taking the slot makes the old handle invalid.
        const CAudioVoice* target = c.takenSlot >= 0 ? manager->FindVoice(handles[c.takenSlot]) : nullptr;
        const int32_t handle = manager->PlaySound(tone, kPlayNotPositional, c.priority, c.allocation);
        if (c.takenSlot < 0) {
            EXPECT_EQ(handle, kNoVoice) << c.priority;
            continue;
        }
        // Handles run on without a gap: the failed plays before this used up no number.
        ASSERT_EQ(handle, nextHandle++) << c.priority;
        EXPECT_EQ(manager->FindVoice(handle), target) << c.priority;
        EXPECT_FALSE(manager->IsVoiceValid(handles[c.takenSlot])) << c.priority;
        EXPECT_EQ(target->priority, c.priority);
    }
}

TEST_F(AudioStealing, NeverTakesABoundedVoiceOrOneFarAway) {
    tone->bounded = true;
    tone->boundsMax = CVector3{1.0f, 1.0f, 1.0f};
    // Flags of 0, since a play that is not positional takes no bounds. The voices keep their
    // bounds after the source's flag is cleared below.
    for (int i = 0; i < kVoiceCount / 2; ++i) handles.push_back(Play(0, 0.2f));
    tone->bounded = false;
    for (int i = 0; i < kVoiceCount / 2; ++i) handles.push_back(Play(kPlayNotPositional, 0.2f));
    for (int i = kVoiceCount / 2; i < kVoiceCount; ++i) {
        manager->SetVoicePosition(handles[i], CVector3{9999.0f, 0.0f, 0.0f});
    }
    // Half the voices are bounded and the rest lie at 9999, so even a much higher priority finds
    // nothing to take.
    EXPECT_EQ(manager->PlaySound(tone, kPlayNotPositional, 0.9f, 0), kNoVoice);
    // Slot 100 has to lie in the unbounded half, so kVoiceCount must be even and from 102 to 200
    // for this test to hold.
    manager->SetVoicePosition(handles[100], CVector3{9998.5f, 0.0f, 0.0f});
    EXPECT_EQ(manager->PlaySound(tone, kPlayNotPositional, 0.9f, 0), handles.back() + 1);
    EXPECT_FALSE(manager->IsVoiceValid(handles[100]));
}

TEST_F(AudioVoices, StopAllVoicesFreesEverySlotAndKeepsTheHandles) {
    const int32_t first = Play(kPlayLooping);
    const int32_t second = Play(0);
    manager->StopAllVoices();
    for (int32_t handle : {first, second}) {
        EXPECT_FALSE(manager->IsVoicePlaying(handle));
        EXPECT_TRUE(manager->IsVoiceValid(handle));
        EXPECT_FALSE(manager->FindVoice(handle)->inUse);
    }
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
    const CAudioVoice* firstSlot = manager->FindVoice(first);
    // Both slots are free, and the lower one is taken first.
    EXPECT_EQ(manager->PlaySound(tone, 0, 0.5f, 0), second + 1);
    EXPECT_EQ(manager->FindVoice(second + 1), firstSlot);
}

TEST_F(AudioVoices, TheFrequencyRatioFollowsThePitchAtOnce) {
    const int32_t fast = manager->PlaySound(tone, kPlayNotPositional, 0.5f, 0);
    // The pitch of 100 is held in the voice as 1.0 and doubles the speed. It is set before the
    // voice starts, so the first rendered frame already runs at that rate.
    manager->SetVoicePitch(fast, 100.0f);
    manager->StartVoice(fast);
    const int32_t plain = Play(kPlayNotPositional);
    EXPECT_FLOAT_EQ(manager->FindVoice(fast)->pitch, 1.0f);
    // Twice as fast, the 4410 frames are played after 2205 frames of output.
    Render(2300);
    EXPECT_FALSE(manager->IsVoicePlaying(fast));
    EXPECT_TRUE(manager->IsVoicePlaying(plain));
}

TEST_F(AudioVoices, APausedManagerStopsTheEngineAndDoesNothingInItsUpdates) {
    const int32_t handle = Play(kPlayLooping | kPlayNotPositional);
    manager->FadeOutVoice(handle, 1000);
    manager->Pause();
    // Pauses do not add up: the single Resume below undoes both.
    manager->Pause();
    EXPECT_EQ(Peak(Render(2000)), 0.0f);
    manager->Update(500);
    EXPECT_EQ(manager->FindVoice(handle)->fadeTimeLeft, 1000);
    manager->Resume();
    EXPECT_GT(Peak(Render(1000)), 0.1f);
    manager->Update(500);
    EXPECT_EQ(manager->FindVoice(handle)->fadeTimeLeft, 500);
}

TEST_F(AudioVoices, TheMasterVolumeIsStoredAndReachesTheOutput) {
    const int32_t handle = Play(kPlayLooping | kPlayNotPositional);
    ASSERT_NE(handle, kNoVoice);
    const float full = Peak(Render(2000));
    manager->SetMasterVolume(0.25f);
    // Output thrown away so that the change of volume has settled before the peak is measured.
    Render(500);
    EXPECT_NEAR(Peak(Render(2000)), full * 0.25f, 0.01f);
    manager->SetMasterVolume(-3.0f);
    EXPECT_EQ(manager->GetMasterVolume(), 0.0f);
    // No error so far, so the one found below comes from the manager that was never initialised.
    // That manager still stores the volume, though it has no output to set it on.
    EXPECT_EQ(SystemLog().find("PrimaryBuffer"), std::string::npos);

    CAudioManager idle;
    idle.SetMasterVolume(0.5f);
    EXPECT_EQ(idle.GetMasterVolume(), 0.5f);
    EXPECT_NE(SystemLog().find("Error: Setting PrimaryBuffer Volume\n"), std::string::npos) << SystemLog();
}

TEST_F(AudioVoices, ShutdownReleasesEveryVoiceAndSource) {
    const int32_t handle = Play(kPlayLooping);
    manager->Shutdown();
    EXPECT_FALSE(manager->IsInitialised());
    // With no engine, Render of the fixture must not be called until Initialise has run again.
    EXPECT_EQ(manager->GetEngine(), nullptr);
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    // The source can still be read after Shutdown; it is emptied, not destroyed.
    EXPECT_FALSE(tone->IsInUse());
    EXPECT_EQ(manager->PlaySound(tone, 0, 1.0f, 0), kNoVoice);
    EXPECT_TRUE(manager->Initialise(audio::Output::Manual));
}

}  // namespace
