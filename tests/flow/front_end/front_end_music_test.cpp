/*
 * Checks which voice carries the page music as the front end moves between pages, using a real
 * sound bank with two cues. Each test switches pages, notes the voice number and then runs the
 * audio manager's Update, since a stop or a fade is seen on the voice only after that. A page's
 * cue decides between three outcomes: the same cue goes on, another cue replaces it, and no cue
 * leaves it playing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_manager.h"
#include "flow/front_end/front_end.h"
#include "game/game_globals.h"
#include "tests/game/definitions/sound_fixture.h"

namespace {

using testsupport::CueRecord;
using testsupport::SoundOf;

// Pages 1 and 2 play cue 5, page 3 cue 6, page 4 none.
class FrontEndMusic : public zovk::test::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so the failure has to be
        // looked for here before the bank is built.
        if (HasFatalFailure()) return;
        WriteTones({"one.wav", "two.wav"});
        const CueRecord five{5, u"five", {{1, 1.0f, 0.0f}}, 0, 0.5f};
        const CueRecord six{6, u"six", {{2, 1.0f, 0.0f}}, 0, 0.5f};
        ASSERT_TRUE(LoadBank(
            testsupport::SoundBankFile({SoundOf(1, u"one", u"one.wav"), SoundOf(2, u"two", u"two.wav")}, {five, six})));
        bank.CreateInstances();
        EditorModeFlag = false;
        front->SetDefaultPages();
        front->Page(1).musicCue = 5;
        front->Page(2).musicCue = 5;
        front->Page(3).musicCue = 6;
        // The bank holds only cues 5 and 6, so this page asks for one that cannot start. The old
        // music stops all the same.
        front->Page(5).musicCue = 9;
    }

    std::unique_ptr<CFrontEnd> front = std::make_unique<CFrontEnd>();
};

TEST_F(FrontEndMusic, APageStartsItsMusicUnlessItPlaysAlready) {
    front->SwitchToPage(1);
    const int32_t first = front->GetPageMusicVoice();
    ASSERT_GE(first, 0);
    EXPECT_TRUE(manager->IsVoicePlaying(first));
    front->SwitchToPage(2);
    EXPECT_EQ(front->GetPageMusicVoice(), first) << "the same music goes on";
    front->SwitchToPage(4);
    EXPECT_EQ(front->GetPageMusicVoice(), first) << "a page without music leaves it playing";
    front->SwitchToPage(3);
    const int32_t second = front->GetPageMusicVoice();
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    manager->Update(10);
    EXPECT_FALSE(manager->IsVoicePlaying(first)) << "stopped at once";
    EXPECT_TRUE(manager->IsVoicePlaying(second));
    front->SwitchToPage(5);
    EXPECT_EQ(front->GetPageMusicVoice(), -1) << "a cue the bank lacks plays nothing";
    manager->Update(10);
    EXPECT_FALSE(manager->IsVoicePlaying(second));
}

TEST_F(FrontEndMusic, StoppingFadesTheMusicOutAndTheSameMusicStartsAgain) {
    front->SwitchToPage(1);
    const int32_t first = front->GetPageMusicVoice();
    front->StopPageMusic();
    // The stop fades over 500 milliseconds: 250 is half-way, and the 300 that follow bring the
    // total to 550, past the end.
    manager->Update(250);
    EXPECT_TRUE(manager->IsVoicePlaying(first)) << "half-way through the fade";
    manager->Update(300);
    EXPECT_FALSE(manager->IsVoicePlaying(first));
    // Page 2 has the same cue as page 1, but after a stop it no longer counts as playing and gets
    // a new voice.
    front->SwitchToPage(2);
    EXPECT_NE(front->GetPageMusicVoice(), first);
    EXPECT_GE(front->GetPageMusicVoice(), 0);
}

}  // namespace
