#include <AL/alc.h>
#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "app/audio_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/game_globals.h"
#include "game/definitions/sound_bank.h"
#include "platform/framework/device_creation.h"
#include "tests/flow/game_fixture.h"

namespace {

class BaseGameAudio : public zovk::test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(framework::CreateDevice(0, true, 320, 200, {}, {}), os::S_OK);
        g_pBaseGame = new CBaseGame;
    }
};

TEST_F(BaseGameAudio, StartsTheAudioManagerAtTheUserVolumeWithTheSoundBanksAndStopsThemAgain) {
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

TEST_F(BaseGameAudio, ShutdownBeforeInitialiseHasNothingToRelease) {
    g_pBaseGame->Shutdown();
    EXPECT_EQ(g_pAudioManager, nullptr);
    EXPECT_EQ(g_pSoundBank, nullptr);
}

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

}  // namespace
