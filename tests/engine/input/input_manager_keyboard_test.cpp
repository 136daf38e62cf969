/*
 * Feeds key events through SDL and checks what one ReadKeyboard per frame makes of them. A read
 * yields two things: the number of buffered events, which is its return value, and the state of
 * the keys, from which IsKeyDown and IsKeyPressed answer. A key counts as pressed only in the
 * first read that finds it down, so reading twice in one frame would lose the press.
 */
#include "platform/input/key_codes.h"
#include "tests/engine/input/input_manager_fixture.h"

namespace {

using namespace zovk::test;

class InputManagerKeyboardTest : public InputManagerTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // keyboard.
    void SetUp() override {
        InputManagerTest::SetUp();
        ASSERT_TRUE(manager.InitialiseStandardDevices(false, nullptr));
    }
};

TEST_F(InputManagerKeyboardTest, StartsWithAReadKeyboardAndSaysSo) {
    EXPECT_NE(SystemLog().find("Standard Devices Initialised.\n"), std::string::npos);
    EXPECT_EQ(manager.ReadKeyboard(), 0);
}

TEST_F(InputManagerKeyboardTest, AHeldKeyIsDownEveryFrameAndPressedOnlyInTheFirst) {
    PushKey(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(manager.ReadKeyboard(), 1);
    EXPECT_TRUE(manager.IsKeyDown(input::DIK_SPACE));
    EXPECT_TRUE(manager.IsKeyPressed(input::DIK_SPACE));
    for (int frame = 0; frame < 3; ++frame) {
        // A held key sends no new event, so the count is 0 while the key is still down.
        EXPECT_EQ(manager.ReadKeyboard(), 0);
        EXPECT_TRUE(manager.IsKeyDown(input::DIK_SPACE)) << frame;
        EXPECT_FALSE(manager.IsKeyPressed(input::DIK_SPACE)) << frame;
    }
    PushKey(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(manager.ReadKeyboard(), 1);
    EXPECT_FALSE(manager.IsKeyDown(input::DIK_SPACE));
    EXPECT_FALSE(manager.IsKeyPressed(input::DIK_SPACE));
}

TEST_F(InputManagerKeyboardTest, AFrameReadsAtMostSixteenEventsAndTheStateHasEveryKey) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C, SDL_SCANCODE_D, SDL_SCANCODE_E,
                                 SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H, SDL_SCANCODE_I, SDL_SCANCODE_J,
                                 SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_M, SDL_SCANCODE_N, SDL_SCANCODE_O,
                                 SDL_SCANCODE_P, SDL_SCANCODE_Q, SDL_SCANCODE_R, SDL_SCANCODE_S, SDL_SCANCODE_T};
    for (SDL_Scancode key : keys) PushKey(key, true);
    // Twenty keys go down, A to T, but the buffer holds sixteen events.
    EXPECT_EQ(manager.ReadKeyboard(), 16);
    EXPECT_TRUE(manager.IsKeyPressed(input::DIK_A));
    // T is the twentieth key and its event did not fit; it is still seen because key tests use the
    // state and not the events.
    EXPECT_TRUE(manager.IsKeyPressed(input::DIK_T));
    EXPECT_EQ(SystemLog().find("Error"), std::string::npos);
    // The four surplus events are lost, not handed over in the next frame.
    EXPECT_EQ(manager.ReadKeyboard(), 0);
}

TEST_F(InputManagerKeyboardTest, KeyCodesOutsideTheTableAreNeverDown) {
    PushKey(SDL_SCANCODE_A, true);
    manager.ReadKeyboard();
    // A is held down here, so the two codes that lie 256 either side of it would wrongly answer
    // true if only the low byte were used.
    for (int32_t key : {-1, -256 + input::DIK_A, 256 + input::DIK_A, 1 << 20, INT32_MIN}) {
        EXPECT_FALSE(manager.IsKeyDown(key)) << key;
        EXPECT_FALSE(manager.IsKeyPressed(key)) << key;
    }
}

TEST_F(InputManagerKeyboardTest, LosingTheFocusReleasesTheKeysUntilTheNextReadTakesTheKeyboardBack) {
    PushKey(SDL_SCANCODE_A, true);
    PushFocusLost();
    PushKey(SDL_SCANCODE_B, true);  // not seen: the keyboard is away
    // The press of A is thrown away with the focus as well. This read takes the keyboard back, so
    // C, pushed after it, is seen by the next one.
    EXPECT_EQ(manager.ReadKeyboard(), 0);
    EXPECT_FALSE(manager.IsKeyDown(input::DIK_A));
    PushKey(SDL_SCANCODE_C, true);
    EXPECT_EQ(manager.ReadKeyboard(), 1);
    EXPECT_TRUE(manager.IsKeyPressed(input::DIK_C));
    // B went down while the keyboard was away and stays unknown, although it was never let go.
    EXPECT_FALSE(manager.IsKeyDown(input::DIK_B));
}

}  // namespace
