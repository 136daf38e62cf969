/*
 * Feeds synthetic SDL motion, wheel and button events to a mouse device and checks the state it
 * returns. Movement is relative and is used up by each read, whereas buttons show whether they are
 * held at the time. As with the keyboard, input counts only while the device is acquired.
 */
#include "tests/support/sdl_input.h"

namespace {

using input::DataFormat;
using input::MouseDeviceState;
using namespace zovk::test;

class MouseTest : public InputTest {
protected:
    void SetUp() override {
        ASSERT_NE(directInput, nullptr);
        ASSERT_EQ(directInput->CreateMouse(&mouse), os::S_OK);
    }

    MouseDeviceState Read() {
        MouseDeviceState state;
        EXPECT_EQ(mouse->GetState(state), os::S_OK);
        return state;
    }

    std::unique_ptr<input::Device> mouse;
};

TEST_F(MouseTest, MovementAndWheelAddUpBetweenReads) {
    Ready(*mouse, DataFormat::Mouse);
    // The sums are 3 + 4 = 7 across and -2 + 7 = 5 down. The second wheel push counts the other
    // way, so 2 - 1 leaves one notch, which is 120.
    PushMotion(3, -2);
    PushMotion(4, 7);
    PushWheel(2);
    PushWheel(1, true);
    const MouseDeviceState first = Read();
    EXPECT_EQ(first.x, 7);
    EXPECT_EQ(first.y, 5);
    EXPECT_EQ(first.z, 120);
    const MouseDeviceState second = Read();
    EXPECT_EQ(second.x, 0);
    EXPECT_EQ(second.y, 0);
    EXPECT_EQ(second.z, 0);
}

TEST_F(MouseTest, ButtonsAreLeftRightMiddleAndTheFirstSideButton) {
    Ready(*mouse, DataFormat::Mouse);
    PushButton(SDL_BUTTON_RIGHT, true);
    PushButton(SDL_BUTTON_X1, true);
    // The second side button has no slot of its own here and must not show up in the middle
    // button's.
    PushButton(SDL_BUTTON_X2, true);
    MouseDeviceState state = Read();
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], 0x80);
    EXPECT_EQ(state.buttons[2], 0);
    EXPECT_EQ(state.buttons[3], 0x80);
    PushButton(SDL_BUTTON_RIGHT, false);
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_MIDDLE, true);
    state = Read();
    EXPECT_EQ(state.buttons[0], 0x80);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[2], 0x80);
}

TEST_F(MouseTest, MovementWhileNotAcquiredOrAfterTheFocusWentIsNotKept) {
    ASSERT_EQ(mouse->SetDataFormat(DataFormat::Mouse), os::S_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(nullptr, input::kNonExclusive | input::kForeground), os::S_OK);
    PushMotion(5, 5);
    MouseDeviceState state;
    EXPECT_EQ(mouse->GetState(state), input::DIERR_NOTACQUIRED);
    ASSERT_EQ(mouse->Acquire(), os::S_OK);
    PushMotion(1, 1);
    PushButton(SDL_BUTTON_LEFT, true);
    PushFocusLost();
    EXPECT_EQ(mouse->GetState(state), input::DIERR_INPUTLOST);
    // Neither the motion nor the press from before the loss may survive into the new acquisition.
    ASSERT_EQ(mouse->Acquire(), os::S_OK);
    state = Read();
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.buttons[0], 0);
}

}  // namespace
