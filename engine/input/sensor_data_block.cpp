/*
 * Fills a block with addresses inside the global mouse and touch state, so writes through it land
 * there directly.
 */
#include "engine/input/sensor_data_block.h"

#include "engine/input/input_globals.h"
#include "engine/input/touch_and_tilt.h"

void FillSensorDataBlock(std::span<void*, 29> block) {
    block[0] = &g_MouseState.pressX;
    block[1] = &g_MouseState.pressY;
    block[2] = &g_MouseState.x;
    block[3] = &g_MouseState.y;
    block[4] = &g_MouseState.left;
    // Slot 7 fills entries 12, 20 and 28, the last of the block.
    for (int slot = 0; slot < kTouchSlotCount; ++slot) {
        block[5 + slot] = &g_TouchSlots[slot].down;
        block[13 + slot] = &g_TouchSlots[slot].current;
        block[21 + slot] = &g_TouchSlots[slot].state;
    }
}
