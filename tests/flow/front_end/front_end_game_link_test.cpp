// The game state and the front end through each other's interfaces: the game's modes show the
// front end's pages, the pages' facts move the game on, and the front end's name entry ends the
// game's own entry and writes its high-score file.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "basics/frame_time.h"
#include "flow/base_game.h"
#include "flow/game.h"
#include "flow/scores/high_score_file.h"
#include "game/definitions/variable.h"
#include "game/systems/system_kinds.h"
#include "game/systems/system_manager.h"
#include "tests/flow/front_end/front_end_menu_fixture.h"
#include "tests/game/systems/game_values.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int32_t kHighScorePage = 11;

// Joins a real CGame to the menu fixture's front end. The same game object is set as the game, the
// game state and the front end's view of the game, so each side's calls reach the other directly.
// The project folder is temporary, which keeps the high-score file out of real data.
class FrontEndGameLink : public zovk::test::FrontEndMenuFixture {
protected:
    void SetUp() override {
        FrontEndMenuFixture::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped()) return;
        g_pBaseGame = new CBaseGame;
        g_pBaseGame->SetProjectFolder(folder.Wide().c_str());
        g_pBaseGame->SetProjectName(u"game");
        // A fixed step makes the page timers depend on the number of frames alone.
        SetFrameTimeSource([] { return kFrameTime; });
        g_pGame = &played;
        g_pGameState = &played;
        g_pFrontEndGame = &played;
        g_pFrontEndPages = front.get();
        played.PointGameVariables();
    }
    void TearDown() override {
        delete g_pBaseGame;
        FrontEndMenuFixture::TearDown();
    }

    void GameFrames(int count) {
        for (int frame = 0; frame < count; ++frame) played.Update();
    }

    // Reads the file into a new table, so the test sees what was really written and not the game's
    // table in memory. The file name follows the project name given in SetUp.
    HighScoreTable StoredTable() const {
        HighScoreTable table;
        const std::string bytes = folder.Read("game.hst");
        ReadHighScoreFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), table);
        return table;
    }

    testsupport::TempFolder folder;
    CGame played;
};

TEST_F(FrontEndGameLink, ThePagesFactsAreWhatTheFrontEndHolds) {
    FrontEndPage& page = front->Page(9);
    Add(9, 10, 10, 0);
    Add(9, 20, 10, 0);
    page.musicCue = 6;
    page.duration = 2.5f;
    page.skipLink = 4;
    page.timerLink = 30;
    page.skippable = false;

    const FrontEndPageFacts facts = front->GetPageFacts(9);
    EXPECT_EQ(facts.elementCount, 2);
    EXPECT_EQ(facts.musicCue, 6);
    EXPECT_FLOAT_EQ(facts.duration, 2.5f);
    EXPECT_EQ(facts.skipLink, 4);
    EXPECT_EQ(facts.timerLink, 30);
    EXPECT_FALSE(facts.skippable);
    // The indexes just outside the pages, below and above, must give facts with nothing to show.
    for (int32_t outside : {-1, kFrontEndPages}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(front->GetPageFacts(outside).HasSomethingToShow());
    }
}

TEST_F(FrontEndGameLink, TheGamesModesAndTimersSwitchTheFrontEndsPages) {
    Add(0, 50, 50, 0);
    // Half a second is 30 frames at 1/60. After 20 frames (0.33 s) the page must still stand, and
    // after 40 (0.67 s) it must have moved on.
    front->Page(0).duration = 0.5f;
    front->Page(0).timerLink = 4;
    // Page 4 shows nothing, so the advance passes on to its link.
    front->Page(4).timerLink = 9;
    Add(9, 50, 50, 0);

    played.Start(false);
    EXPECT_EQ(front->GetCurrentPage(), 0);
    GameFrames(20);
    EXPECT_EQ(front->GetCurrentPage(), 0) << "the page's timer has not run out";
    GameFrames(20);
    EXPECT_EQ(front->GetCurrentPage(), 9);
    EXPECT_EQ(played.menuPage, 9);

    played.SetMode(ModeNumber(GameMode::Pause));
    EXPECT_EQ(front->GetCurrentPage(), 13);
}

TEST_F(FrontEndGameLink, TheFrontEndsAnswersComeFromTheGame) {
    played.timeInMode = 1.5f;
    front->Page(3).duration = 4.0f;
    front->SwitchToPage(3);
    Frame();
    // 4.0 s of page duration less 1.5 s already spent in the mode leaves 2.5 s.
    EXPECT_FLOAT_EQ(played.pageDuration, 2.5f) << "the page's time left counts the game's time in its mode";

    GameStarted = false;
    // Asks through the interface the front end uses. Entering play mode is what turns the answer
    // to true.
    const FrontEndGame& asked = played;
    EXPECT_FALSE(asked.IsGameStarted());
    played.SetMode(ModeNumber(GameMode::Play));
    EXPECT_TRUE(asked.IsGameStarted());
    // Must come before Start, which takes the level from it.
    played.SetStartLevel(2);
    played.Start(false);
    EXPECT_EQ(played.level, 2) << "the front end's start level is where the game begins";
}

TEST_F(FrontEndGameLink, NameEntryOnTheHighScorePageEndsTheGamesEntryAndWritesTheFile) {
    // A score without a name opens the entry on its row, here row 0.
    played.AddHighScore(700, u"");
    ASSERT_EQ(played.GetNameEntryIndex(), 0);
    Variable& name = variables.Add(5, u"High Score 1 Name");
    name.slot.dataType = DataType::String;
    // Points at the table's own name buffer, so what is typed into the shown variable changes the
    // high-score table itself.
    name.slot.value = played.highScores.names[0];
    FrontEndElement& shown = Add(kHighScorePage, 50, 50, 0);
    shown.value.propertyIndex = 5;
    shown.value.targetKind = PropertyTargetKind::Variable;
    front->SwitchToPage(kHighScorePage);

    // Three letters fill the name. With the fourth key the entry is over and D is not stored, so
    // the name stays "ABC". The time is set to 3 before each key to show that every one puts it
    // back to 0.
    for (SDL_Scancode key : {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D}) {
        played.timeInMode = 3;
        Tap(key);
        EXPECT_EQ(played.timeInMode, 0.0f) << "the page waits for the name";
    }

    EXPECT_EQ(played.GetNameEntryIndex(), -1);
    EXPECT_EQ(std::u16string(played.highScores.names[0]), u"ABC");
    const HighScoreTable stored = StoredTable();
    EXPECT_EQ(stored.scores[0], 700);
    EXPECT_EQ(std::u16string(stored.names[0]), u"ABC");
    Tap(SDL_SCANCODE_E);
    EXPECT_EQ(std::u16string(played.highScores.names[0]), u"ABC") << "nothing is typed once the entry ended";
}

TEST_F(FrontEndGameLink, TheHighScorePageShowsEveryRowOfTheGamesTableAsInPlay) {
    // In play no game-variables system exists: each reference is answered by one made for it.
    CSystemManager gameSystems{GameSystemKinds()};
    g_pSystemManager = &gameSystems;
    probe::GameValues clocksAndSettings;
    clocksAndSettings.Point();
    played.PointGameVariables();
    played.highScores.scores[0] = 226;
    // This copy writes three units and no terminator, so it relies on the rest of the name buffer
    // being zero.
    std::u16string(u"ACE").copy(played.highScores.names[0], 3);
    constexpr int32_t kFirstHighScoreProperty = 6;  // "High Score 1", then its name, then "High Score 2", ...
    for (int32_t row = 0; row < kHighScoreEntries; ++row) {
        for (int32_t column = 0; column < 2; ++column) {
            FrontEndElement& shown = Add(kHighScorePage, 40.0f + 20.0f * static_cast<float>(column),
                                         30.0f + 10.0f * static_cast<float>(row), 0);
            // Scores and names alternate from 6 on: row 0 uses 6 and 7, row 1 uses 8 and 9.
            shown.value.propertyIndex = kFirstHighScoreProperty + 2 * row + column;
            shown.value.targetKind = PropertyTargetKind::GameVariables;
            shown.displayFormat = 2;
        }
    }
    front->SwitchToPage(kHighScorePage);
    Frame();

    std::vector<std::u16string> queued;
    // Ten elements give six texts: five scores and the one name that is not empty.
    for (int32_t i = 0; i < GetQueuedTextCount(); ++i) queued.emplace_back(GetQueuedText(i)->text);
    // The empty names draw nothing.
    EXPECT_EQ(queued, (std::vector<std::u16string>{u"226", u"ACE", u"0", u"0", u"0", u"0"}));
    // The systems made to answer the references must not stay behind in the manager.
    EXPECT_EQ(gameSystems.GetCount(), 0);
}

// In play mode the HUD shows without any front end. Otherwise it needs both a front end and a page
// that asks for it, so the last case, with the page's flag set but no front end, shows none.
TEST_F(FrontEndGameLink, TheHudShowsInPlayOrOnAPageThatAsksForIt) {
    const struct {
        GameMode mode;
        bool frontEnd;
        bool pageShowsHud;
        bool shown;
    } cases[] = {
        {GameMode::Play, false, false, true}, {GameMode::Menu, true, false, false},  {GameMode::Menu, true, true, true},
        {GameMode::Pause, true, true, true},  {GameMode::Pause, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ModeNumber(c.mode));
        front->Page(0).showHUD = c.pageShowsHud;
        g_pFrontEnd = c.frontEnd ? front.get() : nullptr;
        played.SetMode(ModeNumber(c.mode));
        // Comes after SetMode because a mode change can switch the page itself, as Pause does to
        // page 13, and the flag was set on page 0.
        front->SwitchToPage(0);
        EXPECT_EQ(g_pBaseGame->ShowsHud(), c.shown);
    }
    g_pFrontEnd = nullptr;
}

}  // namespace
