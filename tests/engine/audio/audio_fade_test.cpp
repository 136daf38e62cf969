/*
 * Checks how a voice fades out, both by the volume it holds and by the peak of the rendered sound.
 * A looping voice is started before each test, so silence can only come from the fade and not from
 * the tone running out. Fades advance only through Update, which is given the time passed in
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_manager.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

class AudioFade : public zovk::test::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        tone = LoadTone();
        handle = manager->PlaySound(tone, kPlayLooping | kPlayNotPositional, 0.5f, 0);
        manager->StartVoice(handle);
    }

    const CAudioVoice& Voice() const { return *manager->FindVoice(handle); }

    CSoundSource* tone = nullptr;
    int32_t handle = kNoVoice;
};

TEST_F(AudioFade, LosesTheRemainingVolumeOverTheTimeLeftAndStopsAfterwards) {
    manager->FadeOutVoice(handle, 1000);
    const float full = Peak(Render(1000));
    for (int update = 1; update <= 11; ++update) {
        manager->Update(100);
        // Each update first takes its step off the time left and then removes that share of the
        // volume. The first leaves 900 ms and takes 100/900, giving 8/9; the ninth reaches 0, and
        // the tenth stops the voice.
        const float expected = update <= 9 ? (9 - update) / 9.0f : 0.0f;
        EXPECT_NEAR(Voice().volume, expected, 1e-5) << "update " << update;
        EXPECT_EQ(manager->IsVoicePlaying(handle), update < 10) << "update " << update;
        if (update == 3) {
            Render(500);
            EXPECT_NEAR(Peak(Render(1000)), full * 6.0f / 9.0f, 0.01f);
        }
    }
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
    // Not one-shot: the slot stays taken.
    EXPECT_TRUE(Voice().inUse);
}

TEST_F(AudioFade, NeverTakesTheVolumeBelowSilence) {
    const struct {
        int32_t fade;
        int32_t step;
    } cases[] = {{150, 100}, {500, 16}, {5, 100}, {1, 1}, {999, 333}, {0, 10}, {-40, 10}};
    // The pairs include steps longer than the fade, steps that do not divide it, and fades of zero
    // or less.
    for (const auto& c : cases) {
        manager->StopAllVoices();
        handle = manager->PlaySound(tone, kPlayLooping | kPlayNotPositional, 0.5f, 0);
        manager->StartVoice(handle);
        manager->FadeOutVoice(handle, c.fade);
        EXPECT_GE(Voice().fadeTimeLeft, 0) << c.fade;
        for (int update = 0; update < 40; ++update) {
            manager->Update(c.step);
            ASSERT_GE(Voice().volume, 0.0f) << c.fade << " ms in steps of " << c.step << ", update " << update;
        }
        EXPECT_FALSE(manager->IsVoicePlaying(handle)) << c.fade;
        Render(500);
        EXPECT_EQ(Peak(Render(500)), 0.0f) << c.fade;
    }
}

TEST_F(AudioFade, AFadeOfNoTimeEndsThePlayAtOnce) {
    manager->FadeOutVoice(handle, 0);
    EXPECT_FALSE(manager->IsVoicePlaying(handle));
    manager->Update(10);
    // The voice is stopped without its volume being touched.
    EXPECT_EQ(Voice().volume, 1.0f);
    Render(500);
    EXPECT_EQ(Peak(Render(500)), 0.0f);
}

TEST_F(AudioFade, OnlyAStartedVoiceFades) {
    CSoundSource* streamed = LoadTone(u"streamed.wav", 44100, true);
    const int32_t waiting = manager->PlaySound(streamed, kPlayStreamed, 0.5f, 0);
    // The voice has not been started, so the request is dropped, not kept for later.
    manager->FadeOutVoice(waiting, 100);
    EXPECT_FALSE(manager->FindVoice(waiting)->fading);
    manager->FadeOutVoice(kNoVoice, 100);
    manager->StartVoice(waiting);
    manager->FadeOutVoice(waiting, 100);
    EXPECT_TRUE(manager->FindVoice(waiting)->fading);
}

}  // namespace
