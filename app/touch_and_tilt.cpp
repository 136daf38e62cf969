/*
 * Defines the touch slots, tilt values and sensor function pointer, initially zero or null.
 */
#include "app/touch_and_tilt.h"

TouchSlot g_TouchSlots[kTouchSlotCount];
float g_TiltValues[3] = {};
bool g_TiltInUse = false;
sensor::GetTiltValuesFunction g_pGetTiltValues = nullptr;
