/*
 * Drives the front end through whole frames of keyboard and mouse input and checks selection,
 * actions, colours, queued texts, name entry and page timing. Most tests follow one path: add a
 * player, add elements to a page, switch to it, tap a key, then read the recorders or the globals
 * that the action changes. Loops over cases call SetDefaultPages first, so that elements of the
 * case before are gone. Page, action and direction numbers are written as plain integers because
 * they are the values the front end itself switches on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/text_queue.h"
#include "flow/flow_globals.h"
#include "game/definitions/variable.h"
#include "tests/flow/front_end/front_end_menu_fixture.h"

namespace {

// Action 14 leaves a visible trace, the recorded call "save", which makes it the probe for whether
// an element fired.
constexpr int32_t kSave = 14;
// Action 6 can be selected and fired without any recorded call. Action 0 would not do here, as
// elements with it cannot be selected.
constexpr int32_t kNothing = 6;

class FrontEndMenu : public zovk::test::FrontEndMenuFixture {};

// Directions are 0 up, 1 down, 2 left and 3 right, with y growing downwards. A candidate must lie
// on the asked side and less than 20 off the line: from x 50, 69.9 is 19.9 across and is taken,
// while 70 is exactly 20 and is not.
TEST_F(FrontEndMenu, MovingGoesToTheNearestElementInLineThatThePlayerMayUse) {
    AddPlayer(1);
    const struct {
        const char* name;
        float x, y;
        int32_t direction;
        int32_t filter;
        bool chosen;
    } cases[] = {
        {"down, 10 across", 60, 70, 1, 0, true},
        {"down, 19.9 across", 69.9f, 70, 1, 0, true},
        {"down, 20 across", 70, 70, 1, 0, false},
        {"down, 20 the other way", 30, 70, 1, 0, false},
        {"down is not up", 50, 30, 1, 0, false},
        {"up", 50, 30, 0, 0, true},
        {"left", 30, 50, 2, 0, true},
        {"left is not right", 70, 50, 2, 0, false},
        {"right", 70, 50, 3, 0, true},
        {"right, 20 down", 70, 70, 3, 0, false},
        {"for player 2 only", 50, 70, 1, 2, false},
        {"a direction past the four", 50, 70, 4, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        front->SetDefaultPages();
        FrontEndElement& from = Add(3, 50, 50, kNothing);
        FrontEndElement& other = Add(3, c.x, c.y, kNothing, c.filter);
        // The switch chooses the selection from the elements present, so both must have been added
        // by now; `from` is first in the page and becomes player 1's selection.
        front->SwitchToPage(3);
        ASSERT_EQ(front->GetSelection(0), &from);
        // With no candidate Navigate gives back the present selection rather than null, so a push
        // towards nothing leaves the player in place.
        EXPECT_EQ(front->Navigate(0, c.direction), c.chosen ? &other : &from);
    }
}

// From y 10 the element at 90 is 80 away and the two at 40 are 30 away, each 5 to the side. Their
// equal distance is settled by the order in which they were added.
TEST_F(FrontEndMenu, TheNearerOfTwoElementsWinsAndTheFirstWinsATie) {
    AddPlayer(1);
    FrontEndElement& from = Add(3, 50, 10, kNothing);
    Add(3, 50, 90, kNothing);
    FrontEndElement& near = Add(3, 55, 40, kNothing);
    Add(3, 45, 40, kNothing);
    front->SwitchToPage(3);
    ASSERT_EQ(front->GetSelection(0), &from);
    EXPECT_EQ(front->Navigate(0, 1), &near);
    // Player indexes count from 0, and one outside the range gives null instead of an element.
    EXPECT_EQ(front->Navigate(-1, 1), nullptr);
    EXPECT_EQ(front->Navigate(4, 1), nullptr);
}

// Being selectable depends on the action, being selected by a player on the filter. Four elements
// are added and three count: the one with action 0 drops out, while the one with filter 7 stays
// although no player here matches it.
TEST_F(FrontEndMenu, SelectablesFollowTheFiltersAndThePlayersPresent) {
    AddPlayer(1);
    AddPlayer(3).Deactivate();
    Add(3, 10, 10, 0);
    FrontEndElement& forTwo = Add(3, 10, 20, kNothing, 2);
    FrontEndElement& forAny = Add(3, 10, 30, kNothing, 0);
    Add(3, 10, 40, kNothing, 7);
    front->SwitchToPage(3);
    EXPECT_EQ(front->Selectables().size(), 3u);
    // Player 1 passes over the element meant for player 2 and lands on the next one open to
    // anybody.
    EXPECT_EQ(front->GetSelection(0), &forAny);
    EXPECT_TRUE(front->IsSelectionActive(0));
    // A selection is kept even for a player who is absent; IsSelectionActive is what tells whether
    // it counts.
    EXPECT_EQ(front->GetSelection(1), &forTwo);
    EXPECT_FALSE(front->IsSelectionActive(1)) << "player 2 is not there";
    EXPECT_FALSE(front->IsSelectionActive(2)) << "player 3 is not active";
}

TEST_F(FrontEndMenu, AStickHeldMovesTheSelectionOnceUntilItComesBack) {
    AddPlayer(1);
    FrontEndElement& top = Add(3, 50, 20, kNothing);
    FrontEndElement& middle = Add(3, 50, 40, kNothing);
    FrontEndElement& bottom = Add(3, 50, 60, kNothing);
    front->SwitchToPage(3);
    ASSERT_EQ(front->GetSelection(0), &top);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(front->GetSelection(0), &middle);
    // Two more frames with the key still down: the stick has to return before it can move the
    // selection again, otherwise it would run to the bottom element here.
    Frame();
    Frame();
    EXPECT_EQ(front->GetSelection(0), &middle);
    EXPECT_EQ(front->GetPlayersSeen(), 1);
    Release(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(front->GetSelection(0), &bottom);
    Release(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_UP);
    EXPECT_EQ(front->GetSelection(0), &middle);
}

// The extra Frame holds the button for a second update, so a front end that looked at the button's
// state instead of its change would save twice.
TEST_F(FrontEndMenu, FireRunsTheSelectedElementOncePerPress) {
    AddPlayer(1);
    Add(3, 50, 20, kSave);
    front->SwitchToPage(3);
    Press(SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_EQ(game.calls, std::vector<std::string>{"save"});
    Release(SDL_SCANCODE_SPACE);
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(game.calls.size(), 2u);
}

// The filter is tested three ways: against the wrong player, against the mouse, which belongs to
// no player, and against the right player. Player 1 gets an element of his own so that his fire
// button has something else to run.
TEST_F(FrontEndMenu, AnElementForPlayerTwoIsFiredOnlyByPlayerTwoOrTheMouse) {
    AddPlayer(1);
    Add(3, 10, 10, kNothing, 1);
    FrontEndElement& forTwo = Add(3, 50, 50, kSave, 2);
    front->SwitchToPage(3);
    EXPECT_NE(front->GetSelection(0), &forTwo);
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(game.calls.empty()) << "player 1 cannot fire it";

    // The mouse clicks on its sprite, 40 x 20 at its pixel place.
    CSprite sprite;
    CSpriteFrame frame;
    // At 50 percent of 1000 x 500 the element stands at pixel 500, 250, so the sprite covers x 500
    // to 540 and y 250 to 270. The mouse at 520, 260 is in its middle.
    frame.SetSourceRect(0, 40, 0, 20);
    frame.SetPosition(500, 250, 0, kSpriteSpaceScreen);
    sprite.AddFrame(&frame, 1.0f);
    forTwo.spriteId = 1;
    front->Page(3).elementSprites[1] = &sprite;
    g_MouseState.x = 520;
    g_MouseState.y = 260;
    g_MouseState.left = 1;
    Frame();
    EXPECT_EQ(game.calls, std::vector<std::string>{"save"});
    // The button is still down, but Frame has copied it to previousLeft, so this update sees no
    // new press.
    Frame();
    EXPECT_EQ(game.calls.size(), 1u) << "the button went down once";
    g_MouseState.left = 0;
    // The sprite is a local of this test, so the page must let go of it before TearDown asks the
    // front end to release its sprites.
    front->Page(3).elementSprites[1] = nullptr;

    AddPlayer(2);
    // A player who joins gets his selection from the next switch, which is why the page is shown
    // again. Space then fires for both players, and only player 2's element adds a call.
    front->SwitchToPage(3);
    EXPECT_EQ(front->GetSelection(1), &forTwo);
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(game.calls.size(), 2u);
}

TEST_F(FrontEndMenu, NoPlayerReadsWhileANameIsEntered) {
    AddPlayer(1);
    FrontEndElement& top = Add(3, 50, 20, kNothing);
    Add(3, 50, 40, kNothing);
    front->SwitchToPage(3);
    // Any index other than -1 means a name is being typed, and the keys belong to the name rather
    // than to the players.
    game.nameEntry = 0;
    Press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(front->GetSelection(0), &top);
    EXPECT_EQ(front->GetPlayersSeen(), 0);
}

TEST_F(FrontEndMenu, ActionsReachTheGameAndItsSettings) {
    struct Case {
        int32_t action;
        std::vector<std::string> calls;
        std::vector<int32_t> modes;
        int32_t page;
    };
    // Each case lists the action, the calls to the game, the modes set and the page shown
    // afterwards. Page 5 as the result means that the front end did not move. Action 13, for
    // example, restarts, sets mode 2 and shows page 12, while 99 is no known action and changes
    // nothing.
    const Case cases[] = {
        {10, {}, {0}, 10},      {11, {}, {0}, 3}, {13, {"restart"}, {2}, 12}, {14, {"save"}, {}, 5},
        {15, {"load"}, {2}, 3}, {16, {}, {}, 5},  {23, {}, {0}, 8},           {99, {}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        front->SetDefaultPages();
        game.calls.clear();
        mode.modes.clear();
        // Written directly, not through SetMode, so that `modes` holds just what the action sets.
        mode.mode = ModeNumber(GameMode::Menu);
        Add(5, 50, 50, c.action);
        AddPlayer(1);
        front->SwitchToPage(5);
        Tap(SDL_SCANCODE_SPACE);
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(mode.modes, c.modes);
        EXPECT_EQ(front->GetCurrentPage(), c.page);
        // The players go with each case, otherwise the next AddPlayer would put a second player 1
        // into the world.
        entities.DestroyAll();
    }
}

// The two level calls are independent: a targetId other than -1 gives the first, a game already
// started the second. With target 4 in a started game both come, in the order "go to 4", "first
// level". The level number, the Play mode and page 3 follow in every case.
TEST_F(FrontEndMenu, StartingAGameTakesTheTargetLevelThenTheElementsLevelNumber) {
    const struct {
        int32_t targetId;
        bool started;
        std::vector<std::string> calls;
    } cases[] = {
        {-1, false, {}}, {4, false, {"go to 4"}}, {-1, true, {"first level"}}, {4, true, {"go to 4", "first level"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetId);
        front->SetDefaultPages();
        game.calls.clear();
        game.started = c.started;
        mode.mode = ModeNumber(GameMode::Menu);
        FrontEndElement& start = Add(5, 50, 50, 12);
        start.targetId = c.targetId;
        start.levelNumber = 2;
        AddPlayer(1);
        front->SwitchToPage(5);
        Tap(SDL_SCANCODE_SPACE);
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(game.startLevel, 2);
        EXPECT_EQ(mode.mode, ModeNumber(GameMode::Play));
        EXPECT_EQ(front->GetCurrentPage(), 3);
        entities.DestroyAll();
    }
}

// Actions 7 and 8 move the volume by 0.1 and clamp it to 0 to 1: 0.95 would become 1.05 and stops
// at 1, 0.05 would become -0.05 and stops at 0.
TEST_F(FrontEndMenu, TheVolumeStaysWithinItsRangeAndTheInputDeviceIsChosen) {
    AddPlayer(1);
    const struct {
        int32_t action;
        float before, after;
    } volumes[] = {{7, 0.95f, 1.0f}, {7, 0.5f, 0.6f}, {8, 0.05f, 0.0f}, {8, 0.5f, 0.4f}};
    for (const auto& c : volumes) {
        SCOPED_TRACE(c.before);
        front->SetDefaultPages();
        Add(5, 50, 50, c.action);
        front->SwitchToPage(5);
        UserVolume = c.before;
        Tap(SDL_SCANCODE_SPACE);
        EXPECT_FLOAT_EQ(UserVolume, c.after);
    }
    // The device actions count from 1 and the devices from 0, so action 4 picks device 3.
    for (int32_t action = 1; action <= 4; ++action) {
        front->SetDefaultPages();
        Add(5, 50, 50, action);
        front->SwitchToPage(5);
        Tap(SDL_SCANCODE_SPACE);
        EXPECT_EQ(InputDevice, action - 1);
    }
    front->SetDefaultPages();
    Add(5, 50, 50, 5);
    front->SwitchToPage(5);
    // Cleared first, so that the true below can only come from action 5.
    g_TiltInUse = false;
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(g_TiltInUse);
}

// The target value is raw bytes, and the variable's type decides how many are read and how: four
// for an int or a float, one for a bool, UTF-16 units for a string. The last call names variable
// 9, which does not exist, and must pass without harm to the test.
TEST_F(FrontEndMenu, SettingAVariableWritesTheTargetValueByTheVariablesType) {
    AddPlayer(1);
    Variable& whole = variables.Add(1, u"whole");
    Variable& real = variables.Add(2, u"real");
    real.slot.dataType = DataType::Float;
    Variable& flag = variables.Add(3, u"flag");
    flag.slot.dataType = DataType::Bool;
    Variable& text = variables.Add(4, u"text");
    text.slot.dataType = DataType::String;
    const float half = 0.5f;
    // Copies the bytes into a fresh element with action 22 and fires it, so each type goes the
    // whole way from the element to the variable. The size must fit targetValue; the largest used
    // is 128 bytes, 64 units of two bytes.
    const auto set = [&](int32_t id, const void* value, size_t size) {
        front->SetDefaultPages();
        FrontEndElement& element = Add(5, 50, 50, 22);
        element.targetId = id;
        std::memcpy(element.targetValue, value, size);
        front->SwitchToPage(5);
        Tap(SDL_SCANCODE_SPACE);
        return &element;
    };
    const int32_t seven = 7;
    set(1, &seven, 4);
    EXPECT_EQ(whole.intValue, 7);
    set(2, &half, 4);
    EXPECT_FLOAT_EQ(real.floatValue, 0.5f);
    const uint8_t on = 1;
    set(3, &on, 1);
    EXPECT_EQ(flag.boolValue, 1);
    // 64 units with no terminator: the variable keeps 63 and its terminator.
    std::u16string full(64, u'w');
    set(4, full.data(), 128);
    EXPECT_EQ(std::u16string(text.textValue), std::u16string(63, u'w'));
    set(9, &seven, 4);
}

// Three colours compete for an element: its own, the highlight of the player who selected it and
// the match colour when its target variable equals its target value. Match beats highlight, and
// highlight beats its own.
TEST_F(FrontEndMenu, AMatchedElementTakesTheMatchColourOverTheHighlight) {
    AddPlayer(1);
    Variable& choice = variables.Add(1, u"choice");
    choice.intValue = 2;
    FrontEndPage& page = front->Page(5);
    // Red for the highlight and blue for the match let one channel tell them apart. Both have a
    // zero alpha byte, so the opaque look checked below cannot come from the colour itself.
    page.highlightColours[0] = 0x00FF0000;
    page.matchColours[0] = 0x000000FF;
    FrontEndElement& selected = Add(5, 50, 20, kNothing);
    selected.colour = 0x80FFFFFF;
    FrontEndElement& matched = Add(5, 50, 40, kNothing);
    matched.targetId = 1;
    const int32_t two = 2;
    // The target value is bytes, so the int 2 is copied in to equal the variable's value.
    std::memcpy(matched.targetValue, &two, 4);
    front->SwitchToPage(5);
    const ElementLook highlighted = front->GetElementLook(selected);
    EXPECT_FLOAT_EQ(highlighted.r, 1.0f);
    EXPECT_FLOAT_EQ(highlighted.b, 0.0f);
    EXPECT_FLOAT_EQ(highlighted.a, 1.0f) << "highlights are opaque";
    const ElementLook match = front->GetElementLook(matched);
    EXPECT_FLOAT_EQ(match.b, 1.0f);
    EXPECT_FLOAT_EQ(match.r, 0.0f);
    front->SetSelection(0, &matched);
    EXPECT_FLOAT_EQ(front->GetElementLook(matched).b, 1.0f) << "match wins";
    // The variable moves from 2 to 3 and the match ends, which uncovers the red highlight of the
    // element still selected.
    choice.intValue = 3;
    EXPECT_FLOAT_EQ(front->GetElementLook(matched).r, 1.0f);
    // Without a selection the first element falls back to its own colour 0x80FFFFFF, whose alpha
    // is 128 of 255.
    front->SetSelection(0, nullptr);
    EXPECT_FLOAT_EQ(front->GetElementLook(selected).a, 128.0f / 255.0f);
}

// Percent becomes pixels on the 1000 x 500 screen: 25, 50 gives 250, 250 and 50, 75 gives 500,
// 375. Format 5 pads 42 to six digits. The third element asks for variable 8, which was never
// added, so it queues nothing and the count is 2.
TEST_F(FrontEndMenu, TextsAreQueuedAtTheirPixelPlaces) {
    Variable& score = variables.Add(3, u"score");
    score.intValue = 42;
    FrontEndElement& label = Add(5, 25, 50, 0);
    // The copy writes no terminator, so the text relies on the zero units already behind it.
    std::u16string(u"Score").copy(label.text, 5);
    FrontEndElement& value = Add(5, 50, 75, 0);
    value.value.propertyIndex = 3;
    value.value.targetKind = PropertyTargetKind::Variable;
    value.displayFormat = 5;
    FrontEndElement& missing = Add(5, 50, 60, 0);
    missing.value.propertyIndex = 8;
    missing.value.targetKind = PropertyTargetKind::Variable;
    missing.displayFormat = 2;
    front->SwitchToPage(5);
    Frame();
    ASSERT_EQ(GetQueuedTextCount(), 2);
    EXPECT_EQ(std::u16string(GetQueuedText(0)->text), u"Score");
    EXPECT_EQ(GetQueuedText(0)->x, 250);
    EXPECT_EQ(GetQueuedText(0)->y, 250);
    EXPECT_EQ(std::u16string(GetQueuedText(1)->text), u"000042");
    EXPECT_EQ(GetQueuedText(1)->x, 500);
    EXPECT_EQ(GetQueuedText(1)->y, 375);
}

// The element shows the second high score's name, so typing reaches game.names[1] only while
// nameEntry is 1. Four letters end the entry by themselves: D completes ABCD, FinishNameEntry cuts
// it after three units and ABC remains.
TEST_F(FrontEndMenu, ANameIsTypedIntoItsHighScoreEntryUntilFourUnitsOrEnter) {
    Variable& name = variables.Add(5, u"High Score 2 Name");
    name.slot.dataType = DataType::String;
    name.slot.value = game.names[1];
    FrontEndElement& shown = Add(11, 50, 50, 0);
    shown.value.propertyIndex = 5;
    shown.value.targetKind = PropertyTargetKind::Variable;
    front->SwitchToPage(11);
    const struct {
        std::vector<SDL_Scancode> keys;
        const char16_t* name;
    } cases[] = {
        {{SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D}, u"ABC"},
        {{SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_RETURN}, u"AB"},
        {{SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_C, SDL_SCANCODE_RETURN}, u"AC"},
    };
    for (const auto& c : cases) {
        // The filler makes a missing terminator show. FinishNameEntry ends the name only at its
        // fourth unit, so for AB the zero after B has to be written by the typing itself.
        std::fill(std::begin(game.names[1]), std::end(game.names[1]), u'z');
        game.names[1][0] = u'\0';
        game.nameEntry = 1;
        game.calls.clear();
        for (SDL_Scancode key : c.keys) {
            // A non-zero time before each key shows that every typed key sets the clock back to 0,
            // the last one included.
            game.timeInMode = 3;
            Tap(key);
            EXPECT_EQ(game.timeInMode, 0.0f) << "the page waits for the name";
        }
        EXPECT_EQ(std::u16string(game.names[1]), c.name);
        EXPECT_EQ(game.nameEntry, -1);
        EXPECT_EQ(game.calls, std::vector<std::string>{"names written"});
    }
    // The page shows entry 1 and the name being made is entry 0, so the letter must not land in
    // the field on screen.
    game.nameEntry = 0;
    Tap(SDL_SCANCODE_A);
    EXPECT_EQ(std::u16string(game.names[1]), u"AC") << "only the entry being made is typed into";
}

TEST_F(FrontEndMenu, AFullNameFieldTakesNoMoreUnits) {
    Variable& name = variables.Add(5, u"High Score 1 Name");
    name.slot.dataType = DataType::String;
    name.slot.value = game.names[0];
    FrontEndElement& shown = Add(11, 50, 50, 0);
    shown.value.propertyIndex = 5;
    shown.value.targetKind = PropertyTargetKind::Variable;
    front->SwitchToPage(11);
    // The field is filled to its last unit with no terminator, so a search for the end of the name
    // has to stop at the array's size. The entry then ends at once and the last unit is zero.
    std::fill(std::begin(game.names[0]), std::end(game.names[0]), u'Q');
    game.nameEntry = 0;
    Tap(SDL_SCANCODE_A);
    EXPECT_EQ(game.names[0][kHighScoreNameUnits - 1], u'\0');
    EXPECT_EQ(game.nameEntry, -1);
}

// The table's row whose name is typed stands in the first player's highlight, its score too, and
// stays so after Return until the page changes; the name-entry prompt shows only while a name is
// typed; the name blinks a cursor in the second half of every second.
TEST_F(FrontEndMenu, TheRowOfTheNameTypedStandsOutAndItsPromptShowsOnlyWhileTyping) {
    constexpr int32_t kTable = 11;
    constexpr uint32_t kGold = 0xFFFFD040;
    // Only the second entry is used here. The score's variable and highScores[1] hold the same
    // address, just as the name's variable and highScoreNames[1] do.
    int32_t scores[kHighScoreEntries] = {900, 500};
    g_GameVariableValues.highScores[1] = &scores[1];
    // Adds a variable over the given storage and an element that shows it. The name and score of
    // one row share y 40, the other row's name stands at y 30.
    const auto addValue = [&](int32_t id, const char16_t* variableName, DataType type, void* value, float y) {
        Variable& variable = variables.Add(id, variableName);
        variable.slot.dataType = type;
        variable.slot.value = value;
        FrontEndElement& element = Add(kTable, 20, y, 0);
        element.value.propertyIndex = id;
        element.value.targetKind = PropertyTargetKind::Variable;
        element.displayFormat = 2;
        return &element;
    };
    FrontEndElement* otherName = addValue(5, u"High Score 1 Name", DataType::String, game.names[0], 30);
    FrontEndElement* newName = addValue(6, u"High Score 2 Name", DataType::String, game.names[1], 40);
    FrontEndElement* newScore = addValue(7, u"High Score 2", DataType::Int, &scores[1], 40);
    FrontEndElement& prompt = Add(kTable, 50, 80, 0);
    std::u16string(u"TYPE").copy(prompt.text, 4);
    prompt.displayFormat = kShownWhileNamingFormat;
    front->Page(kTable).highlightColours[0] = kGold;
    std::u16string(u"SKY").copy(game.names[0], 3);
    // Gold has a blue of 0x40, about 0.25, which lies below the limit of 0.5 that an unmarked
    // element must reach.
    const auto gold = [&](const FrontEndElement* element) { return front->GetElementLook(*element).b < 0.5f; };
    // Compares whole texts, so "_" is found only for an empty name with its cursor, and "A" only
    // for a name drawn without one.
    const auto queued = [](const std::u16string& text) {
        for (int32_t i = 0; i < GetQueuedTextCount(); ++i) {
            if (GetQueuedText(i)->text == text) return true;
        }
        return false;
    };
    // The time is set before the update because the cursor depends on it. The queue is emptied
    // first, or texts of earlier frames would still be found.
    const auto frameAt = [&](float absoluteTime) {
        AbsoluteTime = absoluteTime;
        ClearText();
        Frame();
    };

    front->SwitchToPage(kTable);
    frameAt(0.25f);
    EXPECT_FALSE(queued(u"TYPE")) << "no name to type";
    EXPECT_FALSE(gold(newName) || gold(newScore) || gold(otherName));

    game.nameEntry = 1;
    frameAt(0.25f);
    EXPECT_TRUE(queued(u"TYPE"));
    EXPECT_FALSE(queued(u"_"));
    // Only the time differs from the frame before: 0.25 lies in the first half of the second and
    // 0.75 in the second half, where the cursor shows.
    frameAt(0.75f);
    EXPECT_TRUE(queued(u"_")) << "the cursor of the empty name";
    EXPECT_TRUE(gold(newName) && gold(newScore));
    EXPECT_FALSE(gold(otherName));

    Tap(SDL_SCANCODE_A);
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game.nameEntry, -1);
    // Back in the first half of the second, where no cursor would be added to the A in any case.
    frameAt(0.25f);
    EXPECT_FALSE(queued(u"TYPE")) << "the prompt stays after Return";
    EXPECT_TRUE(queued(u"A"));
    EXPECT_TRUE(gold(newName) && gold(newScore)) << "the new row is marked after Return";

    // Showing the same page number again counts as a page change and drops the mark.
    front->SwitchToPage(kTable);
    EXPECT_FALSE(gold(newName) || gold(newScore)) << "a later showing of the table marks nothing";
    // The scores are locals, so the global pointer must not outlive them.
    g_GameVariableValues.highScores[1] = nullptr;
}

// The remaining time is the duration less the time in the mode, never below 0: 4 - 1.5 is 2.5, and
// at 9 seconds it stays at 0.
TEST_F(FrontEndMenu, ThePageDurationCountsDownAndTransitionsMoveTheElementsIn) {
    FrontEndPage& page = front->Page(5);
    page.duration = 4;
    FrontEndElement& slide = Add(5, 50, 50, 0);
    slide.transition = 2;
    slide.transitionTime = 1;
    FrontEndElement& fade = Add(5, 20, 20, 0);
    fade.transition = 1;
    fade.transitionDelay = 10;
    fade.colour = 0xFF112233;
    front->SwitchToPage(5);
    // The fixture starts pageDuration at -1, so the 4 shows that the switch itself writes it,
    // before any update.
    EXPECT_FLOAT_EQ(pageDuration, 4.0f);
    // The switch already puts the elements at their starting state: the slide stands 500 to the
    // right of its place at 50, and the fade keeps its colour with alpha 0.
    EXPECT_FLOAT_EQ(slide.currentPosition.x, 550.0f);
    EXPECT_EQ(fade.colour, 0x00112233u);
    game.timeInMode = 1.5f;
    Frame();
    EXPECT_FLOAT_EQ(pageDuration, 2.5f);
    EXPECT_LT(slide.currentPosition.x, 550.0f);
    EXPECT_GT(slide.currentPosition.x, 50.0f);
    EXPECT_EQ(fade.colour, 0x00112233u) << "its delay has not passed";
    game.timeInMode = 9;
    Frame();
    EXPECT_FLOAT_EQ(pageDuration, 0.0f);
    // No music was started, and stopping it must leave the page's time alone.
    front->StopPageMusic();
    EXPECT_FLOAT_EQ(pageDuration, 0.0f);
}

// 64 and -1 lie on either side of the table. Both leave page 4 current, and the log names the page
// refused.
TEST_F(FrontEndMenu, PagesOutsideTheTableAreNotShown) {
    front->SwitchToPage(4);
    front->SwitchToPage(64);
    front->SwitchToPage(-1);
    EXPECT_EQ(front->GetCurrentPage(), 4);
    EXPECT_NE(log.find("front-end page 64 does not exist"), std::string::npos);
}

// The mode and the editor flag each block input alone: the first tap comes in Play outside the
// editor, the second in Menu with the editor on.
TEST_F(FrontEndMenu, NothingRunsInPlayOrInTheEditor) {
    AddPlayer(1);
    Add(5, 50, 50, kSave);
    front->SwitchToPage(5);
    EXPECT_TRUE(front->IsInteractive());
    mode.mode = ModeNumber(GameMode::Play);
    EXPECT_FALSE(front->IsInteractive());
    Tap(SDL_SCANCODE_SPACE);
    EditorModeFlag = true;
    mode.mode = ModeNumber(GameMode::Menu);
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(game.calls.empty());
}

}  // namespace
