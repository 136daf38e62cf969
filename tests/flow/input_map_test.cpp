/*
 * Checks how the player's settings become entries of the global input map. A test fills the map
 * with a known device and key, sets control schemes or button choices on the game object, runs
 * ConfigureInputMap for one input device and then reads single entries back. Because of the
 * prefill, an entry that was left alone can be told from one that was written.
 */
#include "game/kinds/input_map.h"

#include <gtest/gtest.h>

#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/game_globals.h"

namespace {

// These number the device stored in a map entry. The InputDevice setting is numbered differently:
// setting 0 leads to kKeyboard entries, 1 to kJoystick, 2 to kPad and 3 to kTouch.
constexpr int32_t kPad = 0, kJoystick = 1, kKeyboard = 2, kMouse = 3, kTouch = 4;

class InputMapping : public ::testing::Test {
protected:
    void TearDown() override { ResetFlowGlobals(); }

    // Each control owns four entries in a row, in the order right, left, up, down, so control 2
    // with index 3 is entry 11.
    const InputBinding& Direction(int32_t control, int32_t index) const {
        return g_InputMap.entries[static_cast<size_t>(control * 4 + index)];
    }
    // Button slots count from 1 and follow the direction entries, so slot 1 is the entry at
    // kInputMapAxisEntries.
    const InputBinding& Button(int32_t slot) const {
        return g_InputMap.entries[static_cast<size_t>(kInputMapAxisEntries + slot - 1)];
    }
    // The device is a global that has to be set before the map is built.
    void Configure(int32_t device) {
        InputDevice = device;
        game.ConfigureInputMap();
    }
    // Every entry's device and key as they were before, so that what stays shows.
    void Prefill(int32_t device, int32_t key) {
        for (InputBinding& entry : g_InputMap.entries) entry = {device, key};
    }

    CBaseGame game;
};

// A row's 99 means the prefilled key stays. Scheme 5 changes only the device, to the mouse: on the
// second control with the pad, on the third with the keyboard. With the pad, scheme 5 on the third
// control gives a plain pad entry instead.
TEST_F(InputMapping, KeySchemesFillTheKeysOfEachDirectionControl) {
    struct Case {
        const char* what;
        int32_t inputDevice, control, scheme;
        int32_t device;
        int32_t right, left, up, down;
    } cases[] = {
        {"keyboard, IJKL", 0, 0, 3, kKeyboard, 0x26, 0x24, 0x17, 0x25},
        {"keyboard, the third control's IJKL is the keypad", 0, 2, 3, kKeyboard, 0x4D, 0x4B, 0x48, 0x50},
        {"keyboard, the third control's keypad keeps its keys", 0, 2, 4, kKeyboard, 99, 99, 99, 99},
        {"pad, arrows keep the pad", 2, 0, 1, kPad, 0xCD, 0xCB, 0xC8, 0xD0},
        {"pad, the mouse on the second control", 2, 1, 5, kMouse, 99, 99, 99, 99},
        {"pad, not on the third", 2, 2, 5, kPad, 99, 99, 99, 99},
        {"keyboard, the mouse on the third", 0, 2, 5, kMouse, 99, 99, 99, 99},
        {"an unknown scheme changes nothing", 0, 1, 9, kTouch, 99, 99, 99, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefill(kTouch, 99);
        // The game object is shared by the rows, so the scheme of the previous row has to be
        // wiped.
        game.Settings.ControlScheme[0] = game.Settings.ControlScheme[1] = game.Settings.ControlScheme[2] = 0;
        game.Settings.ControlScheme[c.control] = c.scheme;
        Configure(c.inputDevice);
        const int32_t expected[4] = {c.right, c.left, c.up, c.down};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Direction(c.control, i).device, c.device) << i;
            EXPECT_EQ(Direction(c.control, i).key, expected[i]) << i;
        }
    }
}

// Choices 14, 15 and 16 become mouse buttons 0, 2 and 1. Choices 0 and 59 lie just outside the
// accepted range and leave the entry as it was, while 34 sets the keyboard device but keeps the
// key 99.
TEST_F(InputMapping, ButtonChoicesGiveKeysOrMouseButtons) {
    Prefill(kTouch, 99);
    const int32_t choices[12] = {1, 15, 16, 14, 34, 58, 30, 0, 59, 5, 12, 47};
    std::copy(std::begin(choices), std::end(choices), game.Settings.ButtonKeyChoice);
    Configure(0);
    const InputBinding expected[12] = {{kKeyboard, 0x1D}, {kMouse, 2},       {kMouse, 1},       {kMouse, 0},
                                       {kKeyboard, 99},   {kKeyboard, 0x49}, {kKeyboard, 0x17}, {kTouch, 99},
                                       {kTouch, 99},      {kKeyboard, 0x39}, {kKeyboard, 0x17}, {kKeyboard, 0x4E}};
    for (int32_t slot = 1; slot <= 12; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Button(slot).device, expected[slot - 1].device);
        EXPECT_EQ(Button(slot).key, expected[slot - 1].key);
    }
}

// Directions change device but keep their key. Buttons get the slot number less one, so slot 12
// becomes joystick button 11.
TEST_F(InputMapping, AJoystickTakesEveryDirectionAndItsFirstTwelveButtons) {
    Prefill(kTouch, 99);
    Configure(1);
    EXPECT_EQ(Direction(2, 3).device, kJoystick);
    EXPECT_EQ(Direction(2, 3).key, 99);
    EXPECT_EQ(Button(1).key, 0);
    EXPECT_EQ(Button(12).device, kJoystick);
    EXPECT_EQ(Button(12).key, 11);
}

TEST_F(InputMapping, TouchLeavesTheLastTwoButtonsAlone) {
    Prefill(kKeyboard, 7);
    Configure(3);
    EXPECT_EQ(Direction(0, 0).device, kTouch);
    EXPECT_EQ(Button(10).device, kTouch);
    EXPECT_EQ(Button(11).device, kKeyboard);
    EXPECT_EQ(Button(12).key, 7);
    // The touch run has overwritten entries, so the map is filled again before the next device is
    // tried.
    Prefill(kKeyboard, 7);
    Configure(6);
    EXPECT_EQ(Direction(0, 0).device, kKeyboard);
}

}  // namespace
