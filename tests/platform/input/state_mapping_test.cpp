/*
 * Checks the pure conversions from SDL's raw axis, hat and trigger values to the ranges the input
 * devices report, with no device or event involved.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/device.h"
#include "platform/input/state_mapping.h"

namespace {

using namespace input::detail;

TEST(InputStateMapping, AxesSpanTheirRange) {
    // On a linear scale 16384 lies at 49152 / 65535 of the span, which makes about 500.02 on -1000
    // to 1000 and is expected as 500.
    const struct {
        int16_t value;
        int32_t min, max, expected;
    } cases[] = {
        {-32768, -1000, 1000, -1000}, {32767, -1000, 1000, 1000}, {0, -1000, 1000, 0},
        {-32768, 0, 65535, 0},        {32767, 0, 65535, 65535},   {16384, -1000, 1000, 500},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleAxis(c.value, c.min, c.max), c.expected) << c.value << " " << c.min;
}

TEST(InputStateMapping, HatsAreAnglesClockwiseFromUp) {
    // Angles are in hundredths of a degree. Opposite directions cancel: up with down is centred,
    // and adding left leaves 27000.
    const struct {
        uint8_t hat;
        uint32_t pov;
    } cases[] = {
        {SDL_HAT_CENTERED, input::kPovCentred},
        {SDL_HAT_UP, 0},
        {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},
        {SDL_HAT_RIGHTDOWN, 13500},
        {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},
        {SDL_HAT_LEFT, 27000},
        {SDL_HAT_LEFTUP, 31500},
        {SDL_HAT_UP | SDL_HAT_DOWN, input::kPovCentred},
        {SDL_HAT_UP | SDL_HAT_DOWN | SDL_HAT_LEFT, 27000},
    };
    for (const auto& c : cases) EXPECT_EQ(PovOfHat(c.hat), c.pov) << int{c.hat};
}

TEST(InputStateMapping, TriggersAndVerticalSticks) {
    EXPECT_EQ(TriggerByte(0), 0);
    EXPECT_EQ(TriggerByte(-5), 0);
    EXPECT_EQ(TriggerByte(32767), 255);
    // 16384 * 255 / 32767 is about 127.5; the result is 128, not the truncated 127.
    EXPECT_EQ(TriggerByte(16384), 128);
    EXPECT_EQ(FlipVertical(-32768), 32767);
    EXPECT_EQ(FlipVertical(32767), -32767);
    EXPECT_EQ(FlipVertical(100), -100);
}

}  // namespace
