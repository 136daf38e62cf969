#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "basics/asset_folders.h"
#include "basics/logging.h"
#include "engine/audio/audio_manager.h"
#include "platform/os/text.h"
#include "tests/engine/audio/wave_backend_capture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_writer.h"

// OpenAL reads its drivers and settings once per process, at its first call, so every
// test here runs its playing part in a child process of this program with the
// environment it needs; the parent checks what came out.
namespace {

constexpr char kChildFolder[] = "ZOVK_AUDIO_CHILD_FOLDER";
constexpr double kToneFrequency = 1000.0;
constexpr size_t kToneFrames = 11025;

testsupport::ChildResult RunAsChild(const testsupport::TempFolder& folder, zovk::test::Environment environment) {
    environment.emplace_back(kChildFolder, folder.Path().string());
    return zovk::test::RunThisTestAsChild(folder, std::move(environment));
}

// In the child: plays the tone in the folder's "audio" folder through the default device
// until its one-shot voice is released.
void PlayTone(const std::filesystem::path& folder, bool silent) {
    const std::u16string wide = os::Utf8ToUtf16(folder.string());
    SetLogFolder(wide);
    SetAssetFolders(wide.c_str(), wide.c_str(), wide.c_str());
    CAudioManager manager;
    ASSERT_TRUE(manager.Initialise());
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
    EXPECT_FALSE(manager.FindVoice(handle)->inUse);
    manager.Shutdown();
    SetLogFolder(u"");
}

// In the child, on the silent device: the tone (250 ms) plays as far as the game's updates have
// gone, however long the wall clock runs between them.
void PlayToneByUpdates(const std::filesystem::path& folder) {
    const std::u16string wide = os::Utf8ToUtf16(folder.string());
    SetLogFolder(wide);
    SetAssetFolders(wide.c_str(), wide.c_str(), wide.c_str());
    CAudioManager manager;
    ASSERT_TRUE(manager.Initialise());
    ASSERT_TRUE(manager.GetEngine()->IsSilent());
    CSoundSource* source = manager.AllocateSoundSource();
    ASSERT_TRUE(source->LoadWav(u"tone.wav", false));
    const int32_t handle = manager.PlaySound(source, kPlayOneShot | kPlayNotPositional, 1.0f, 0);
    manager.StartVoice(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    manager.Update(10);
    EXPECT_TRUE(manager.FindVoice(handle)->inUse) << "the tone played by the wall clock";
    for (int update = 0; update < 19; ++update) manager.Update(10);
    EXPECT_TRUE(manager.FindVoice(handle)->inUse) << "200 ms of a 250 ms tone";
    for (int update = 0; update < 10; ++update) manager.Update(10);
    EXPECT_FALSE(manager.FindVoice(handle)->inUse) << "300 ms of a 250 ms tone";
    manager.Shutdown();
    SetLogFolder(u"");
}

// In the child, on game-time output with a sound card: the tone (250 ms) ends after the game's
// 25th update of 10 ms however long the wall clock ran, and its sound reaches the card.
void PlayToneByUpdatesToTheCard(const std::filesystem::path& folder) {
    const std::u16string wide = os::Utf8ToUtf16(folder.string());
    SetLogFolder(wide);
    SetAssetFolders(wide.c_str(), wide.c_str(), wide.c_str());
    CAudioManager manager;
    ASSERT_TRUE(manager.Initialise(audio::Output::GameTime));
    ASSERT_FALSE(manager.GetEngine()->IsSilent());
    CSoundSource* source = manager.AllocateSoundSource();
    ASSERT_TRUE(source->LoadWav(u"tone.wav", false));
    const int32_t handle = manager.PlaySound(source, kPlayOneShot | kPlayNotPositional, 1.0f, 0);
    manager.StartVoice(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    int updates = 0;
    while (manager.FindVoice(handle)->inUse && updates < 100) {
        manager.Update(10);
        ++updates;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(updates, 25);
    EXPECT_LE(updates, 27);
    // The card plays on what it was given.
    for (int update = 0; update < 20; ++update) {
        manager.Update(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    manager.Shutdown();
    SetLogFolder(u"");
}

void WriteTone(const testsupport::TempFolder& folder) {
    const std::vector<int16_t> tone = testsupport::SineTone(kToneFrequency, 44100, kToneFrames, 1, 0.5);
    const std::vector<uint8_t> file = testsupport::Pcm16Wave(1, 44100, tone);
    folder.Write("audio/tone.wav", std::string(file.begin(), file.end()));
}

TEST(AudioOutput, PlaysAGeneratedToneThroughTheDeviceIntoTheWaveFile) {
    if (const char* child = std::getenv(kChildFolder)) return PlayTone(child, false);
    testsupport::TempFolder folder;
    WriteTone(folder);
    const testsupport::ChildResult result = RunAsChild(folder, zovk::test::WaveBackendEnvironment(folder));
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    const std::vector<int16_t> left = zovk::test::LeftChannel(folder.Wide(u"played.wav"));
    const zovk::test::TonePlayed tone = zovk::test::FindTone(left);
    ASSERT_LT(tone.first, tone.last) << left.size() << " frames played, none of them the tone";
    EXPECT_NEAR(static_cast<double>(tone.last - tone.first), kToneFrames, 50.0);
    EXPECT_NEAR(tone.crossings, 2.0 * kToneFrequency * kToneFrames / 44100.0, 4.0);
}

TEST(AudioOutput, WithoutASoundCardTheGameStillStartsAndItsSoundsPlayToTheirEnd) {
    if (const char* child = std::getenv(kChildFolder)) return PlayTone(child, true);
    testsupport::TempFolder folder;
    WriteTone(folder);
    const testsupport::ChildResult result = RunAsChild(folder, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(folder.Read("SystemLog.txt").find("No audio device could be opened: the game plays without sound.\n"),
              std::string::npos)
        << folder.Read("SystemLog.txt");
}

TEST(AudioOutput, WithoutASoundCardSoundsPlayByTheGamesUpdatesNotByTheWallClock) {
    if (const char* child = std::getenv(kChildFolder)) return PlayToneByUpdates(child);
    testsupport::TempFolder folder;
    WriteTone(folder);
    const testsupport::ChildResult result = RunAsChild(folder, {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

TEST(AudioOutput, GameTimeOutputPlaysByTheGamesUpdatesAndTheCardPlaysTheSound) {
    if (const char* child = std::getenv(kChildFolder)) return PlayToneByUpdatesToTheCard(child);
    testsupport::TempFolder folder;
    WriteTone(folder);
    const testsupport::ChildResult result = RunAsChild(folder, zovk::test::WaveBackendEnvironment(folder));
    ASSERT_TRUE(result.finished && result.exited) << result.err;
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    const std::vector<int16_t> left = zovk::test::LeftChannel(folder.Wide(u"played.wav"));
    const zovk::test::TonePlayed tone = zovk::test::FindTone(left);
    EXPECT_LT(tone.first, tone.last) << left.size() << " frames played, none of them the tone";
}

}  // namespace
