/*
 * Plays a generated sine tone through the audio manager and judges the result from outside the
 * process that played it. Each test body runs twice: the parent writes the tone and starts this
 * same program filtered to the same test, and the child, which finds kChildFolder set, goes
 * straight to PlayTone. The two halves share the temporary folder and the child's exit code, which
 * a failed expectation makes non-zero. The first test then measures the recorded wave file, the
 * second reads the child's log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/audio_manager.h"
#include "app/asset_folders.h"
#include "app/logging.h"
#include "app/riff_reader.h"
#include "platform/os/file.h"
#include "platform/os/text.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_writer.h"

// OpenAL reads its drivers and settings once per process, at its first call, so every
// test here runs its playing part in a child process of this program with the
// environment it needs; the parent checks what came out.
namespace {

// Both the mark of a child run and the folder it works in. Without it the child would take the
// parent's path and start a child of its own, and so on without end.
constexpr char kChildFolder[] = "ZOVK_AUDIO_CHILD_FOLDER";
constexpr double kToneFrequency = 1000.0;
// A quarter of a second at 44100 Hz, which is 250 periods of the tone.
constexpr size_t kToneFrames = 11025;

// Suite and name joined by a dot, the form --gtest_filter takes. GoogleTest has a current test
// only while one runs, so call this from within a test body.
std::string ThisTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

testsupport::ChildResult RunAsChild(const testsupport::TempFolder& folder,
                                    std::vector<std::pair<std::string, std::string>> environment) {
    environment.emplace_back(kChildFolder, folder.Path().string());
    testsupport::ChildRun run;
    // The link names the running binary itself, so the child is the same build whatever the
    // working folder is. This path exists on Linux only.
    run.arguments = {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + ThisTest()};
    run.folder = folder.Path();
    run.set = std::move(environment);
    return testsupport::RunChild(run);
}

// In the child: plays the tone in the folder's "audio" folder through the default device
// until its one-shot voice is released.
void PlayTone(const std::filesystem::path& folder, bool silent) {
    const std::u16string wide = os::Utf8ToUtf16(folder.string());
    // The log goes to the shared folder, where the parent can read SystemLog.txt after the child
    // has ended.
    SetLogFolder(wide);
    SetAssetFolders(wide.c_str(), wide.c_str(), wide.c_str());
    CAudioManager manager;
    ASSERT_TRUE(manager.Initialise());
    // Checked before playing, so that a run meant for a device cannot fall back to silence and
    // still pass because its voice ended.
    ASSERT_EQ(manager.GetEngine()->IsSilent(), silent);
    CSoundSource* source = manager.AllocateSoundSource();
    ASSERT_TRUE(source->LoadWav(u"tone.wav", false));
    const int32_t handle = manager.PlaySound(source, kPlayOneShot | kPlayNotPositional, 1.0f, 0);
    manager.StartVoice(handle);
    // Real output plays in real time; the bound only stops a hung device.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (manager.FindVoice(handle)->inUse && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        manager.Update(10);
    }
    // The loop also ends at the deadline; this tells a voice that finished from one that was still
    // playing then.
    EXPECT_FALSE(manager.FindVoice(handle)->inUse);
    manager.Shutdown();
    SetLogFolder(u"");
}

void WriteTone(const testsupport::TempFolder& folder) {
    const std::vector<int16_t> tone = testsupport::SineTone(kToneFrequency, 44100, kToneFrames, 1, 0.5);
    const std::vector<uint8_t> file = testsupport::Pcm16Wave(1, 44100, tone);
    folder.Write("audio/tone.wav", std::string(file.begin(), file.end()));
}

// The left channel of a 16-bit stereo wave file.
std::vector<int16_t> LeftChannel(const std::u16string& path) {
    os::File file(path, os::File::Mode::Read);
    RiffChunk fmt;
    RiffChunk data;
    if (!file.IsOpen() || FindRiffChunk(file, "fmt ", fmt) != RiffSearch::Found ||
        FindRiffChunk(file, "data", data) != RiffSearch::Found) {
        // An empty result makes the caller fail cleanly: first and last are then both 0, and its
        // ASSERT_LT does not hold.
        return {};
    }
    std::vector<uint8_t> bytes(data.size);
    file.Seek(data.dataOffset, os::File::Origin::Begin);
    // Shrunk to what was really read, so that a short read does not leave zero bytes that would
    // count as samples.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    std::vector<int16_t> left;
    // A stereo frame is four bytes, the left sample first with its low byte in front. Bytes 0x18
    // 0xFC give 0xFC18, 64536, which the cast turns into -1000. The i + 3 bound drops an
    // incomplete frame at the end.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return left;
}

TEST(AudioOutput, PlaysAGeneratedToneThroughTheDeviceIntoTheWaveFile) {
    // An ASSERT inside PlayTone leaves only PlayTone, so the return here is what keeps the child
    // out of the parent's part below.
    if (const char* child = std::getenv(kChildFolder)) return PlayTone(child, false);
    testsupport::TempFolder folder;
    WriteTone(folder);
    const std::string output = (folder.Path() / "played.wav").string();
    // Stereo int16 is the layout LeftChannel reads, and 44100 Hz is the tone's own rate, so
    // recorded frames can be compared with kToneFrames directly.
    folder.Write("openal.conf", "[general]\nchannels=stereo\nsample-type=int16\nfrequency=44100\n[wave]\nfile=" +
                                    output + "\n");
    const testsupport::ChildResult result = RunAsChild(
        folder, {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", (folder.Path() / "openal.conf").string()}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    const std::vector<int16_t> left = LeftChannel(folder.Wide(u"played.wav"));
    // The two start crossed over: if no sample is loud enough, first stays at the size and last at
    // 0, and the ASSERT_LT stops the test before the unsigned subtraction.
    size_t first = left.size();
    size_t last = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        // Leaves out the silence before and after the tone. Samples near a zero crossing inside it
        // are skipped too, which does no harm as only the outermost loud ones set the bounds.
        if (std::abs(left[i]) < 1000) continue;
        first = std::min(first, i);
        last = i;
    }
    ASSERT_LT(first, last) << left.size() << " frames played, none of them the tone";
    EXPECT_NEAR(static_cast<double>(last - first), kToneFrames, 50.0);
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
    // A sine changes sign twice a period: 2 * 1000 * 11025 / 44100 = 500 crossings. Length alone
    // would not show a wrong pitch.
    EXPECT_NEAR(crossings, 2.0 * kToneFrequency * kToneFrames / 44100.0, 4.0);
}

TEST(AudioOutput, WithoutASoundCardTheGameStillStartsAndItsSoundsPlayToTheirEnd) {
    if (const char* child = std::getenv(kChildFolder)) return PlayTone(child, true);
    testsupport::TempFolder folder;
    WriteTone(folder);
    // A driver name that OpenAL does not know leaves it without a device, so the child expects a
    // silent engine whose voice still comes to its end.
    const testsupport::ChildResult result = RunAsChild(folder, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(folder.Read("SystemLog.txt").find("No audio device could be opened: the game plays without sound.\n"),
              std::string::npos)
        << folder.Read("SystemLog.txt");
}

}  // namespace
