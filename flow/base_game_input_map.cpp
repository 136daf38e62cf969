/*
 * Fills g_InputMap from the chosen input device and the project's control schemes and button
 * choices. The map holds four entries for each direction control, followed by the button slots,
 * and each entry pairs a device with a key or button code. ConfigureInputMap picks the route by
 * device, and the helpers change only the fields they have a value for, so whatever the map held
 * before shows through elsewhere.
 */
#include <array>

#include "basics/error_context.h"
#include "flow/base_game.h"
#include "game/game_globals.h"
#include "game/kinds/input_map.h"

ZOVK_TRACE_SOURCE("basegame");

namespace {

enum ChosenDevice : int32_t { kKeyboardAndMouse = 0, kJoystick = 1, kPadDevice = 2, kTouchControls = 3 };

constexpr int32_t kDirectionControls = 3;
constexpr int32_t kMouseScheme = 5;
// This choice keeps the key already in the slot; its place in kButtonKeys is 0 and is not read.
constexpr int32_t kNoKeyChoice = 34;
constexpr int32_t kTouchButtonSlots = 10;

// Right, left, up and down of a key scheme; null codes leave the entries' codes as they are.
using SchemeKeys = std::array<int32_t, 4>;
constexpr SchemeKeys kArrows{0xCD, 0xCB, 0xC8, 0xD0};
constexpr SchemeKeys kWasd{0x20, 0x1E, 0x11, 0x1F};
constexpr SchemeKeys kIjkl{0x26, 0x24, 0x17, 0x25};
constexpr SchemeKeys kKeypad{0x4D, 0x4B, 0x48, 0x50};

// The keys of schemes 1 to 4 for a direction control; null when the scheme sets no keys.
const SchemeKeys* SchemeFor(int32_t scheme, int32_t control) {
    // The third control differs so that it does not share keys with the first two: scheme 3 gives
    // them IJKL and it the keypad, and scheme 4 gives them the keypad and it no keys.
    const bool third = control == kDirectionControls - 1;
    switch (scheme) {
        case 1:
            return &kArrows;
        case 2:
            return &kWasd;
        case 3:
            return third ? &kKeypad : &kIjkl;
        case 4:
            return third ? nullptr : &kKeypad;
        default:
            return nullptr;
    }
}

// The key of button choices 1 to 58; 0 for the mouse choices and for no key.
constexpr int32_t kButtonKeys[58] = {0x1D, 0x9D, 0x2A, 0x36, 0x39, 0x2C, 0x2D, 0x31, 0x32, 0x10, 0x12, 0x17,
                                     0x19, 0,    0,    0,    0x2E, 0x16, 0x02, 0x03, 0x04, 0x05, 0x06, 0x1E,
                                     0x30, 0x20, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0,    0x1F, 0x14,
                                     0x2F, 0x11, 0x15, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x38, 0xB8, 0x4E, 0x4A,
                                     0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// Choices 14, 15 and 16 are the left, middle and right mouse buttons.
int32_t MouseButtonOf(int32_t choice) {
    // The codes do not follow the order of the choices: middle is 2 and right is 1. The -1 sends
    // MapButtons on to the key table.
    switch (choice) {
        case 14:
            return 0;
        case 15:
            return 2;
        case 16:
            return 1;
        default:
            return -1;
    }
}

// Control 2, index 3 gives entry 2 * 4 + 3 = 11. Nothing is range-checked; the callers' loops keep
// within bounds.
InputBinding& Direction(int32_t control, int32_t index) {
    return g_InputMap.entries[static_cast<size_t>(control * 4 + index)];
}

InputBinding& ButtonSlot(int32_t slot) { return g_InputMap.entries[static_cast<size_t>(kInputMapAxisEntries + slot)]; }

constexpr int32_t Code(MappedDevice device) { return static_cast<int32_t>(device); }

void MapDirections(const int32_t (&schemes)[3]) {
    for (int32_t control = 0; control < kDirectionControls; ++control) {
        const int32_t scheme = schemes[control];
        const bool keyScheme = scheme >= 1 && scheme <= 4;
        // The mouse scheme reaches the third control only with keyboard and mouse; with a pad it
        // still takes over the first two.
        const bool mouse = scheme == kMouseScheme && (control < 2 || InputDevice == kKeyboardAndMouse);
        const SchemeKeys* keys = SchemeFor(scheme, control);
        for (int32_t i = 0; i < 4; ++i) {
            InputBinding& entry = Direction(control, i);
            // Device and key are set apart: with a pad the scheme's keys are written but the entry
            // stays on the pad.
            if (keyScheme && InputDevice == kKeyboardAndMouse) entry.device = Code(MappedDevice::Keyboard);
            if (keys) entry.key = (*keys)[static_cast<size_t>(i)];
            if (mouse) entry.device = Code(MappedDevice::Mouse);
        }
    }
}

void MapButtons(const int32_t (&choices)[12]) {
    for (int32_t slot = 0; slot < kInputMapButtons; ++slot) {
        const int32_t choice = choices[slot];
        // Keeps the table index within 0 to 57; a slot with another choice is left untouched.
        if (choice < 1 || choice > 58) continue;
        InputBinding& entry = ButtonSlot(slot);
        if (InputDevice == kKeyboardAndMouse) entry.device = Code(MappedDevice::Keyboard);
        if (const int32_t button = MouseButtonOf(choice); button >= 0) {
            // Replaces device and code together, so a mouse choice wins even when the pad was
            // chosen.
            entry = {Code(MappedDevice::Mouse), button};
        } else if (choice != kNoKeyChoice) {
            // Choice 5 reads index 4, which is 0x39.
            entry.key = kButtonKeys[choice - 1];
        }
    }
}

// Changes devices only, leaving the codes. The joystick passes 0 slots because its caller then
// writes whole button entries.
void MapEverythingTo(MappedDevice device, int32_t buttonSlots) {
    for (int32_t entry = 0; entry < kInputMapAxisEntries; ++entry) {
        g_InputMap.entries[static_cast<size_t>(entry)].device = Code(device);
    }
    for (int32_t slot = 0; slot < buttonSlots; ++slot) ButtonSlot(slot).device = Code(device);
}

}  // namespace

void CBaseGame::ConfigureInputMap() {
    ZOVK_TRACE_AUTO("CBaseGame::ConfigureInputMap");
    if (InputDevice == kPadDevice) {
        // Has to precede the mapping below, which moves mouse choices off the pad again.
        for (InputBinding& entry : g_InputMap.entries) entry.device = Code(MappedDevice::Pad);
    }
    if (InputDevice == kKeyboardAndMouse || InputDevice == kPadDevice) {
        MapDirections(Settings.ControlScheme);
        MapButtons(Settings.ButtonKeyChoice);
    } else if (InputDevice == kJoystick) {
        MapEverythingTo(MappedDevice::Joystick, 0);
        for (int32_t slot = 0; slot < kInputMapButtons; ++slot) ButtonSlot(slot) = {Code(MappedDevice::Joystick), slot};
    } else if (InputDevice == kTouchControls) {
        MapEverythingTo(MappedDevice::Touch, kTouchButtonSlots);
    }
}
