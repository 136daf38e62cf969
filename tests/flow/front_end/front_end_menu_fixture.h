#pragma once
// A front end over the probe world with a real input manager on SDL's offscreen events: the
// arrow keys push every player's movement stick and Space is fire button 1. The game state
// and the game's answers to the front end are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/text_queue.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_state.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "flow/front_end/front_end_game.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/input_map.h"
#include "game/systems/game_variables.h"
#include "platform/input/key_codes.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/sdl_input.h"

namespace zovk::test {

// Keeps both the present mode and the list of modes set, so a test can tell a mode that was set
// from one that was merely left alone. Assigning `mode` directly adds nothing to `modes`.
class RecordedMode : public GameState {
public:
    int32_t GetMode() const override { return mode; }
    void SetMode(int32_t next) override {
        mode = next;
        modes.push_back(next);
    }
    void SetCompletionFlags(int32_t) override {}
    void ActivateObject(int32_t) override {}
    void DeactivateObject(int32_t) override {}
    void RespawnPlayer(Player&) override {}
    BehaviourInstance* GetBehaviour(BehaviourSlot) const override { return nullptr; }
    void SetSlowMotion(float, float) override {}
    void SetMicroPause(float) override {}

    int32_t mode = ModeNumber(GameMode::Menu);
    std::vector<int32_t> modes;
};

class RecordedMenuGame : public FrontEndGame {
public:
    void GoToLevel(int32_t levelId) override { calls.push_back("go to " + std::to_string(levelId)); }
    void ResetToFirstLevel() override { calls.push_back("first level"); }
    void Restart() override { calls.push_back("restart"); }
    void SaveGame() override { calls.push_back("save"); }
    void LoadGame() override { calls.push_back("load"); }
    bool IsGameStarted() const override { return started; }
    void SetStartLevel(int32_t level) override { startLevel = level; }
    float GetTimeInMode() const override { return timeInMode; }
    void SetTimeInMode(float seconds) override { timeInMode = seconds; }
    int32_t GetNameEntryIndex() const override { return nameEntry; }
    void FinishNameEntry() override {
        // Every name is ended after at most three units, so a four-unit entry such as ABCD reads
        // back as ABC. The min keeps the index inside the array should the names ever be shorter.
        for (auto& name : names) name[std::min<size_t>(3, kHighScoreNameUnits - 1)] = u'\0';
        nameEntry = -1;
        calls.push_back("names written");
    }

    std::vector<std::string> calls;
    bool started = false;
    int32_t startLevel = 0;
    float timeInMode = 0;
    int32_t nameEntry = -1;
    char16_t names[kHighScoreEntries][kHighScoreNameUnits] = {};
};

class FrontEndMenuFixture : public probe::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The tests assume the keyboard is the one source of sticks and buttons. TearDown still
        // runs after this skip, so it must cope with a half-made fixture.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is plugged in";
        manager.AddUser(u"Player1");
        ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
        g_pInputManager = &manager;
        g_pGameState = &mode;
        g_pFrontEndGame = &game;
        EditorModeFlag = false;
        g_MouseState = {};
        g_GameVariableValues.pageDuration = &pageDuration;
        // The variables point straight into game.names, so what is typed on a page can be read
        // from the recorder with no copy back.
        for (int32_t k = 0; k < kHighScoreEntries; ++k) g_GameVariableValues.highScoreNames[k] = game.names[k];
        Bind(InputMapEntry::LeftAnalogY, input::DIK_UP);
        Bind(InputMapEntry::LeftAnalogNegY, input::DIK_DOWN);
        Bind(InputMapEntry::LeftAnalogX, input::DIK_RIGHT);
        Bind(InputMapEntry::LeftAnalogNegX, input::DIK_LEFT);
        // The button entries follow the axis entries, so the first index after the axes is fire
        // button 1.
        g_InputMap.entries[kInputMapAxisEntries] = {static_cast<int32_t>(MappedDevice::Keyboard), input::DIK_SPACE};
        front->SetDefaultPages();
        front->SetScreenSize(1000, 500);
    }
    // The queue and sprites go while the world still stands; World::TearDown comes last because
    // SetUp built it first.
    void TearDown() override {
        ClearText();
        front->ReleaseSprites();
        manager.Shutdown();
        g_MouseState = {};
        World::TearDown();
    }

    static void Bind(InputMapEntry entry, int32_t key) {
        g_InputMap.entries[static_cast<size_t>(entry)] = {static_cast<int32_t>(MappedDevice::Keyboard), key};
    }

    probe::PlayerEntity& AddPlayer(int32_t number) {
        auto& player = Create<probe::PlayerEntity>(1);
        player.Place(100 + number);
        player.SetNumber(number);
        return player;
    }

    // Position is in percent of the screen: x 50 on the 1000 wide screen is pixel 500. There is no
    // bounds check on the element count, and the returned reference points into the page itself.
    FrontEndElement& Add(int32_t page, float x, float y, int32_t action, int32_t filter = 0) {
        FrontEndPage& p = front->Page(page);
        FrontEndElement& element = p.elements[p.elementCount++];
        element.position = element.currentPosition = {x, y, 0};
        element.action = action;
        element.playerFilter = filter;
        return element;
    }

    // One frame of the game's reads, then the front end's update.
    void Frame() {
        manager.ReadKeyboard();
        front->Update();
        // Copied after the update, so a button that stays down counts as newly pressed in one
        // frame only.
        g_MouseState.previousLeft = g_MouseState.left;
    }
    void Press(SDL_Scancode key) {
        PushKey(key, true);
        Frame();
    }
    void Release(SDL_Scancode key) {
        PushKey(key, false);
        Frame();
    }
    void Tap(SDL_Scancode key) {
        Press(key);
        Release(key);
    }

    // Declared before the manager and the front end, so it is destroyed after both.
    SdlInputSession session;
    CInputManager manager;
    RecordedMode mode;
    RecordedMenuGame game;
    float pageDuration = -1;
    std::unique_ptr<CFrontEnd> front = std::make_unique<CFrontEnd>();
};

}  // namespace zovk::test
