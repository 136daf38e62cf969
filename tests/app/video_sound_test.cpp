#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app_globals.h"
#include "app/riff_reader.h"
#include "platform/os/file.h"
#include "platform/video/clip.h"
#include "tests/app/video_texture_fixture.h"
#include "tests/support/child_process.h"

// OpenAL reads its drivers and settings once per process, at its first call, so each test
// here plays in a child process of this program with the environment it needs; the parent
// checks what came out.
namespace {

constexpr char kChildFolder[] = "ZOVK_VIDEO_SOUND_CHILD";
constexpr double kToneFrequency = 1000.0;
constexpr int kClipRate = 22050;
constexpr int kClipFrames = 20;

std::string ThisTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

testsupport::ChildResult RunAsChild(const testsupport::TempFolder& folder,
                                    std::vector<std::pair<std::string, std::string>> environment) {
    environment.emplace_back(kChildFolder, "1");
    testsupport::ChildRun run;
    run.arguments = {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + ThisTest()};
    run.folder = folder.Path();
    run.set = std::move(environment);
    return testsupport::RunChild(run);
}

// The left channel of a 16-bit stereo wave file.
std::vector<int16_t> LeftChannel(const std::u16string& path) {
    os::File file(path, os::File::Mode::Read);
    RiffChunk data;
    if (!file.IsOpen() || FindRiffChunk(file, "data", data) != RiffSearch::Found) return {};
    std::vector<uint8_t> bytes(data.size);
    file.Seek(data.dataOffset, os::File::Origin::Begin);
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    std::vector<int16_t> left;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return left;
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
    const std::string output = (folder.Path() / "played.wav").string();
    folder.Write("openal.conf", "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" +
                                    output + "\n");
    const testsupport::ChildResult result = RunAsChild(
        folder, {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder.Path() / "openal.conf").string()}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    const std::vector<int16_t> left = LeftChannel(folder.Wide(u"played.wav"));
    size_t first = left.size();
    size_t last = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::abs(left[i]) < 1000) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, last) << left.size() << " frames played, none of them the tone";
    // A second of sound, resampled to the device's 44100 Hz.
    EXPECT_NEAR(static_cast<double>(last - first), 44100.0, 441.0);
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    EXPECT_NEAR(crossings, 2.0 * kToneFrequency, 20.0);
}

TEST_F(VideoSound, WithoutASoundCardThePicturesStillPlayByTheClock) {
    if (std::getenv(kChildFolder) != nullptr) return PlayToneClip(false, false);
    const testsupport::ChildResult result = RunAsChild(folder, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
}

}  // namespace
