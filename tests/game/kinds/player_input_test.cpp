/*
 * Feeds keyboard, mouse and controller input through SDL into a real input manager and checks the
 * controls a player derives from it. A test binds entries of the global input map, pushes events
 * and calls Frame, which reads the devices first and the player after them. The later tests cover
 * what reaches a held weapon and how a settings section becomes the player's control block.
 */
#include <gtest/gtest.h>

#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/settings/settings_file.h"
#include "game/game_globals.h"
#include "game/game_state.h"
#include "game/kinds/input_map.h"
#include "game/kinds/player.h"
#include "platform/input/key_codes.h"
#include "platform/os/debugger_output.h"
#include "tests/support/sdl_input.h"

namespace {

using namespace zovk::test;

// A player reading a real input manager over SDL's offscreen events, and a pad.
class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        // A real controller would mix its own readings with those of the virtual ones.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is plugged in";
        manager.AddUser(u"Player1");
        ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
        g_pInputManager = &manager;
        player.Activate();
    }
    void TearDown() override {
        manager.Shutdown();
        ResetGameGlobals();
    }

    void Bind(InputMapEntry entry, MappedDevice device, int32_t key) {
        g_InputMap.entries[static_cast<size_t>(entry)] = {static_cast<int32_t>(device), key};
    }
    void BindButton(int32_t button, MappedDevice device, int32_t key) {
        // Buttons count from 1 and follow the axis entries in the map, so button 1 uses the first
        // index after the axes and arrives in buttons[0].
        g_InputMap.entries[static_cast<size_t>(kInputMapAxisEntries + button - 1)] = {static_cast<int32_t>(device),
                                                                                      key};
    }
    // The input manager's reads at the start of a frame, then the player's.
    const ControlState& Frame() {
        // SDL takes over the values set on a virtual joystick only in this call, so it has to come
        // before the player reads.
        SDL_JoystickUpdate();
        manager.ReadKeyboard();
        manager.ReadMouse();
        player.ReadInput();
        return player.Controls();
    }

    // Declared first so that SDL is up before the manager and the player are built, and is shut
    // down after both are gone.
    SdlInputSession session;
    CInputManager manager;
    Player player;
};

TEST_F(PlayerInput, KeysPushAnAxisEachWayAndHoldButtons) {
    Bind(InputMapEntry::LeftAnalogX, MappedDevice::Keyboard, input::DIK_RIGHT);
    Bind(InputMapEntry::LeftAnalogNegX, MappedDevice::Keyboard, input::DIK_LEFT);
    Bind(InputMapEntry::DPadY, MappedDevice::Keyboard, input::DIK_UP);
    BindButton(1, MappedDevice::Keyboard, input::DIK_SPACE);
    PushKey(SDL_SCANCODE_RIGHT, true);
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    const ControlState& one = Frame();
    EXPECT_FLOAT_EQ(one.sticks[0], 1.0f);
    EXPECT_EQ(one.pad[1], 1);
    EXPECT_FLOAT_EQ(one.buttons[0], 1.0f);
    // Right is still held, so the two directions add up: 1 - 1 = 0.
    PushKey(SDL_SCANCODE_LEFT, true);
    EXPECT_FLOAT_EQ(Frame().sticks[0], 0.0f);
}

TEST_F(PlayerInput, TheMouseGivesRawMovementAndMovesThePad) {
    Bind(InputMapEntry::LeftAnalogX, MappedDevice::Mouse, 0);
    Bind(InputMapEntry::LeftAnalogY, MappedDevice::Mouse, 0);
    Bind(InputMapEntry::DPadNegY, MappedDevice::Mouse, 0);
    Bind(InputMapEntry::DPadX, MappedDevice::Mouse, 0);
    BindButton(2, MappedDevice::Mouse, 0);
    // Motion of 5 downwards becomes -5, as up is positive on a stick. The sticks keep the raw
    // counts beyond 1, while the pad keeps only the direction.
    PushMotion(12, 5);
    PushButton(SDL_BUTTON_LEFT, true);
    const ControlState& state = Frame();
    EXPECT_FLOAT_EQ(state.sticks[0], 12.0f);
    EXPECT_FLOAT_EQ(state.sticks[1], -5.0f);
    EXPECT_EQ(state.pad[0], 1);
    EXPECT_EQ(state.pad[1], -1);
    EXPECT_FLOAT_EQ(state.buttons[1], 1.0f);
}

TEST_F(PlayerInput, APadAddsItsThumbToTheKeysAndHoldsItsButtons) {
    VirtualJoystick pad({.pad = true});
    // An axis bound to the pad still reads its key from the keyboard, so the D key and the thumb
    // both feed this entry.
    Bind(InputMapEntry::LeftAnalogX, MappedDevice::Pad, input::DIK_D);
    Bind(InputMapEntry::DPadX, MappedDevice::Pad, 0);
    // Both pad buttons are bound with key 0, so it is the entry and not the key that picks the
    // control on the pad.
    BindButton(2, MappedDevice::Pad, 0);
    BindButton(3, MappedDevice::Pad, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    PushKey(SDL_SCANCODE_D, true);
    const ControlState& state = Frame();
    // 16384 of 32767 is about 0.5 and the held key adds 1. The sum of 1.5 is not clamped.
    EXPECT_NEAR(state.sticks[0], 1.5f, 0.01f);
    EXPECT_EQ(state.pad[0], 1);
    EXPECT_NEAR(state.buttons[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(state.buttons[2], 1.0f);
    // Button 4 has no binding and stays at 0.
    EXPECT_FLOAT_EQ(state.buttons[3], 0.0f);
}

TEST_F(PlayerInput, WithoutAPadItsEntriesGiveNothing) {
    Bind(InputMapEntry::LeftAnalogX, MappedDevice::Pad, 0);
    BindButton(3, MappedDevice::Pad, 0);
    BindButton(4, MappedDevice::Touch, 0);
    const ControlState& state = Frame();
    EXPECT_FLOAT_EQ(state.sticks[0], 0.0f);
    EXPECT_FLOAT_EQ(state.buttons[2], 0.0f);
    EXPECT_FLOAT_EQ(state.buttons[3], 0.0f);
}

TEST_F(PlayerInput, AJoystickPushedFullyForwardIsUpAndItsButtonsHold) {
    VirtualJoystick stick({.pad = false, .axes = 6, .buttons = 12});
    // Called again after the stick exists, because SetUp prepared only the standard devices.
    ASSERT_TRUE(manager.InitialiseOtherDevices(nullptr));
    Bind(InputMapEntry::LeftAnalogY, MappedDevice::Joystick, 0);
    BindButton(4, MappedDevice::Joystick, 3);
    // SDL reports forward as negative, so -32768 has to come out as +1.
    stick.Axis(1, -32768);
    stick.Button(3, true);
    const ControlState& state = Frame();
    EXPECT_NEAR(state.sticks[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(state.buttons[3], 1.0f);
}

TEST_F(PlayerInput, AJoystickButtonPastTheTableIsNeverHeld) {
    // One index lies past the end and one before the start; both must read as not held.
    BindButton(5, MappedDevice::Joystick, 5000);
    BindButton(6, MappedDevice::Joystick, -3);
    const ControlState& state = Frame();
    EXPECT_FLOAT_EQ(state.buttons[4], 0.0f);
    EXPECT_FLOAT_EQ(state.buttons[5], 0.0f);
}

TEST_F(PlayerInput, AnInactivePlayerKeepsItsControls) {
    Bind(InputMapEntry::LeftAnalogX, MappedDevice::Keyboard, input::DIK_RIGHT);
    PushKey(SDL_SCANCODE_RIGHT, true);
    Frame();
    player.Deactivate();
    PushKey(SDL_SCANCODE_RIGHT, false);
    // The key is up by now, but an inactive player skips the read and keeps the 1 from the frame
    // before.
    EXPECT_FLOAT_EQ(Frame().sticks[0], 1.0f);
}

// The player's weapon slots, to arm it.
class Armed : public Player {
public:
    void Arm(CEntity* weapon) { SetWeaponInSlot(0, weapon); }
};

// A game state that only stores its mode; everything else does nothing. Tests change the mode
// directly to move between play and pause.
class ModeOnly : public GameState {
public:
    int32_t GetMode() const override { return mode; }
    void SetMode(int32_t next) override { mode = next; }
    void SetCompletionFlags(int32_t) override {}
    void ActivateObject(int32_t) override {}
    void DeactivateObject(int32_t) override {}
    void RespawnPlayer(Player&) override {}
    BehaviourInstance* GetBehaviour(BehaviourSlot) const override { return nullptr; }
    void SetSlowMotion(float, float) override {}
    void SetMicroPause(float) override {}
    int32_t mode = ModeNumber(GameMode::Play);
};

TEST_F(PlayerInput, FireHeldFromTheMenuReachesTheWeaponsOnlyOnceLetGo) {
    ModeOnly game;
    g_pGameState = &game;
    // Used in place of the fixture's player, which offers no way to be given a weapon.
    Armed armed;
    armed.Activate();
    CEntity weapon;
    armed.Arm(&weapon);
    BindButton(1, MappedDevice::Keyboard, input::DIK_SPACE);
    auto frame = [&] {
        manager.ReadKeyboard();
        armed.ReadInput();
    };
    PushKey(SDL_SCANCODE_SPACE, true);
    frame();
    // Fire was down on the player's first read, so it is withheld from the weapon until a frame
    // has seen it up.
    EXPECT_FALSE(armed.HasFireBeenReleased());
    EXPECT_FLOAT_EQ(weapon.Controls().buttons[0], 0.0f);
    PushKey(SDL_SCANCODE_SPACE, false);
    frame();
    EXPECT_TRUE(armed.HasFireBeenReleased());
    PushKey(SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_FLOAT_EQ(weapon.Controls().buttons[0], 1.0f);
    game.mode = ModeNumber(GameMode::Pause);
    PushKey(SDL_SCANCODE_SPACE, false);
    frame();
    // Outside play the weapon gets no new controls, so it still holds the press although the key
    // is up.
    EXPECT_FLOAT_EQ(weapon.Controls().buttons[0], 1.0f);
}

TEST(PlayerControlMapping, TheSectionGivesTheAxisActionsAndTheButtonList) {
    const char text[] =
        "[Player1]\nLeftAnalogX = 3\nLeftAnalogNegX = 4\nDPadNegY = 9\nButtons = 21,22,23,24,25,26,27,28,29,30,31,32\n";
    std::string log;
    // The sink writes into a local string and is therefore removed again as soon as the mapping is
    // loaded.
    os::SetDebuggerOutputSink([&](std::string_view line) { log += line; });
    // The length leaves out the terminating null of the array.
    CSettingsFile settings(text, static_cast<int32_t>(sizeof text - 1));
    Player player;
    player.LoadControlMapping(settings, "Player1");
    os::SetDebuggerOutputSink({});
    const int32_t* block = player.ControlBlock();
    // The block starts with 12 axis actions, of which DPadNegY is the last at 11, followed by the
    // 12 buttons at 12 to 23. An axis missing from the section, such as LeftAnalogY at 2, stays 0
    // and is named in the log.
    EXPECT_EQ(block[0], 3);
    EXPECT_EQ(block[1], 4);
    EXPECT_EQ(block[11], 9);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[12], 21);
    EXPECT_EQ(block[23], 32);
    EXPECT_EQ(block[24], 0);
    EXPECT_NE(log.find("LeftAnalogY"), std::string::npos);
}

}  // namespace
