/*
 * Pure conversions from SDL's axis, hat and trigger readings to the values the device and pad
 * states carry.
 */
#include "platform/input/state_mapping.h"

#include <SDL.h>

#include <cmath>

#include "platform/input/device.h"

namespace input::detail {

int32_t ScaleAxis(int16_t value, int32_t min, int32_t max) {
    // Worked out in double because max - min can exceed int32_t. The ends map exactly: -32768
    // gives min and 32767 gives max.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double fraction = (static_cast<double>(value) + 32768.0) / 65535.0;
    return static_cast<int32_t>(std::lround(static_cast<double>(min) + fraction * span));
}

uint32_t PovOfHat(uint8_t hat) {
    const int up = (hat & SDL_HAT_UP) != 0 ? 1 : 0;
    const int down = (hat & SDL_HAT_DOWN) != 0 ? 1 : 0;
    const int right = (hat & SDL_HAT_RIGHT) != 0 ? 1 : 0;
    const int left = (hat & SDL_HAT_LEFT) != 0 ? 1 : 0;
    // Opposite directions cancel out. Up with right gives 1 and 1, so row 2, column 2: 4500.
    const int vertical = up - down;
    const int horizontal = right - left;
    if (vertical == 0 && horizontal == 0) return kPovCentred;
    // Eight directions, clockwise from up, 45 degrees apart.
    static constexpr uint32_t kAngles[3][3] = {
        {22500, 18000, 13500},  // down-left, down, down-right
        {27000, 0, 9000},       // left, (centred), right
        {31500, 0, 4500},       // up-left, up, up-right
    };
    return kAngles[vertical + 1][horizontal + 1];
}

uint8_t TriggerByte(int16_t value) {
    if (value <= 0) return 0;
    // Adding half the divisor rounds to nearest: 16384 gives 128, and 32767 gives 255.
    return static_cast<uint8_t>((static_cast<int32_t>(value) * 255 + 16383) / 32767);
}

// Plain negation of -32768 would give 32768, which int16_t cannot hold.
int16_t FlipVertical(int16_t value) { return value == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-value); }

}  // namespace input::detail
