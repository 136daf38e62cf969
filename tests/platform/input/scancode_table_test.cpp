/*
 * Checks the table between SDL scancodes and one-byte key codes in both directions. Zero stands
 * for no key on the code side, as SDL_SCANCODE_UNKNOWN does on the other.
 */
#include <gtest/gtest.h>

#include "platform/input/key_codes.h"
#include "platform/input/scancode_table.h"

namespace {

using namespace input::detail;

TEST(InputScancodeTable, KeysKeepTheirPositions) {
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_ESCAPE), input::DIK_ESCAPE);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_A), input::DIK_A);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_RETURN), input::DIK_RETURN);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_KP_ENTER), input::DIK_NUMPADENTER);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_RCTRL), input::DIK_RCONTROL);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_UP), input::DIK_UP);
    EXPECT_EQ(KeyCodeOf(SDL_SCANCODE_UNKNOWN), 0);
    // Values just outside SDL's range at either end must give 0, not index past the table.
    EXPECT_EQ(KeyCodeOf(static_cast<SDL_Scancode>(-1)), 0);
    EXPECT_EQ(KeyCodeOf(SDL_NUM_SCANCODES), 0);
}

TEST(InputScancodeTable, EveryCodeWithAKeyLeadsBackToIt) {
    int mapped = 0;
    for (int code = 0; code < input::kKeyCodeCount; ++code) {
        const SDL_Scancode scancode = ScancodeOf(static_cast<uint8_t>(code));
        if (scancode == SDL_SCANCODE_UNKNOWN) continue;
        ++mapped;
        EXPECT_EQ(KeyCodeOf(scancode), code) << code;
    }
    // Codes without a key are skipped above, so an empty table would pass the loop; this count
    // prevents that.
    EXPECT_GT(mapped, 100);
    EXPECT_EQ(ScancodeOf(0), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(ScancodeOf(0x54), SDL_SCANCODE_UNKNOWN);
}

}  // namespace
