#pragma once
// The touch points that the tilt-sensor library writes through the sensor data block.
#include <cstdint>

constexpr int kTouchSlotCount = 8;

struct TouchPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct TouchSlot {
    int32_t state = 0;  // 0 up, 1 pressed, 2 dragging
    TouchPoint down;    // where the touch began
    TouchPoint current;
};
