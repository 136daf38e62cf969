#pragma once
// Which device and key feed each axis direction and button of a player's control state: the
// game's input map, kept by the base game.
#include <array>
#include <cstdint>

constexpr int32_t kInputMapAxisEntries = 12;
constexpr int32_t kInputMapButtons = 12;
constexpr int32_t kInputMapEntries = kInputMapAxisEntries + kInputMapButtons;

// The device an entry of the map is read from.
enum class MappedDevice : int32_t { Pad = 0, Joystick = 1, Keyboard = 2, Mouse = 3, Touch = 4 };

// Entries 0 to 11, the axis directions; entries 12 to 23 are buttons 1 to 12.
enum class InputMapEntry : int32_t {
    LeftAnalogX = 0,
    LeftAnalogNegX,
    LeftAnalogY,
    LeftAnalogNegY,
    RightAnalogX,
    RightAnalogNegX,
    RightAnalogY,
    RightAnalogNegY,
    DPadX,
    DPadNegX,
    DPadY,
    DPadNegY,
    FirstButton,
};

struct InputBinding {
    int32_t device = 0;  // MappedDevice
    int32_t key = 0;     // a keyboard key code; also the joystick or mouse button index
};

struct InputMap {
    std::array<InputBinding, kInputMapEntries> entries{};
    // Per stick axis (left x, left y, right x, right y): 1, 2 or 3 takes the tilt sensor's
    // z, x or y value while the sensor is in use; 0 leaves the stick alone.
    std::array<int32_t, 4> tiltSelection{};
};

// The settings keys of the twelve axis entries, in entry order.
extern const char* const kInputAxisKeys[kInputMapAxisEntries];
