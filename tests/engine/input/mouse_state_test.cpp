/*
 * Checks the global mouse state and the movement read from the mouse device. Reports arrive
 * through OnMouse, called directly or from the framework's messages; LatchMouseState makes them
 * the state of the frame, and EndFrame turns its buttons into the previous ones. The tests keep to
 * that order, because a press is recognised by a button that is down while its previous value is
 * still up.
 */
#include "platform/framework/message_pump.h"
#include "platform/framework/messages.h"
#include "tests/engine/input/input_manager_fixture.h"

namespace {

using namespace zovk::test;

class MouseStateTest : public InputManagerTest {};

TEST_F(MouseStateTest, ThePressPositionIsTheLastOneReportedUntilTheFirstFrameThatSeesTheButton) {
    OnMouse(true, false, false, false, false, 0, 10, 10);
    // Two reports before the latch: the later position, (20, 25), becomes the press position.
    OnMouse(true, false, false, false, false, 0, 20, 25);
    LatchMouseState();
    EXPECT_EQ(g_MouseState.left, 1);
    EXPECT_EQ(g_MouseState.previousLeft, 0);
    EXPECT_EQ(g_MouseState.pressX, 20);
    EXPECT_EQ(g_MouseState.pressY, 25);
    OnMouse(true, false, false, false, false, 0, 30, 35);  // still inside that first frame
    manager.EndFrame();
    // The report at (30, 35) came before EndFrame made the button a previous one, so it still
    // moved the press position. The one at (90, 95) comes after that and moves only the pointer.
    LatchMouseState();
    EXPECT_EQ(g_MouseState.pressX, 30);
    EXPECT_EQ(g_MouseState.pressY, 35);
    EXPECT_EQ(g_MouseState.previousLeft, 1);

    OnMouse(true, false, false, false, false, 0, 90, 95);  // moving while held
    manager.EndFrame();
    LatchMouseState();
    EXPECT_EQ(g_MouseState.x, 90);
    EXPECT_EQ(g_MouseState.pressX, 30);
    EXPECT_EQ(g_MouseState.pressY, 35);
}

TEST_F(MouseStateTest, ReleasedButtonsKeepTheLastPressAndRightIsLatchedToo) {
    OnMouse(true, false, false, false, false, 0, 5, 6);
    LatchMouseState();
    manager.EndFrame();
    // The left button goes up and the right one down at (50, 60). The press position stays at (5,
    // 6), since it follows the left button only.
    OnMouse(false, true, false, false, false, 0, 50, 60);
    LatchMouseState();
    EXPECT_EQ(g_MouseState.left, 0);
    EXPECT_EQ(g_MouseState.right, 1);
    EXPECT_EQ(g_MouseState.previousLeft, 1);
    EXPECT_EQ(g_MouseState.previousRight, 0);
    EXPECT_EQ(g_MouseState.pressX, 5);
    EXPECT_EQ(g_MouseState.pressY, 6);
    // No latch follows, so it is EndFrame itself that brings the previous buttons up to date.
    manager.EndFrame();
    EXPECT_EQ(g_MouseState.previousLeft, 0);
    EXPECT_EQ(g_MouseState.previousRight, 1);
}

TEST_F(MouseStateTest, TheStandardDevicesHearTheFrameworksMouseMovesAndButtons) {
    // Connects the framework's mouse messages to the global state, so the messages below need no
    // direct call of OnMouse.
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    framework::DispatchMessage({nullptr, framework::WM_MOUSEMOVE, 0, framework::MakeLParam(7, 8)});
    LatchMouseState();
    EXPECT_EQ(g_MouseState.x, 7);
    EXPECT_EQ(g_MouseState.y, 8);
    framework::DispatchMessage(
        {nullptr, framework::WM_LBUTTONDOWN, framework::MK_LBUTTON, framework::MakeLParam(40, 50)});
    LatchMouseState();
    EXPECT_EQ(g_MouseState.left, 1);
    EXPECT_EQ(g_MouseState.pressX, 40);
    EXPECT_EQ(g_MouseState.pressY, 50);
}

TEST_F(MouseStateTest, TheMouseDeviceGivesTheFramesMovementAndButtons) {
    ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    PushMotion(6, -4);
    PushButton(SDL_BUTTON_MIDDLE, true);
    PushButton(SDL_BUTTON_RIGHT, true);
    StartFrame();
    EXPECT_EQ(manager.GetMouseDeltaX(), 6);
    EXPECT_EQ(manager.GetMouseDeltaY(), -4);
    // The indexes run left, right, middle: the two buttons pushed are found at 1 and 2.
    EXPECT_FALSE(manager.GetMouseButton(0));
    EXPECT_TRUE(manager.GetMouseButton(1));
    EXPECT_TRUE(manager.GetMouseButton(2));
    // Indexes without a pressed button, including ones outside the range, must read as up.
    for (int button : {3, -1, 7}) EXPECT_FALSE(manager.GetMouseButton(button)) << button;
    StartFrame();
    // Movement belongs to one frame and falls back to 0 when nothing moves, while a held button
    // stays down.
    EXPECT_EQ(manager.GetMouseDeltaX(), 0);
    EXPECT_TRUE(manager.GetMouseButton(1));
}

}  // namespace
