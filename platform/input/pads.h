#pragma once
// The XInput role: up to four pads, each at a user index from 0 to 3, read and rumbled by
// that index. A pad is any controller in SDL's game-controller database; one plugged in
// takes the lowest free index at the next call, one unplugged frees its index.
#include <cstdint>

namespace input {

constexpr uint32_t kPadCount = 4;

// Button bits of PadState::buttons.
constexpr uint16_t kPadDPadUp = 0x0001;
constexpr uint16_t kPadDPadDown = 0x0002;
constexpr uint16_t kPadDPadLeft = 0x0004;
constexpr uint16_t kPadDPadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftThumb = 0x0040;
constexpr uint16_t kPadRightThumb = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

// 16 bytes, as XInput lays the state out. The packet number changes whenever the rest
// changed since the previous read; thumbsticks run from -32768 to 32767 with y growing
// upwards, triggers from 0 to 255.
struct PadState {
    uint32_t packetNumber = 0;
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};
static_assert(sizeof(PadState) == 16);

// False, leaving *state as it was, when no pad is at that index.
bool GetPadState(uint32_t userIndex, PadState* state);

// Motor speeds from 0 to 65535: left the low-frequency motor, right the high-frequency
// one; 0 and 0 stop. A pad without motors takes it silently. False when no pad is there.
bool SetPadVibration(uint32_t userIndex, uint16_t leftMotor, uint16_t rightMotor);

}  // namespace input
