#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ogg_stream.h"
#include "tests/app/core/log_fixture.h"
#include "tests/tools/sample-project/sample_game_run.h"
#include "tools/sample-project/sample_game.h"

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
constexpr uint32_t kGold = 0xFFD040;

// The level's background colour, and the deepest channel difference a driver may round to.
constexpr uint32_t kLevelBackground = 0x080A28;
constexpr int kRounding = 2;

// The title's page lasts two seconds of game time: 120 frames at the fixed frame time. The
// first button (Space) fires the menu's selected element, "start".
constexpr uint32_t kTitleFrame = 100;
constexpr uint32_t kMenuFrame = 140;
constexpr uint32_t kStartFrame = 150;
constexpr uint32_t kPlayFrame = 240;

// Where the menu's texts stand: the title above, "start" under it, centred on the window.
constexpr Box kMenuTitle{kWidth / 2 - 240, 150, kWidth / 2 + 240, 240};
constexpr Box kStartText{kWidth / 2 - 60, kHeight / 2, kWidth / 2 + 60, kHeight / 2 + 50};
// The captions of the play pages (lost life, game over) and of the high-score table.
constexpr Box kPageCaption{kWidth / 2 - 200, 300, kWidth / 2 + 200, 350};
constexpr Box kTableCaption{kWidth / 2 - 200, 90, kWidth / 2 + 200, 150};
// The HUD's score caption in the top-left corner.
constexpr Box kScoreCaption{10, 10, 140, 55};
// What the cheapest enemy is worth when shot down.
constexpr int32_t kSaucerScore = 100;

// Leaves the menu through "start" and saves a frame of the level in play.
testsupport::InputScriptWriter PlayTheFirstLevel(uint32_t quitFrame = kPlayFrame + 5) {
    return testsupport::InputScriptWriter()
        .Screenshot(kMenuFrame, "menu.bmp")
        .KeyDown(kStartFrame, "Space")
        .KeyUp(kStartFrame + 2, "Space")
        .Screenshot(kPlayFrame, "play.bmp")
        .Quit(quitFrame);
}

// Threads that keep cores of this machine busy while they exist.
class MachineLoad {
public:
    static constexpr unsigned kLoadThreads = 2;

    MachineLoad() {
        // Enough to upset the timing of the runs' frames; the tests beside it still keep their bounds.
        for (unsigned i = 0; i < kLoadThreads; ++i) {
            m_threads.emplace_back([this] {
                volatile uint64_t spin = 0;
                while (!m_stop.load(std::memory_order_relaxed)) spin = spin + 1;
            });
        }
    }
    ~MachineLoad() {
        m_stop = true;
        for (std::thread& thread : m_threads) thread.join();
    }
    MachineLoad(const MachineLoad&) = delete;
    MachineLoad& operator=(const MachineLoad&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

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

// The menu's "start" leaves it for the first level: the level's background fills the window and
// the HUD shows over it, with nothing in the logs.
TEST_F(SampleGamePlay, TheStartElementLeavesTheMenuForTheFirstLevel) {
    const testsupport::ChildResult result = run.Play(PlayTheFirstLevel());
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const auto menu = run.Screenshot("menu.bmp");
    const auto play = run.Screenshot("play.bmp");
    ASSERT_TRUE(menu && play) << run.SystemLog();
    ASSERT_EQ(play->width, kWidth);
    ASSERT_EQ(play->height, kHeight);

    for (const auto& [x, y] : {std::pair{2u, 2u}, std::pair{kWidth - 3, 80u}, std::pair{kWidth / 2, kHeight / 2},
                               std::pair{40u, kHeight - 40}, std::pair{kWidth - 40, kHeight - 200}}) {
        EXPECT_EQ(ShareNear(*play, Box{x, y, x + 1, y + 1}, kLevelBackground, kRounding), 1.0)
            << x << ", " << y << ": 0x" << std::hex << play->At(x, y);
    }
    EXPECT_GT(ShareNear(*play, kScoreCaption, kSky, 24), 0.08);
    EXPECT_EQ(ShareNear(*play, kStartText, kWhite, 24), 0.0) << "the menu is gone";
    EXPECT_EQ(ShareNear(*menu, kScoreCaption, kSky, 24), 0.0) << "no HUD over the menu";

    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// Two runs of one script at the fixed frame time, side by side on a busy machine with a sound
// driver that plays by the wall clock, show the same frames and log the same steps: the enemies'
// moves and shots, which draw on the one random sequence as the sounds do, go alike.
TEST_F(SampleGamePlay, TwoRunsOfOneScriptAreAlike) {
    constexpr uint32_t kLaterFrame = 600;
    testsupport::InputScriptWriter script = PlayTheFirstLevel(kLaterFrame + 5);
    script.KeyDown(kStartFrame + 20, "Space");
    for (uint32_t sweep = kStartFrame + 40; sweep < kLaterFrame; sweep += 120) {
        script.KeyDown(sweep, "Left").KeyUp(sweep + 60, "Left").KeyDown(sweep + 60, "Right").KeyUp(sweep + 120, "Right");
    }
    script.Screenshot(kLaterFrame, "later.bmp");
    const std::vector<std::pair<std::string, std::string>> card{{"ALSOFT_DRIVERS", "null"}};
    SampleGameRun again;
    testsupport::ChildResult first, second;
    {
        const MachineLoad load;
        // The second starts later, so that the two go at different paces frame by frame.
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            second = again.Play(script, card);
        });
        first = run.Play(script, card);
        other.join();
    }
    ASSERT_TRUE(first.finished && first.exitCode == 0) << SampleGameRun::Describe(first);
    ASSERT_TRUE(second.finished && second.exitCode == 0) << SampleGameRun::Describe(second);

    EXPECT_EQ(run.TimelessSystemLog(), again.TimelessSystemLog());
    for (const char* frame : {"menu.bmp", "play.bmp", "later.bmp"}) {
        const auto one = run.Screenshot(frame);
        const auto two = again.Screenshot(frame);
        ASSERT_TRUE(one && two) << frame;
        EXPECT_TRUE(one->pixels == two->pixels) << frame;
    }
}

// The first sector's countdown ends the level at its game time: the game is saved with the next
// level's number and the ship's lives and health, and the next level is prepared.
TEST_F(SampleGamePlay, TheFirstSectorEndsOnItsTimerAndTheGameIsSaved) {
    // 30 s at the fixed frame time from the start, then the level-complete page's 1.5 s.
    constexpr uint32_t kSectorFrames = 1802;
    constexpr uint32_t kLevelCompleteFrames = 91;
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter()
                                                         .KeyDown(kStartFrame, "Space")
                                                         .KeyUp(kStartFrame + 2, "Space")
                                                         .KeyDown(kStartFrame + 20, "Space")
                                                         .Screenshot(kStartFrame + kSectorFrames - 60, "before.bmp")
                                                         .Quit(kStartFrame + kSectorFrames + kLevelCompleteFrames + 60));
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const std::string log = run.SystemLog();
    const size_t prepared = log.find("Game Prepared\n");
    ASSERT_NE(prepared, std::string::npos) << log;
    EXPECT_NE(log.find("Level Prepared\n", prepared), std::string::npos) << "the next level was not prepared\n" << log;

    const std::string saved = run.Game().Read(std::string(sample::kGameName) + ".sav");
    ASSERT_GE(saved.size(), 5 * sizeof(int32_t)) << "no saved game";
    const auto word = [&saved](size_t index) {
        int32_t value = 0;
        std::memcpy(&value, saved.data() + index * sizeof(int32_t), sizeof(value));
        return value;
    };
    EXPECT_EQ(word(0), 1) << "the next level's number";
    // Only a destroyed enemy scores; the cheapest is worth a saucer's kill score.
    EXPECT_GE(word(1), kSaucerScore) << "no enemy was shot down";
    EXPECT_GE(word(2), 1) << "lives";
    EXPECT_LE(word(2), 3) << "lives";
    EXPECT_GT(word(4), 0) << "health";

    // A second before the end the level still plays under its HUD.
    const auto before = run.Screenshot("before.bmp");
    ASSERT_TRUE(before);
    EXPECT_GT(ShareNear(*before, kScoreCaption, kSky, 24), 0.08);
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << log;
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// A ship that sweeps from side to side under the enemies, firing, shoots some down but flies into
// their fire: it is lost three times in the first sector, the last loss ends the game, and the
// score enters the high-score table on disk under the name typed on its page.
TEST_F(SampleGamePlay, AShipLostThreeTimesEndsTheGameAndItsScoreEntersTheTable) {
    constexpr uint32_t kFirstSweep = 230;
    constexpr uint32_t kSweepFrames = 60;
    constexpr uint32_t kFirstLossShown = 570;
    constexpr uint32_t kGameOverShown = 1500;
    constexpr uint32_t kTablePage = 1680;
    testsupport::InputScriptWriter script;
    script.KeyDown(kStartFrame, "Space").KeyUp(kStartFrame + 2, "Space").KeyDown(kStartFrame + 20, "Space");
    // Left for a second, a second still, right for a second, a second still, and again.
    for (uint32_t sweep = kFirstSweep; sweep < kTablePage; sweep += 4 * kSweepFrames) {
        script.KeyDown(sweep, "Left").KeyUp(sweep + kSweepFrames, "Left");
        script.KeyDown(sweep + 2 * kSweepFrames, "Right").KeyUp(sweep + 3 * kSweepFrames, "Right");
    }
    script.Screenshot(kFirstLossShown, "lost.bmp").Screenshot(kGameOverShown, "over.bmp");
    uint32_t frame = kTablePage;
    for (const char* key : {"A", "C", "E", "Return"}) script.Press(frame += 4, key);
    script.Screenshot(frame + 4, "table.bmp").Quit(frame + 10);
    const testsupport::ChildResult result = run.Play(script);
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);

    const auto lost = run.Screenshot("lost.bmp");
    const auto over = run.Screenshot("over.bmp");
    const auto table = run.Screenshot("table.bmp");
    ASSERT_TRUE(lost && over && table) << run.SystemLog();
    EXPECT_GT(ShareNear(*lost, kPageCaption, kGold, 24), 0.05) << "no lost-life page";
    EXPECT_GT(ShareNear(*over, kPageCaption, kGold, 24), 0.05) << "no game-over page";
    EXPECT_GT(ShareNear(*table, kTableCaption, kGold, 24), 0.05) << "no high-score page";
    EXPECT_FALSE(std::filesystem::exists(run.Game().Path() / (std::string(sample::kGameName) + ".sav")))
        << "the sector was not to be finished";

    // The table's first entry: the score, then the name in 32 UTF-16 units.
    const std::string scores = run.Game().Read(std::string(sample::kGameName) + ".hst");
    constexpr size_t kEntryBytes = 4 + 32 * 2;
    ASSERT_EQ(scores.size(), 5 * kEntryBytes) << "no high-score table on disk";
    int32_t best = 0;
    std::memcpy(&best, scores.data(), sizeof(best));
    EXPECT_GE(best, kSaucerScore);
    std::u16string name(3, u'\0');
    std::memcpy(name.data(), scores.data() + 4, name.size() * sizeof(char16_t));
    EXPECT_EQ(name, u"ACE");
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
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
