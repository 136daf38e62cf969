/*
 * Drives the game from mode to mode and checks the page shown, the mode reached and the calls made
 * to the level container. SetMode enters a mode directly, while Advance moves on from the current
 * one, passing modes and menu pages that have nothing to show. The front end records page switches
 * and the levels record their calls as text, so a test can check what happened and in which order.
 * The timer and skip tests go through Frames instead, where Update decides whether to advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/flow/game_world.h"

namespace {

using gameworld::Mode;

class GameModes : public gameworld::GameWorld {
protected:
    // Compares the whole recorded text, so a call with an argument must be given with its number,
    // as in "prepare 3".
    bool Called(const std::string& call) const {
        return std::find(levels.calls.begin(), levels.calls.end(), call) != levels.calls.end();
    }
};

TEST_F(GameModes, EachModeShowsItsPage) {
    // Levels come without pages of their own, so LevelStart and LevelEnd need these to have
    // something to show.
    for (LevelFacts& level : levels.levels) {
        level.startPage = 5;
        level.endPage = 6;
    }
    game.menuPage = 2;
    const std::pair<GameMode, int32_t> cases[] = {
        {GameMode::Menu, 2},      {GameMode::Ready, 12},         {GameMode::Play, 20},
        {GameMode::LostLife, 14}, {GameMode::GameOver, 15},      {GameMode::GameComplete, 16},
        {GameMode::NewLevel, 17}, {GameMode::LevelComplete, 18}, {GameMode::HighScores, 11},
        {GameMode::Pause, 13},    {GameMode::LevelStart, 5},     {GameMode::LevelEnd, 6},
    };
    for (const auto& [mode, page] : cases) {
        game.SetMode(Mode(mode));
        EXPECT_EQ(game.GetMode(), Mode(mode));
        EXPECT_EQ(frontEnd.LastPage(), page) << Mode(mode);
    }
    // The record is emptied first, so that a switch made by Restart would be the only entry.
    frontEnd.switched.clear();
    game.SetMode(Mode(GameMode::Restart));
    EXPECT_TRUE(frontEnd.switched.empty());
    EXPECT_EQ(game.GetModePage(99), -1);
}

TEST_F(GameModes, EveryModeAdvancesByTheTable) {
    struct Case {
        GameMode from, to;
        int32_t page;
    };
    const Case cases[] = {
        {GameMode::Ready, GameMode::Play, 20},          {GameMode::Pause, GameMode::Play, 20},
        {GameMode::LostLife, GameMode::Ready, 12},      {GameMode::LevelStart, GameMode::Ready, 12},
        {GameMode::GameOver, GameMode::HighScores, 11}, {GameMode::GameComplete, GameMode::HighScores, 11},
        {GameMode::NewLevel, GameMode::LevelStart, 5},  {GameMode::LevelComplete, GameMode::NewLevel, 17},
        {GameMode::LevelEnd, GameMode::NewLevel, 17},   {GameMode::HighScores, GameMode::Menu, 3},
        {GameMode::Restart, GameMode::Ready, 12},       {GameMode::Play, GameMode::Play, 20},
    };
    for (const Case& c : cases) {
        // Several rows move the game or the container to another level, so each row starts again
        // from the first one.
        game.Reset();
        levels.Make(3);
        for (LevelFacts& level : levels.levels) level.startPage = 5;
        levels.levels[0].endPage = 6;
        game.SetMode(Mode(c.from));
        game.Advance(false);
        EXPECT_EQ(game.GetMode(), Mode(c.to)) << Mode(c.from);
        EXPECT_EQ(frontEnd.LastPage(), c.page) << Mode(c.from);
        EXPECT_EQ(game.timeInMode, 0.0f);
    }
}

TEST_F(GameModes, PagesWithNothingToShowArePassedWithinOneAdvance) {
    // Page 12 belongs to Ready, so a single Advance runs from LostLife through Ready into Play,
    // with the music stopped once on the way.
    frontEnd.Empty(12);
    game.SetMode(Mode(GameMode::LostLife));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Play));
    EXPECT_EQ(frontEnd.LastPage(), 20);
    EXPECT_TRUE(GameStarted);
    EXPECT_EQ(frontEnd.musicStops, 1);
    EXPECT_TRUE(Called("waves"));
}

TEST_F(GameModes, ALevelChangeEndsInNewLevelAndALevelWithoutStartPageGoesOnToReady) {
    game.Start(false);
    game.SetMode(Mode(GameMode::LevelComplete));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::NewLevel));
    EXPECT_EQ(frontEnd.LastPage(), 17);
    EXPECT_EQ(game.level, 1);
    // The old level is cleaned up before the next is prepared, and behaviours follow last;
    // comparing the full list also shows that Start made no recorded call.
    EXPECT_EQ(levels.calls, (std::vector<std::string>{"cleanup", "prepare 1", "behaviours"}));
    EXPECT_EQ(std::u16string(game.levelName), u"Level 0");

    // No level has a start page here, so LevelStart is passed and Ready is the first mode with
    // something to show.
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Ready));
    EXPECT_EQ(frontEnd.LastPage(), 12);
    EXPECT_TRUE(Called("waves"));
}

TEST_F(GameModes, PastTheLastLevelTheGameCompletesOrWraps) {
    // The fixture makes three levels, so index 2 is the last and there is no level 3 to prepare.
    game.level = 2;
    game.SetMode(Mode(GameMode::LevelComplete));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::GameComplete));
    EXPECT_EQ(frontEnd.LastPage(), 16);
    EXPECT_FALSE(Called("prepare 3"));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::HighScores));
    EXPECT_TRUE(Called("reset game"));
    EXPECT_EQ(game.level, 0);

    // With wrapping on, the same step from level 2 prepares level 0 instead of completing the
    // game. SetUp makes a new base game for each test, so the setting does not carry over.
    g_pBaseGame->Settings.WrapLevels = 1;
    game.level = 2;
    game.SetMode(Mode(GameMode::LevelComplete));
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::NewLevel));
    EXPECT_EQ(game.level, 0);
    EXPECT_EQ(levels.current, 0);
}

TEST_F(GameModes, MenuLinksLeadFromPageToPageAndPageSevenStartsTheGame) {
    frontEnd.pages[3].timerLink = 8;
    frontEnd.pages[3].skipLink = 9;
    frontEnd.pages[8].timerLink = 7;
    game.menuPage = 3;
    // True follows the skip link to 9; false, further down, follows the timer link to 8.
    game.Advance(true);
    EXPECT_EQ(game.menuPage, 9);
    game.menuPage = 3;
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Menu));
    EXPECT_EQ(frontEnd.LastPage(), 8);
    // Page 7 is a signal and not a page to show: the mode changes while the number of switches
    // stays the same.
    const size_t shown = frontEnd.switched.size();
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::LevelStart));
    EXPECT_EQ(frontEnd.switched.size(), shown);
}

TEST_F(GameModes, MenuPagesWithNothingToShowAreFollowedAndBadLinksLeadToPageZero) {
    struct Case {
        int32_t link;
        int32_t reached;
    };
    // Link 4 reaches an empty page, whose own link to 5 is then followed. The links -1, 64 and
    // 1000 all end at page 0.
    for (const Case& c : {Case{4, 5}, Case{-1, 0}, Case{64, 0}, Case{1000, 0}}) {
        game.Reset();
        frontEnd.Empty(4);
        frontEnd.pages[4].timerLink = 5;
        frontEnd.pages[3].timerLink = c.link;
        game.menuPage = 3;
        game.Advance(false);
        EXPECT_EQ(game.GetMode(), Mode(GameMode::Menu)) << c.link;
        EXPECT_EQ(game.menuPage, c.reached) << c.link;
        EXPECT_EQ(frontEnd.LastPage(), c.reached) << c.link;
    }
}

TEST_F(GameModes, FortyEmptyMenuPagesInARowStartTheGame) {
    frontEnd.Empty(0);
    // An empty page that links to itself could be followed without end; the game has to give up
    // and start the level.
    frontEnd.pages[0].timerLink = 0;
    game.Advance(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::LevelStart));
    EXPECT_EQ(frontEnd.musicStops, 1);
    EXPECT_TRUE(Called("waves"));
}

TEST_F(GameModes, APageRunsOutOnItsTimerUnlessTheTimerIsTooShort) {
    // At 60 frames a second 0.25 seconds are 15 frames, so the page still stands after 10 and has
    // run out after 20.
    frontEnd.pages[13].duration = 0.25f;
    game.SetMode(Mode(GameMode::Pause));
    Frames(10);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Pause));
    Frames(10);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Play));

    // So short a duration counts as no timer: the page still stands after 600 frames, which are 10
    // seconds.
    frontEnd.pages[13].duration = 0.0001f;
    game.SetMode(Mode(GameMode::Pause));
    Frames(600);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Pause));

    // The page is emptied while it is being shown, and the next Update notices it.
    frontEnd.Empty(13);
    Frames(1);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Play));
}

TEST_F(GameModes, EachPlayerPressingTheSkipControlAdvancesOnce) {
    struct Case {
        const char* label;
        int players;
        size_t button;
        bool skippable;
        bool held;
        GameMode expected;
    };
    // Button 1 is the skip control. With two players pressing in the same frame the game advances
    // twice, from LostLife to Ready and on to Play.
    const Case cases[] = {
        {"one player", 1, 1, true, false, GameMode::Ready},
        {"two players", 2, 1, true, false, GameMode::Play},
        {"not skippable", 1, 1, false, false, GameMode::LostLife},
        {"the other button", 1, 0, true, false, GameMode::LostLife},
        {"held from before", 1, 1, true, true, GameMode::LostLife},
    };
    for (const Case& c : cases) {
        // Players left from the case before would add their own presses.
        g_pEntityManager->DestroyAll();
        frontEnd.pages[14].skippable = c.skippable;
        game.SetMode(Mode(GameMode::LostLife));
        for (int number = 1; number <= c.players; ++number) {
            Player& player = AddPlayer(number);
            ControlState controls;
            controls.buttons[c.button] = 1.0f;
            // A press is a change between two control states, so the first call sets the state
            // before. A held button is down in both and does not count.
            player.TakeControls(c.held ? controls : ControlState{});
            player.TakeControls(controls);
        }
        Frames(1);
        EXPECT_EQ(game.GetMode(), Mode(c.expected)) << c.label;
    }
}

TEST_F(GameModes, NothingAdvancesInEditorMode) {
    // An empty Pause page would be passed in the first frame if the flag did not hold the game
    // still.
    frontEnd.Empty(13);
    game.SetMode(Mode(GameMode::Pause));
    EditorModeFlag = true;
    Frames(5);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Pause));
}

TEST_F(GameModes, StartShowsTheMenuOrPlaysTheCurrentLevel) {
    // Start(false) takes the level number from startLevel, but the name from the container's
    // current level, which is still 0. Start(true) takes both from the container.
    game.startLevel = 1;
    game.Start(false);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Menu));
    EXPECT_EQ(frontEnd.LastPage(), 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(std::u16string(game.levelName), u"Level 0");

    levels.current = 2;
    game.Start(true);
    EXPECT_EQ(game.GetMode(), Mode(GameMode::Play));
    EXPECT_EQ(frontEnd.LastPage(), 20);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(std::u16string(game.levelName), u"Level 2");
}

TEST_F(GameModes, TheTimeEffectsOfEventEffectsReachTheBaseGame) {
    // The calls go through the GameState interface, and the values must arrive in the base game's
    // fields.
    GameState& state = game;
    state.SetSlowMotion(2.5f, 0.25f);
    state.SetMicroPause(0.06f);
    EXPECT_EQ(g_pBaseGame->SlowMotionTime, 2.5f);
    EXPECT_EQ(g_pBaseGame->SlowMotionScale, 0.25f);
    EXPECT_EQ(g_pBaseGame->MicroPauseTime, 0.06f);
    delete g_pBaseGame;
    // Both setters must cope with having no base game. The null also keeps TearDown from deleting
    // the object a second time.
    g_pBaseGame = nullptr;
    state.SetSlowMotion(1.0f, 0.5f);
    state.SetMicroPause(1.0f);
}

}  // namespace
