#pragma once
// The touch points and tilt values that the tilt-sensor library writes: the touch slots
// through the sensor data block, the tilt values when LatchMouseState asks for them.
#include <cstdint>

#include "platform/sensor/tilt_library.h"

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

extern TouchSlot g_TouchSlots[kTouchSlotCount];
extern float g_TiltValues[3];
// Gates the reading of the tilt values; nothing switches it on yet.
extern bool g_TiltInUse;
// The sensor library's GetTiltValues while a sensor is present, else null; the entry point
// sets it once it knows.
extern sensor::GetTiltValuesFunction g_pGetTiltValues;
