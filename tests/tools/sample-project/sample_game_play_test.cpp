#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/ogg_stream.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/refused_folder.h"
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
constexpr uint32_t kMenuItem = 0xA0AAC8;

// The level's background colour, and the deepest channel difference a driver may round to.
constexpr uint32_t kLevelBackground = 0x080A28;
constexpr int kRounding = 2;

// The title's page lasts two seconds of game time: 120 frames at the fixed frame time. The
// first button (Space) fires the menu's selected element, "start".
constexpr uint32_t kTitleFrame = 100;
constexpr uint32_t kMenuFrame = 140;
constexpr uint32_t kStartFrame = 150;
constexpr uint32_t kPlayFrame = 240;

// Where the menu's texts stand: the title above, "start" under it and "quit" last, centred on
// the window. The rows stand closer under the title than they did, so that they keep clear of
// one another and of the ship below them in a wide window too.
constexpr Box kMenuTitle{kWidth / 2 - 240, 150, kWidth / 2 + 240, 240};
constexpr Box kStartText{kWidth / 2 - 60, 290, kWidth / 2 + 60, 335};
constexpr Box kQuitText{kWidth / 2 - 60, 430, kWidth / 2 + 60, 478};
// The captions of the play pages (lost life, game over, pause), the dimmed field round them,
// and the high-score table's title, its rows and, under them, its prompt for a name.
constexpr Box kPageCaption{kWidth / 2 - 200, 325, kWidth / 2 + 200, 380};
constexpr Box kAroundCaption{220, 306, kWidth - 220, 410};
constexpr Box kTableCaption{kWidth / 2 - 200, 180, kWidth / 2 + 200, 222};
constexpr Box kTableRows{kWidth / 2 - 200, 265, kWidth / 2 + 200, 530};
constexpr Box kNamePrompt{kWidth / 2 - 200, 550, kWidth / 2 + 200, 580};
// The HUD's lives caption, the life icon beside it and the count.
constexpr Box kLivesCorner{770, 0, kWidth, 60};
// The HUD's score caption in the top-left corner.
constexpr Box kScoreCaption{10, 10, 140, 55};
// What the cheapest enemy is worth when shot down.
constexpr int32_t kSaucerScore = 100;
// The play field under the HUD's line.
constexpr Box kPlayField{0, 60, kWidth, kHeight};
// Where the cruiser flies down in its first seconds, and where the wreck lies.
constexpr Box kCruiserPath{730, 100, 820, 280};
constexpr Box kWreck{140, 270, 250, 380};
// Where the second sector's vee flies in its first seconds, and a few pixels fewer than one
// saucer's red body shows there.
constexpr Box kSecondVee{60, 420, 290, 500};
constexpr size_t kSaucerBody = 220;

// How many of a box's pixels, as red, green and blue, pass a test.
template <typename Test>
size_t CountPixels(const testsupport::BmpPicture& picture, Box box, Test test) {
    size_t passed = 0;
    for (uint32_t y = box.top; y < box.bottom; ++y) {
        for (uint32_t x = box.left; x < box.right; ++x) {
            const uint32_t pixel = picture.At(x, y);
            passed += test(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF) ? 1 : 0;
        }
    }
    return passed;
}

// The pixels of the cruiser's hull: darker than the night on its side away from the light, red
// well above blue on its side that faces it; never a star's, which are bluish white.
size_t HullPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t, uint32_t blue) { return blue < 30 || red > blue + 60; });
}

// The pixels of the cruiser's hull in full sunlight.
size_t SunlitHullPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t, uint32_t blue) { return red > 150 && blue < 80; });
}

// Black pixels: the night is never black, nor is a hull that the level's ambient light reaches.
size_t BlackPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red < 16 && green < 16 && blue < 16;
    });
}

// The pixels of a saucer's red body, not its gold dome.
size_t SaucerBodyPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red > 185 && red < 235 && green > 35 && green < 85 && blue > 25 && blue < 75;
    });
}

// The pixels of a saucer's red body dimmed under a page's veil: redder than blue, where the
// night and its stars are bluer.
size_t DimmedSaucerPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t, uint32_t blue) { return red > 40 && red > blue + 15; });
}

// The pixels of the ship's blue hull dimmed under a page's veil: greener than red, where a dimmed
// star's glow is as red as green.
size_t DimmedShipPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red <= 35 && green >= red + 12 && green <= 55 && blue >= 75 && blue <= 100;
    });
}

// The pixels of an explosion's sparks, whichever of their frames shows: full red, some green, the
// night's little blue; neither a saucer's duller red, nor its dome's or the captions' gold, nor
// the cruiser's sunlit hull, whose red light leaves less blue than the night has.
size_t FlamePixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red > 230 && green > 40 && green < 190 && blue > 30 && blue < 70;
    });
}

// The pixels of the ship's bolts: pale yellow, white at their core.
size_t BoltPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red > 230 && green > 220 && blue > 90;
    });
}

// The pixels of the enemies' plasma: magenta, far from any flame, saucer or bolt.
size_t PlasmaPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        return red > 180 && green < 120 && blue > 170;
    });
}

// The bright pixels that are not a caption's gold or white: stars, ships, enemies and shots.
size_t FieldPixels(const testsupport::BmpPicture& picture, Box box) {
    return CountPixels(picture, box, [](uint32_t red, uint32_t green, uint32_t blue) {
        const uint32_t brightest = std::max({red, green, blue});
        const bool caption = red > 60 && green * 10 > red * 6 && (blue * 10 < green * 7 || (green > 200 && blue > 200));
        return brightest > 90 && !caption;
    });
}

// The rows of a box that hold pixels within tolerance of a colour: the first and the last.
struct Rows {
    uint32_t top = UINT32_MAX, bottom = 0;
};
Rows RowsNear(const testsupport::BmpPicture& picture, Box box, uint32_t colour, int tolerance) {
    Rows rows;
    for (uint32_t y = box.top; y < box.bottom; ++y) {
        if (ShareNear(picture, Box{box.left, y, box.right, y + 1}, colour, tolerance) == 0.0) continue;
        rows.top = std::min(rows.top, y);
        rows.bottom = std::max(rows.bottom, y);
    }
    return rows;
}

// The columns of a box whose pixels pass a test: the first and the last, as a width.
template <typename Test>
uint32_t SpanOf(const testsupport::BmpPicture& picture, Box box, Test test) {
    uint32_t left = UINT32_MAX, right = 0;
    for (uint32_t x = box.left; x < box.right; ++x) {
        if (CountPixels(picture, Box{x, box.top, x + 1, box.bottom}, test) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left > right ? 0 : right - left + 1;
}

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

TEST_F(SampleGamePlay, AScriptedQuitEndsTheGameCleanlyWithNothingInTheLogsNorOnStandardError) {
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter().Quit(90));
    ASSERT_TRUE(result.finished) << "the scripted quit did not end the game\n" << SampleGameRun::Describe(result);
    ASSERT_TRUE(result.exited) << SampleGameRun::Describe(result);
    EXPECT_EQ(result.exitCode, 0) << SampleGameRun::Describe(result);
    // The sound card's default driver, as a person's first run has it: its libraries' complaints
    // of a missing card go to the system log.
    EXPECT_EQ(result.err, "");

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

    // Letters cover a part of their box; the empty screen leaves it dark. The chosen element,
    // "start", is lit in gold, "quit" stands in the menu's quiet colour.
    EXPECT_GT(ShareNear(*menu, kMenuTitle, kSky, 24), 0.08);
    EXPECT_GT(ShareNear(*menu, kStartText, kGold, 24), 0.08);
    // A star behind may come near either colour in a few pixels.
    constexpr double kStray = 0.01;
    EXPECT_LT(ShareNear(*menu, kStartText, kMenuItem, 24), kStray);
    EXPECT_GT(ShareNear(*menu, kQuitText, kMenuItem, 24), 0.08);
    EXPECT_LT(ShareNear(*menu, kQuitText, kGold, 24), kStray);
    EXPECT_EQ(ShareNear(*title, kStartText, kGold, 24), 0.0);
    EXPECT_EQ(ShareNear(*title, kMenuTitle, kSky, 24), 0.0) << "the title's own caption stands lower";
}

// The menu's "start" leaves it for the first level: the level's background fills the window and
// the HUD shows over it, with nothing in the logs. The HUD's life icon stands beside its caption,
// about as tall as its capitals.
TEST_F(SampleGamePlay, TheStartElementLeavesTheMenuForTheFirstLevel) {
    const testsupport::ChildResult result = run.PlayScript("first-level.txt");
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
    EXPECT_EQ(ShareNear(*play, kStartText, kGold, 24), 0.0) << "the menu is gone";
    EXPECT_EQ(ShareNear(*menu, kScoreCaption, kSky, 24), 0.0) << "no HUD over the menu";

    constexpr uint32_t kLifeGreen = 0x5ADC78;
    const Rows caption = RowsNear(*play, kLivesCorner, kSky, 40);
    const Rows icon = RowsNear(*play, kLivesCorner, kLifeGreen, 40);
    ASSERT_LE(caption.top, caption.bottom) << "no lives caption";
    ASSERT_LE(icon.top, icon.bottom) << "no life icon";
    EXPECT_NEAR(static_cast<int>(icon.bottom), static_cast<int>(caption.bottom), 2) << "the icon's foot";
    EXPECT_GE((icon.bottom - icon.top) * 10, (caption.bottom - caption.top) * 7) << "the icon's height";

    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// The ship holds its place and fires: the enemies it shoots down burst in the explosion's
// particles, flames that the play field shows nowhere before the first shot, thrown out wide
// of one spark and fading. The ship's bolts and the enemies' plasma look apart.
TEST_F(SampleGamePlay, AnEnemyShotDownBurstsIntoFlame) {
    // A saucer in the ship's line of fire is hit a little after frame 420.
    constexpr uint32_t kFirstBurst = 424, kLastBurst = 440, kBurstStep = 8;
    const testsupport::ChildResult result = run.PlayScript("explosion.txt");
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);

    const auto play = run.Screenshot("play.bmp");
    ASSERT_TRUE(play) << run.SystemLog();
    // A saucer's blended rim gives a few such pixels; a burst gives hundreds.
    constexpr size_t kNoFlame = 40, kRing = 200;
    EXPECT_LT(FlamePixels(*play, kPlayField), kNoFlame);
    // One spark is a sprite cell wide; the burst throws its flames several cells apart.
    constexpr uint32_t kRingWidth = 32, kBurstWidth = 3 * kRingWidth;
    constexpr size_t kShots = 10;
    size_t brightest = 0, bolts = 0, plasma = 0;
    uint32_t widest = 0;
    std::vector<size_t> flames;
    for (uint32_t frame = kFirstBurst; frame <= kLastBurst; frame += kBurstStep) {
        const auto burst = run.Screenshot("burst" + std::to_string(frame) + ".bmp");
        ASSERT_TRUE(burst) << frame;
        flames.push_back(FlamePixels(*burst, kPlayField));
        brightest = std::max(brightest, flames.back());
        widest = std::max(widest, SpanOf(*burst, kPlayField, [](uint32_t red, uint32_t green, uint32_t blue) {
                              return red > 120 && green > 20 && green * 10 < red * 8 && blue * 4 < red;
                          }));
        bolts = std::max(bolts, BoltPixels(*burst, kPlayField));
        plasma = std::max(plasma, PlasmaPixels(*burst, kPlayField));
    }
    EXPECT_GT(brightest, kRing) << "no explosion after the kill";
    EXPECT_GT(widest, kBurstWidth) << "the flames do not spread";
    EXPECT_LT(flames.back() * 2, brightest) << "the flames do not fade";
    EXPECT_GT(bolts, kShots) << "no bolt of the ship's";
    EXPECT_GT(plasma, kShots) << "no plasma of the enemies'";
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// The cruiser's body is the X file's model, which turns on its animation as it flies down: its
// outline grows and shrinks. The wreck behind the field is the OBJ file's, lying still while the
// stars pass. The level's sun lights the sides of both that face it.
TEST_F(SampleGamePlay, TheCruisersModelTurnsAndTheWreckLiesStillBothInTheSunlight) {
    constexpr uint32_t kFirst = kPlayFrame, kLast = kPlayFrame + 96, kStep = 12;
    testsupport::InputScriptWriter script;
    script.KeyDown(kStartFrame, "Space").KeyUp(kStartFrame + 2, "Space");
    std::vector<std::string> frames;
    for (uint32_t frame = kFirst; frame <= kLast; frame += kStep) {
        frames.push_back("model" + std::to_string(frame) + ".bmp");
        script.Screenshot(frame, frames.back());
    }
    script.Quit(kLast + 5);
    const testsupport::ChildResult result = run.Play(script);
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);

    std::vector<testsupport::BmpPicture> pictures;
    for (const std::string& frame : frames) {
        auto picture = run.Screenshot(frame);
        ASSERT_TRUE(picture) << frame;
        pictures.push_back(std::move(*picture));
    }
    // The cruiser: some hundreds of pixels, a few tens more or fewer as it turns, and tens of them
    // in the full red that only the sun gives its hull; none black, its sides away from the sun
    // in the level's ambient light.
    constexpr size_t kCruiserOutline = 400, kTurn = 40, kSunlit = 50;
    size_t smallest = SIZE_MAX, largest = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const size_t outline = HullPixels(pictures[i], kCruiserPath);
        EXPECT_GT(outline, kCruiserOutline) << frames[i];
        EXPECT_GT(SunlitHullPixels(pictures[i], kCruiserPath), kSunlit) << frames[i];
        EXPECT_EQ(BlackPixels(pictures[i], kCruiserPath), 0u) << frames[i];
        smallest = std::min(smallest, outline);
        largest = std::max(largest, outline);
    }
    EXPECT_GT(largest - smallest, kTurn) << "the cruiser does not turn";

    // The wreck: the pixels unlike the night that stay the same in every frame, and among them
    // the plates of its faces that the sun lights brightly.
    constexpr size_t kWreckOutline = 1000, kBrightPlates = 300;
    constexpr uint32_t kBrightGreen = 100;
    size_t still = 0, bright = 0;
    for (uint32_t y = kWreck.top; y < kWreck.bottom; ++y) {
        for (uint32_t x = kWreck.left; x < kWreck.right; ++x) {
            const uint32_t pixel = pictures.front().At(x, y);
            bool same = ShareNear(pictures.front(), Box{x, y, x + 1, y + 1}, kLevelBackground, 24) == 0.0;
            for (const testsupport::BmpPicture& picture : pictures) same = same && picture.At(x, y) == pixel;
            still += same ? 1 : 0;
            bright += same && (pixel >> 8 & 0xFF) > kBrightGreen ? 1 : 0;
        }
    }
    EXPECT_GT(still, kWreckOutline) << "no wreck lies behind the field";
    EXPECT_GT(bright, kBrightPlates) << "the sun does not light the wreck";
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
// level's number and the ship's lives and health, and the next level is prepared. Its vee of
// three wings stands low on the left, each wing at its slot, while the formation's lead follows
// its path from the middle of the slots: a lead left where it was made would carry the wings off
// the field.
TEST_F(SampleGamePlay, TheFirstSectorEndsOnItsTimerAndTheNextBeginsWithItsFormationInPlace) {
    // 30 s at the fixed frame time from the start, then the level-complete page's 1.5 s.
    constexpr uint32_t kSectorFrames = 1802;
    constexpr uint32_t kLevelCompleteFrames = 91;
    constexpr uint32_t kNextSectorFrame = kStartFrame + kSectorFrames + kLevelCompleteFrames;
    // Some seconds into the next sector, after its page.
    constexpr uint32_t kVeeFrame = kNextSectorFrame + 207;
    const testsupport::ChildResult result = run.Play(testsupport::InputScriptWriter()
                                                         .KeyDown(kStartFrame, "Space")
                                                         .KeyUp(kStartFrame + 2, "Space")
                                                         .KeyDown(kStartFrame + 20, "Space")
                                                         .Screenshot(kStartFrame + kSectorFrames - 60, "before.bmp")
                                                         .Screenshot(kVeeFrame, "vee.bmp")
                                                         .Quit(kVeeFrame + 5));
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

    // Where the three wings were placed, a little to the right of it as the lead drifts, and
    // nothing else flies there at that time.
    const auto vee = run.Screenshot("vee.bmp");
    ASSERT_TRUE(vee);
    EXPECT_GT(SaucerBodyPixels(*vee, kSecondVee), 3 * kSaucerBody) << "the wings are not where they were placed";
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << log;
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// A ship that shoots some enemies down and then climbs into them and falls back again flies into
// their fire: it is lost once in the first sector and twice in the next, the last loss ends the
// game, and the score enters the high-score table on disk under the name typed on its page. The
// captions stand over the frozen field dimmed so far that none of it reads as a letter; the table's
// page asks for the name while it is typed, and marks the new row in gold.
TEST_F(SampleGamePlay, AShipLostThreeTimesEndsTheGameAndItsScoreEntersTheTable) {
    const testsupport::ChildResult result = run.PlayScript("high-score.txt");
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);

    const auto lost = run.Screenshot("lost.bmp");
    const auto over = run.Screenshot("over.bmp");
    const auto entry = run.Screenshot("entry.bmp");
    const auto table = run.Screenshot("table.bmp");
    ASSERT_TRUE(lost && over && entry && table) << run.SystemLog();
    EXPECT_GT(ShareNear(*lost, kPageCaption, kGold, 24), 0.05) << "no lost-life page";
    EXPECT_GT(ShareNear(*over, kPageCaption, kGold, 24), 0.05) << "no game-over page";
    // A few pixels of the letters' blended edges may pass.
    constexpr size_t kEdgePixels = 20;
    EXPECT_LT(FieldPixels(*lost, kAroundCaption), kEdgePixels) << "the field shows through the lost-life page";
    EXPECT_LT(FieldPixels(*over, kAroundCaption), kEdgePixels) << "the field shows through the game-over page";
    // The ship lost is gone from the field, in the first sector and in the next.
    EXPECT_LT(DimmedShipPixels(*lost, kPlayField), kEdgePixels) << "the lost ship stays on the lost-life page";
    EXPECT_LT(DimmedShipPixels(*over, kPlayField), kEdgePixels) << "the lost ship stays on the game-over page";
    EXPECT_GT(ShareNear(*table, kTableCaption, kGold, 24), 0.05) << "no high-score page";
    EXPECT_GT(ShareNear(*entry, kNamePrompt, kSky, 40), 0.03) << "no prompt for the name";
    EXPECT_LT(ShareNear(*table, kNamePrompt, kSky, 40), 0.005) << "the prompt stays after Return";
    EXPECT_GT(ShareNear(*table, kTableRows, kGold, 24), 0.01) << "the new row is not marked";
    EXPECT_TRUE(std::filesystem::exists(run.Game().Path() / (std::string(sample::kGameName) + ".sav")))
        << "the first sector was to be finished";

    // The table: five entries of a score and a name in 32 UTF-16 units, best first, the new one
    // under the name typed.
    const std::string scores = run.Game().Read(std::string(sample::kGameName) + ".hst");
    constexpr size_t kEntryBytes = 4 + 32 * 2;
    ASSERT_EQ(scores.size(), 5 * kEntryBytes) << "no high-score table on disk";
    std::vector<std::pair<int32_t, std::u16string>> entries;
    for (size_t offset = 0; offset < scores.size(); offset += kEntryBytes) {
        int32_t score = 0;
        std::memcpy(&score, scores.data() + offset, sizeof(score));
        std::u16string name(32, u'\0');
        std::memcpy(name.data(), scores.data() + offset + 4, name.size() * sizeof(char16_t));
        name.resize(std::min(name.find(u'\0'), name.size()));
        entries.emplace_back(score, name);
    }
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.first > b.first;
    }));
    const auto ace = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.second == u"ACE"; });
    ASSERT_NE(ace, entries.end()) << "the typed name is not in the table";
    EXPECT_GE(ace->first, kSaucerScore);
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// P pauses the game in play: the pause page's caption shows over the HUD and the field, which stands
// still under it until the second button passes the page, when play goes on.
TEST_F(SampleGamePlay, PPausesTheGameUntilTheSecondButtonGoesOn) {
    const testsupport::ChildResult result = run.PlayScript("pause.txt");
    ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << SampleGameRun::Describe(result);
    const auto paused = run.Screenshot("paused.bmp");
    const auto still = run.Screenshot("still-paused.bmp");
    const auto resumed = run.Screenshot("resumed.bmp");
    ASSERT_TRUE(paused && still && resumed) << run.SystemLog();
    EXPECT_GT(ShareNear(*paused, kPageCaption, kWhite, 24), 0.05) << "no pause page";
    EXPECT_GT(ShareNear(*still, kPageCaption, kWhite, 24), 0.05) << "the pause page passed by itself";
    EXPECT_GT(ShareNear(*paused, kScoreCaption, kSky, 24), 0.08) << "no HUD over the pause page";
    // The saucers under the page's veil, the same in both; the cruiser, whose model plays its
    // animation in every frame drawn, is left out.
    const auto saucers = [](const testsupport::BmpPicture& picture) {
        return DimmedSaucerPixels(picture, kPlayField) - DimmedSaucerPixels(picture, kCruiserPath);
    };
    constexpr size_t kSomeSaucers = 300;
    EXPECT_GT(saucers(*paused), kSomeSaucers);
    EXPECT_EQ(saucers(*paused), saucers(*still)) << "the enemies moved";
    EXPECT_EQ(ShareNear(*resumed, kPageCaption, kWhite, 24), 0.0) << "the pause page stays";
    EXPECT_GT(ShareNear(*resumed, kScoreCaption, kSky, 24), 0.08) << "no HUD after the pause";
    EXPECT_EQ(run.FaultLines(), std::vector<std::string>{}) << run.SystemLog();
    EXPECT_TRUE(run.ErrorLogIsClean()) << run.ErrorLog();
}

// The same game over in a game folder that cannot take the table or the saved game, read-only or
// full: the run ends as ever with its logs in the state folder, the saves that failed in play are
// logged, and the last tries at the quit are said on standard error (in place of their message
// boxes), naming the file and the reason.
TEST_F(SampleGamePlay, AGameOverInAFolderThatRefusesTheTableSaysAtTheQuitThatTheScoresAreLost) {
    if (!testsupport::OwnMountsAllowed()) GTEST_SKIP() << "no mounts of a process's own here";
    const struct {
        testsupport::Refusal how;
        const char* reason;
    } cases[] = {{testsupport::Refusal::ReadOnly, "Read-only file system"},
                 {testsupport::Refusal::Full, "No space left on device"}};
    for (const auto& c : cases) {
        const SampleGameRun refused;
        const testsupport::TempFolder home;
        const std::filesystem::path game = refused.Game().Path();
        const testsupport::ChildResult result =
            refused.PlayScript("high-score.txt", {{"XDG_STATE_HOME", home.Path().string()}},
                               [&] { return testsupport::RefuseWritesIn(game, c.how); });
        ASSERT_TRUE(result.finished && result.exited && result.exitCode == 0) << c.reason << SampleGameRun::Describe(result);
        const std::string file = std::string(sample::kGameName) + ".hst: " + c.reason;
        const std::regex box("\\[Error\\] [^\n]*\nThe high scores could not be written to [^\n]*" + file +
                             "\\.\n\nThe new scores are lost\\.\n");
        EXPECT_TRUE(std::regex_search(result.err, box)) << c.reason << "\n" << result.err;
        const std::string save = std::string(sample::kGameName) + ".sav: " + c.reason;
        const std::regex saveBox("\\[Error\\] [^\n]*\nThe game could not be saved to [^\n]*" + save +
                                 "\\.\n\nThe latest progress is lost\\.\n");
        EXPECT_TRUE(std::regex_search(result.err, saveBox)) << c.reason << "\n" << result.err;
        // The state folder is named after the game, so that games played side by side keep theirs apart.
        const std::string log = home.Read(std::string(sample::kGameName) + "/SystemLog.txt");
        EXPECT_NE(log.find(file + ". The game keeps them and tries again at the next save and when it closes.\n"),
                  std::string::npos)
            << c.reason << log;
        EXPECT_NE(log.find(file + ". The new scores are lost.\n"), std::string::npos) << c.reason << log;
        EXPECT_NE(log.find(save + ". The game tries again when it closes.\n"), std::string::npos) << c.reason << log;
        EXPECT_NE(log.find(save + ". The latest progress is lost.\n"), std::string::npos) << c.reason << log;
        EXPECT_NE(log.find("\nLog completed: "), std::string::npos) << c.reason << log;
    }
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
