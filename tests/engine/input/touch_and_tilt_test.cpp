/*
 * Checks that values written through the sensor block come back from the engine's touch, mouse and
 * tilt readers. The fixture resets the engine globals before FillSensorDataBlock, so a test starts
 * from clean state and then writes through the block's pointers. Touches are read back with
 * CInputManager::GetTouchPoint, and mouse values straight from g_MouseState. Tilt takes another
 * path: LatchMouseState must run first, and GetTilt is read after it.
 */
#include "engine/input/touch_and_tilt.h"

#include <gtest/gtest.h>

#include "engine/engine_globals_reset.h"
#include "engine/input/input_globals.h"
#include "engine/input/input_manager.h"
#include "engine/input/mouse_state.h"
#include "engine/input/sensor_data_block.h"

namespace {

class TouchAndTiltTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        FillSensorDataBlock(block);
    }
    void TearDown() override { ResetEngineGlobals(); }

    // What the sensor library does with the block.
    void Touch(int slot, int32_t state, TouchPoint down, TouchPoint current) {
        *static_cast<TouchPoint*>(block[5 + slot]) = down;
        *static_cast<TouchPoint*>(block[13 + slot]) = current;
        *static_cast<int32_t*>(block[21 + slot]) = state;
    }

    // Entries 0 to 4 lead to the mouse values, 5 to 12 to the down points, 13 to 20 to the current
    // points and 21 to 28 to the states. Slot 7 therefore uses entries 12, 20 and 28, the last of
    // each group.
    void* block[29] = {};
    CInputManager manager;
};

TEST_F(TouchAndTiltTest, TouchesWrittenThroughTheSensorBlockAreReadBySlot) {
    Touch(7, 2, {1.0f, 2.0f}, {3.0f, 4.0f});
    int32_t state = 0;
    TouchPoint down;
    TouchPoint current;
    ASSERT_TRUE(manager.GetTouchPoint(7, &state, &down, &current));
    EXPECT_EQ(state, 2);
    EXPECT_EQ(down.x, 1.0f);
    EXPECT_EQ(down.y, 2.0f);
    EXPECT_EQ(current.x, 3.0f);
    EXPECT_EQ(current.y, 4.0f);
    // Null outputs are accepted, so a caller can ask just whether a slot is in use.
    EXPECT_TRUE(manager.GetTouchPoint(7, nullptr, nullptr, nullptr));
}

TEST_F(TouchAndTiltTest, SlotsOutsideTheTableOrUpGiveNothing) {
    for (int slot = 0; slot < kTouchSlotCount; ++slot) Touch(slot, 1, {5.0f, 5.0f}, {6.0f, 6.0f});
    // State 0 means up: slot 3 holds points, yet they must not be given out.
    Touch(3, 0, {9.0f, 9.0f}, {9.0f, 9.0f});
    for (int32_t slot : {8, -1, 3, INT32_MIN}) {
        // The -7 values show that a refused call leaves its outputs untouched.
        int32_t state = -7;
        TouchPoint down{-7.0f, -7.0f};
        EXPECT_FALSE(manager.GetTouchPoint(slot, &state, &down, nullptr)) << slot;
        EXPECT_EQ(state, -7) << slot;
        EXPECT_EQ(down.x, -7.0f) << slot;
    }
}

TEST_F(TouchAndTiltTest, TheBlockReachesTheFramesMouseState) {
    *static_cast<int32_t*>(block[0]) = 11;
    *static_cast<int32_t*>(block[1]) = 12;
    *static_cast<int32_t*>(block[2]) = 13;
    *static_cast<int32_t*>(block[3]) = 14;
    *static_cast<uint8_t*>(block[4]) = 1;
    EXPECT_EQ(g_MouseState.pressX, 11);
    EXPECT_EQ(g_MouseState.pressY, 12);
    EXPECT_EQ(g_MouseState.x, 13);
    EXPECT_EQ(g_MouseState.y, 14);
    EXPECT_EQ(g_MouseState.left, 1);
}

// Stands for the sensor library's GetTiltValues.
void Tilted(float* x, float* y, float* z) {
    *x = 0.25f;
    *y = -0.5f;
    *z = 9.0f;
}

TEST_F(TouchAndTiltTest, TheLatchReadsTheTiltOnlyWhileTiltIsInUseAndASensorGivesIt) {
    float x = 1.0f, y = 1.0f, z = 1.0f;
    g_pGetTiltValues = &Tilted;
    LatchMouseState();
    manager.GetTilt(&x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    g_TiltInUse = true;
    // The flag alone is not enough: with no function to call, the latch must give zero.
    g_pGetTiltValues = nullptr;
    LatchMouseState();
    manager.GetTilt(&x, &y, &z);
    EXPECT_EQ(z, 0.0f);
    g_pGetTiltValues = &Tilted;
    LatchMouseState();
    manager.GetTilt(&x, &y, &z);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, -0.5f);
    EXPECT_EQ(z, 9.0f);
}

}  // namespace
