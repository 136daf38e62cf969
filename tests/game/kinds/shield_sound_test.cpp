/*
 * Checks which sounds a shield starts and stops as it is switched on, switched off and hit. The
 * fixture writes two tone files, loads a bank whose cues 7 and 8 play them, and gives the shield
 * those cue numbers. The tests then count the handles each sound has handed out, one per time it
 * was played.
 */
#include <gtest/gtest.h>

#include <deque>

#include "basics/frame_time.h"
#include "engine/audio/audio_voice.h"
#include "game/definitions/sound_bank.h"
#include "game/kinds/shield.h"
#include "tests/game/definitions/sound_fixture.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using testsupport::CueRecord;
using testsupport::SoundOf;

constexpr int32_t kHumSound = 1, kZapSound = 2;

class OnAndHitCues : public Shield {
public:
    // These numbers must match the cue records loaded in SetUp.
    OnAndHitCues() {
        m_cueIds[Index(ShieldEffect::On)] = 7;
        m_cueIds[Index(ShieldEffect::Hit)] = 8;
    }
    using Shield::m_alwaysOn;
};

class ShieldSound : public zovk::test::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WriteTones({"hum.wav", "zap.wav"});
        const CueRecord hum{7, u"hum", {{kHumSound, 1.0f, 0.0f}}, 0, 0.9f};
        const CueRecord zap{8, u"zap", {{kZapSound, 1.0f, 0.0f}}, 0, 0.9f};
        ASSERT_TRUE(LoadBank(testsupport::SoundBankFile(
            {SoundOf(kHumSound, u"hum", u"hum.wav"), SoundOf(kZapSound, u"zap", u"zap.wav")}, {hum, zap})));
        // Handles reads through each sound's instance, so the instances must exist before a test
        // asks for it.
        bank.CreateInstances();
        ClockTo(1.0);
        SetFrameTimeSource([] { return frames::kFrameTime; });
        shield.SetOwner(&owner);
        shield.CreateEffects();
    }
    void TearDown() override {
        // The shield lets go of its effects before the sound fixture it plays through is taken
        // down.
        shield.Cleanup();
        SoundFixture::TearDown();
    }

    const std::deque<int32_t>& Handles(int32_t sound) { return bank.FindSound(sound)->instance->GetHandles(); }

    frames::Driven owner;
    OnAndHitCues shield;
};

TEST_F(ShieldSound, TheOnCuePlaysOnceWhileOnAndFadesWhenTheShieldGoesOff) {
    // The second Update finds the shield still on and must not start the cue again.
    shield.Update();
    shield.Update();
    ASSERT_EQ(Handles(kHumSound).size(), 1u);
    const CAudioVoice* voice = manager->FindVoice(Handles(kHumSound).back());
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->fading);
    shield.m_alwaysOn = 0;
    shield.Update();
    EXPECT_TRUE(voice->fading);
    EXPECT_EQ(voice->fadeTimeLeft, 500);
}

TEST_F(ShieldSound, AHitPlaysTheHitCueEachTime) {
    shield.Absorb(5);
    shield.Absorb(5);
    EXPECT_EQ(Handles(kZapSound).size(), 2u);
    shield.m_alwaysOn = 0;
    // No Update runs in between: Absorb goes by the always-on flag as it stands at the hit.
    shield.Absorb(5);
    EXPECT_EQ(Handles(kZapSound).size(), 2u) << "an off shield is not hit";
}

}  // namespace
