/*
 * Starts and stops the game's audio through CBaseGame and checks what each step leaves in the
 * globals. SetUp creates a device and a new game object; Initialise must then fill the audio
 * manager and both sound bank pointers, and Shutdown must set them back to null, even if nothing
 * was started. The scripted test runs itself a second time as a child process, because it needs
 * its own environment variables: the parent judges only the child's exit code and output, while
 * the child plays a real tone.
 */
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/audio/audio_globals.h"
#include "engine/audio/audio_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/definitions/sound_bank.h"
#include "game/game_globals.h"
#include "platform/framework/device_creation.h"
#include "platform/framework/init.h"
#include "platform/os/text.h"
#include "tests/engine/audio/wave_backend_capture.h"
#include "tests/flow/game_fixture.h"
#include "tests/support/wave_writer.h"

namespace {

// Set in the child process that plays through a driver that keeps the wall clock's pace.
constexpr char kPlayingChild[] = "ZOVK_PLAYING_AUDIO_CHILD";

class BaseGameAudio : public zovk::test::GameFixture {
protected:
    // The base fixture goes first, then the device, then the game. A failed assertion here keeps
    // the test body from running, so no test starts without a device.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(framework::CreateDevice(0, true, 320, 200, {}, {}), os::S_OK);
        g_pBaseGame = new CBaseGame;
    }
};

TEST_F(BaseGameAudio, StartsTheAudioManagerAtTheUserVolumeWithTheSoundBanksAndStopsThemAgain) {
    // Has to be set before Initialise, which passes it on to the new audio manager as the master
    // volume.
    UserVolume = 0.4f;
    ASSERT_EQ(g_pBaseGame->Initialise(), os::S_OK);
    EXPECT_TRUE(g_pAudioManager->IsInitialised());
    EXPECT_EQ(g_pAudioManager->GetMasterVolume(), 0.4f);
    ASSERT_NE(g_pSoundBank, nullptr);
    ASSERT_NE(g_pSecondSoundBank, nullptr);
    EXPECT_NE(g_pSoundBank, g_pSecondSoundBank);
    EXPECT_EQ(SystemLog().find("Unable to create Audio Manager."), std::string::npos) << SystemLog();

    g_pBaseGame->Shutdown();
    EXPECT_EQ(g_pAudioManager, nullptr) << "deleted after the sound banks that use it";
    EXPECT_EQ(g_pSoundBank, nullptr);
    EXPECT_EQ(g_pSecondSoundBank, nullptr);
}

// Only SetUp has run, so there is a device and a game object but no audio; Shutdown has to cope
// with that.
TEST_F(BaseGameAudio, ShutdownBeforeInitialiseHasNothingToRelease) {
    g_pBaseGame->Shutdown();
    EXPECT_EQ(g_pAudioManager, nullptr);
    EXPECT_EQ(g_pSoundBank, nullptr);
}

// Both rounds use the same game object, so nothing the first round leaves behind may keep the
// second from opening the output.
TEST_F(BaseGameAudio, EachInitialiseMakesAManagerOfItsOwnThatItsShutdownTakesAway) {
    ASSERT_EQ(g_pBaseGame->Initialise(), os::S_OK);
    ASSERT_NE(g_pAudioManager, nullptr);
    EXPECT_NE(g_pAudioManager->GetEngine(), nullptr) << "the output is open";
    g_pBaseGame->Shutdown();
    EXPECT_EQ(g_pAudioManager, nullptr);
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "no OpenAL context is left current";

    ASSERT_EQ(g_pBaseGame->Initialise(), os::S_OK);
    ASSERT_NE(g_pAudioManager, nullptr);
    EXPECT_TRUE(g_pAudioManager->IsInitialised()) << "a second start opens the output again";
    g_pBaseGame->Shutdown();
    EXPECT_EQ(g_pAudioManager, nullptr);
}

// Whether a voice still plays steers the game, so a scripted run plays its voices by the game's
// updates even on a sound card that plays by the wall clock: a 250 ms tone outlasts 400 ms of
// the wall clock without an update, and ends after 250 ms of updates.
TEST_F(BaseGameAudio, AScriptedRunPlaysItsVoicesByTheGamesUpdatesOnASoundCard) {
    // The variable is set only for the child. The parent finds it missing, starts the child and
    // returns; without this check each child would start another.
    if (!std::getenv(kPlayingChild)) {
        const testsupport::ChildResult result =
            zovk::test::RunThisTestAsChild(folder, {{"ALSOFT_DRIVERS", "null"}, {kPlayingChild, "1"}});
        // The exit code means something only if the child ended by itself, so that is asserted
        // first.
        ASSERT_TRUE(result.finished && result.exited) << result.err;
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        // An exit code of 0 is not enough, for a run whose filter matches no test can also end
        // with 0. The summary line shows that one test ran and passed.
        EXPECT_NE(result.out.find("[  PASSED  ] 1 test."), std::string::npos) << result.out;
        return;
    }
    // 11025 frames at 44100 frames a second last 0.25 s.
    constexpr size_t kToneFrames = 11025;
    const std::vector<uint8_t> tone =
        testsupport::Pcm16Wave(1, 44100, testsupport::SineTone(1000.0, 44100, kToneFrames, 1, 0.5));
    folder.Write("audio/tone.wav", std::string(tone.begin(), tone.end()));
    folder.Write("input.txt", "100000 quit\n");
    // The script is named on the command line before Init and Initialise, so the run is a scripted
    // one from its start.
    const std::string script = "-inputscript:" + (folder.Path() / "input.txt").string();
    const char* const arguments[] = {"game", script.c_str()};
    framework::SetCommandLine(2, arguments);
    ASSERT_EQ(framework::Init(true, false, false, false), os::S_OK);
    ASSERT_EQ(g_pBaseGame->Initialise(), os::S_OK);
    // With a silent engine the rest would pass or fail without saying anything about a sound card.
    ASSERT_FALSE(g_pAudioManager->GetEngine()->IsSilent()) << "the sound reaches the card";
    const std::u16string wide = os::Utf8ToUtf16(folder.Path().string());
    // LoadWav gets only the bare file name, so the asset folders must point at the test's folder
    // first; the tone lies in its audio subfolder.
    SetAssetFolders(wide.c_str(), wide.c_str(), wide.c_str());
    CSoundSource* source = g_pAudioManager->AllocateSoundSource();
    ASSERT_TRUE(source->LoadWav(u"tone.wav", false));
    const int32_t handle = g_pAudioManager->PlaySound(source, kPlayOneShot | kPlayNotPositional, 1.0f, 0);
    g_pAudioManager->StartVoice(handle);
    // 400 ms is longer than the 250 ms tone, so a voice that followed the wall clock would be over
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    g_pAudioManager->Update(10);
    EXPECT_TRUE(g_pAudioManager->FindVoice(handle)->inUse) << "the tone played by the wall clock";
    // With the update above these make 30 updates of 10 ms, 300 ms in all, which is 50 ms more
    // than the tone needs.
    for (int update = 0; update < 29; ++update) g_pAudioManager->Update(10);
    EXPECT_FALSE(g_pAudioManager->FindVoice(handle)->inUse) << "300 ms of a 250 ms tone";
    g_pBaseGame->Shutdown();
}

}  // namespace
