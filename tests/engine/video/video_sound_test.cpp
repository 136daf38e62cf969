#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/video_globals.h"
#include "platform/video/clip.h"
#include "tests/engine/audio/wave_backend_capture.h"
#include "tests/engine/video/video_texture_fixture.h"
#include "tests/support/child_process.h"

// OpenAL reads its drivers and settings once per process, at its first call, so each test
// here plays in a child process of this program with the environment it needs; the parent
// checks what came out.
namespace {

constexpr char kChildFolder[] = "ZOVK_VIDEO_SOUND_CHILD";
constexpr double kToneFrequency = 1000.0;
constexpr int kClipRate = 22050;
constexpr int kClipFrames = 20;

testsupport::ChildResult RunAsChild(const testsupport::TempFolder& folder, zovk::test::Environment environment) {
    environment.emplace_back(kChildFolder, "1");
    return zovk::test::RunThisTestAsChild(folder, std::move(environment));
}

class VideoSound : public zovk::test::VideoTextureFixture {
protected:
    // In the child: a second of the tone under 20 frames of 1/16 s, played on the player
    // until the pictures are done, one 10 ms game frame at a time.
    void PlayToneClip(bool withDevice, bool realTime) {
        player.Initialise();
        ASSERT_EQ(g_pVideoAudioDevice != nullptr, withDevice);
        ASSERT_EQ(g_pVideoAudioContext != nullptr, withDevice);
        testsupport::TheoraClip clip = zovk::test::QuadrantClip(kClipFrames);
        clip.audioChannels = 1;
        clip.audioRate = kClipRate;
        clip.audio = zovk::test::Sine(kToneFrequency, kClipRate, kClipRate, 1);
        WriteVideo("project", "tone.ogv", clip);
        player.Open(u"tone.ogv", false);
        ASSERT_NE(player.GetClip(), nullptr);
        ASSERT_NE(player.GetClip()->GetAudioInterface(), nullptr);
        player.Play();
        framework::SetConstantFrameTime(true, 0.01f);
        // Sound that really plays takes its time; the bound only stops a hung device.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!player.IsFinished() && std::chrono::steady_clock::now() < deadline) {
            if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step();
        }
        EXPECT_TRUE(player.IsFinished());
        EXPECT_EQ(player.GetFrameNumber(), kClipFrames - 1);
        player.Shutdown();
        EXPECT_EQ(g_pVideoAudioDevice, nullptr);
        EXPECT_EQ(g_pVideoAudioContext, nullptr);
    }
};

TEST_F(VideoSound, AClipsSoundTrackPlaysThroughTheVideoDevice) {
    if (std::getenv(kChildFolder) != nullptr) return PlayToneClip(true, true);
    const testsupport::ChildResult result = RunAsChild(folder, zovk::test::WaveBackendEnvironment(folder));
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    const std::vector<int16_t> left = zovk::test::LeftChannel(folder.Wide(u"played.wav"));
    const zovk::test::TonePlayed tone = zovk::test::FindTone(left);
    ASSERT_LT(tone.first, tone.last) << left.size() << " frames played, none of them the tone";
    // A second of sound, resampled to the device's 44100 Hz.
    EXPECT_NEAR(static_cast<double>(tone.last - tone.first), 44100.0, 441.0);
    EXPECT_NEAR(tone.crossings, 2.0 * kToneFrequency, 20.0);
}

TEST_F(VideoSound, WithoutASoundCardThePicturesStillPlayByTheClock) {
    if (std::getenv(kChildFolder) != nullptr) return PlayToneClip(false, false);
    const testsupport::ChildResult result = RunAsChild(folder, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
}

}  // namespace
