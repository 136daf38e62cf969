/*
 * Plugs virtual SDL joysticks in and checks them through the pad functions, which address pads by
 * user index rather than by device object. Reads return buttons, sticks, triggers and a packet
 * number; vibration goes the other way, to the joystick's motors. The indices are shared by all
 * attached pads, so the tests depend on which pads are present and in what order they arrived.
 */
#include "platform/input/pads.h"
#include "tests/support/sdl_input.h"

namespace {

using input::PadState;
using namespace zovk::test;

class PadTest : public InputTest {
protected:
    void SetUp() override {
        // Seat assignments below count on the virtual pads being the only ones.
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is plugged in";
    }

    static PadState Read(uint32_t userIndex) {
        PadState state;
        EXPECT_TRUE(input::GetPadState(userIndex, &state)) << userIndex;
        return state;
    }
};

TEST_F(PadTest, ButtonsMapToTheirBits) {
    VirtualJoystick pad({.pad = true});
    const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, input::kPadA},
        {SDL_CONTROLLER_BUTTON_B, input::kPadB},
        {SDL_CONTROLLER_BUTTON_X, input::kPadX},
        {SDL_CONTROLLER_BUTTON_Y, input::kPadY},
        {SDL_CONTROLLER_BUTTON_BACK, input::kPadBack},
        {SDL_CONTROLLER_BUTTON_START, input::kPadStart},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, input::kPadLeftThumb},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, input::kPadRightThumb},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, input::kPadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, input::kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, input::kPadDPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, input::kPadDPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, input::kPadDPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, input::kPadDPadRight},
    };
    // Each button is released before the next is pressed, so comparing the whole mask proves that
    // it sets its own bit and no other.
    for (const auto& entry : buttons) {
        // The virtual pad's buttons are numbered in SDL's button order.
        pad.Button(entry.button, true);
        EXPECT_EQ(Read(0).buttons, entry.bit) << entry.button;
        pad.Button(entry.button, false);
    }
    EXPECT_EQ(Read(0).buttons, 0);
}

TEST_F(PadTest, SticksGrowUpwardsAndTriggersRunTo255) {
    VirtualJoystick pad({.pad = true});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // SDL's vertical axis grows downwards and the pad's grows upwards, so the sign changes.
    // Negating -32768 would give 32768, which 16 bits cannot hold, hence 32767; the other end
    // becomes -32767.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1234);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    const PadState state = Read(0);
    EXPECT_EQ(state.thumbLX, -32768);
    EXPECT_EQ(state.thumbLY, 32767);
    EXPECT_EQ(state.thumbRX, 1234);
    EXPECT_EQ(state.thumbRY, -32767);
    EXPECT_EQ(state.leftTrigger, 255);
    EXPECT_EQ(state.rightTrigger, 0);
}

TEST_F(PadTest, ThePacketNumberMovesOnlyWhenTheInputChanges) {
    VirtualJoystick pad({.pad = true});
    // Only equality is checked between packet numbers; how far they move on a change is left open.
    const uint32_t first = Read(0).packetNumber;
    EXPECT_EQ(Read(0).packetNumber, first);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    const uint32_t pressed = Read(0).packetNumber;
    EXPECT_NE(pressed, first);
    EXPECT_EQ(Read(0).packetNumber, pressed);
}

TEST_F(PadTest, PadsTakeTheLowestFreeIndexAndKeepItWhileTheyStay) {
    PadState untouched;
    // A marker value, to show that a failed read does not touch the caller's state.
    untouched.buttons = 0x1234;
    EXPECT_FALSE(input::GetPadState(0, &untouched));
    EXPECT_EQ(untouched.buttons, 0x1234);

    VirtualJoystick first({.pad = true});
    // Sits between the two pads so that a joystick wrongly given an index would push the second
    // pad from 1 to 2.
    VirtualJoystick stick({});  // not a pad
    VirtualJoystick second({.pad = true});
    second.Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(Read(0).buttons, 0);
    EXPECT_EQ(Read(1).buttons, input::kPadB);
    EXPECT_FALSE(input::GetPadState(2, &untouched));

    // Unplugging frees index 0 but does not move the pad at index 1; the next pad to arrive fills
    // the gap.
    first.Unplug();
    EXPECT_FALSE(input::GetPadState(0, &untouched));
    EXPECT_EQ(Read(1).buttons, input::kPadB);
    VirtualJoystick third({.pad = true});
    third.Button(SDL_CONTROLLER_BUTTON_X, true);
    EXPECT_EQ(Read(0).buttons, input::kPadX);
    // The count itself is one past the last valid index.
    EXPECT_FALSE(input::GetPadState(input::kPadCount, &untouched));
}

TEST_F(PadTest, VibrationReachesThePadsMotors) {
    EXPECT_FALSE(input::SetPadVibration(0, 1, 2));
    VirtualJoystick pad({.pad = true, .rumble = true});
    // Two different strengths, so that swapped motors would be noticed.
    EXPECT_TRUE(input::SetPadVibration(0, 1000, 2000));
    EXPECT_EQ(pad.lowRumble, 1000);
    EXPECT_EQ(pad.highRumble, 2000);
}

}  // namespace
