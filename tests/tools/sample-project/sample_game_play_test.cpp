#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/ogg_stream.h"
#include "tests/app/log_fixture.h"
#include "tests/tools/sample-project/sample_game_run.h"

namespace {

using sampletest::Box;
using sampletest::SampleGameRun;
using sampletest::ShareNear;
using zovk::test::kStampPattern;

// The window the player gets with no display, and the screens' colours.
constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kSky = 0x80C0FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// The title's page lasts two seconds of game time: 120 frames at the fixed frame time.
constexpr uint32_t kTitleFrame = 100;
constexpr uint32_t kMenuFrame = 140;

// Where the menu's texts stand: the title above, "start" under it, centred on the window.
constexpr Box kMenuTitle{kWidth / 2 - 240, 150, kWidth / 2 + 240, 240};
constexpr Box kStartText{kWidth / 2 - 60, kHeight / 2, kWidth / 2 + 60, kHeight / 2 + 50};

class SampleGamePlay : public ::testing::Test {
protected:
    SampleGameRun run;
};

TEST_F(SampleGamePlay, AScriptedQuitEndsTheGameCleanlyWithNothingInTheLogs) {
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter().Quit(90));
    ASSERT_TRUE(result.finished) << "the scripted quit did not end the game\n" << SampleGameRun::Describe(result);
    ASSERT_TRUE(result.exited) << SampleGameRun::Describe(result);
    EXPECT_EQ(result.exitCode, 0) << SampleGameRun::Describe(result);

    const std::string log = run.SystemLog();
    EXPECT_NE(log.find("FrameRender: Processing frame 20.\n"), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\nLog completed: ") + kStampPattern + "\n$"))) << log;
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << log;
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// Every data file is read whole, and the first level is prepared from the map.
TEST_F(SampleGamePlay, TheGamesDataLoadsWholeAndItsFirstLevelIsPrepared) {
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter().Quit(30));
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const std::string log = run.SystemLog();
    size_t after = 0;
    for (const char* step : {"Preparing the Game\n", "Preparing Level\n", "Level Prepared\n", "Game Prepared\n"}) {
        const size_t found = log.find(step, after);
        ASSERT_NE(found, std::string::npos) << step << " after " << after << ":\n" << log;
        after = found;
    }
    for (const char* damaged : {"not a valid Quillmoor file", "Unexpected end", "No level found", "Using default"}) {
        EXPECT_EQ(log.find(damaged), std::string::npos) << damaged << "\n" << log;
    }
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << log;
}

// The title gives way to the menu after its time in game time, however fast the machine draws.
TEST_F(SampleGamePlay, TheTitleGivesWayToTheMenuWithItsStartElement) {
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter()
                                                         .Screenshot(kTitleFrame, "title.bmp")
                                                         .Screenshot(kMenuFrame, "menu.bmp")
                                                         .Quit(kMenuFrame + 5));
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const auto title = run.Screenshot("title.bmp");
    const auto menu = run.Screenshot("menu.bmp");
    ASSERT_TRUE(title && menu) << run.SystemLog();
    ASSERT_EQ(menu->width, kWidth);
    ASSERT_EQ(menu->height, kHeight);

    // Letters cover a part of their box; the empty screen leaves it dark.
    EXPECT_GT(ShareNear(*menu, kMenuTitle, kSky, 24), 0.08);
    EXPECT_GT(ShareNear(*menu, kStartText, kWhite, 24), 0.08);
    EXPECT_EQ(ShareNear(*title, kStartText, kWhite, 24), 0.0);
    EXPECT_EQ(ShareNear(*title, kMenuTitle, kSky, 24), 0.0) << "the title's own caption stands lower";
}

// Two runs of one script at the fixed frame time show the same frames and log the same steps.
TEST_F(SampleGamePlay, TwoRunsOfOneScriptAreAlike) {
    const testsupport::InputScriptWriter script =
        testsupport::InputScriptWriter().Screenshot(kMenuFrame, "frame.bmp").Quit(kMenuFrame + 5);
    const testsupport::ChildResult first = run.Play(script);
    SampleGameRun again;
    const testsupport::ChildResult second = again.Play(script);
    ASSERT_TRUE(first.finished && first.exitCode == 0) << SampleGameRun::Describe(first);
    ASSERT_TRUE(second.finished && second.exitCode == 0) << SampleGameRun::Describe(second);

    EXPECT_EQ(run.TimelessSystemLog(), again.TimelessSystemLog());
    const auto one = run.Screenshot("frame.bmp");
    const auto two = again.Screenshot("frame.bmp");
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->pixels == two->pixels);
}

// The music streams through the engine's decoder as it plays, so a file the encoder got wrong
// would only be heard, not logged.
TEST_F(SampleGamePlay, TheOggVorbisSoundsDecodeWholeInTheEngine) {
    struct Sound {
        const char16_t* file;
        size_t samples;
    };
    for (const Sound& sound : {Sound{u"audio\\music.ogg", 8 * 22050}, Sound{u"audio\\pickup.ogg", 22050 * 3 / 10}}) {
        SCOPED_TRACE(std::string(sound.file, sound.file + std::char_traits<char16_t>::length(sound.file)));
        COggStream stream;
        ASSERT_EQ(stream.Open(run.Game().Wide(sound.file)), COggStream::OpenResult::Opened);
        EXPECT_EQ(stream.Channels(), 1);
        EXPECT_EQ(stream.Rate(), 22050u);
        std::vector<uint8_t> buffer(4096);
        size_t decoded = 0;
        for (size_t got; (got = stream.Read(buffer.data(), buffer.size())) != 0;) decoded += got;
        EXPECT_EQ(decoded, sound.samples * 2);
    }
}

}  // namespace
