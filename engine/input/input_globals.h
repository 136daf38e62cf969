#pragma once
// The input manager, the mouse as the framework reported it, and the sensor's touch and tilt.
#include "engine/input/mouse_state.h"
#include "engine/input/touch_and_tilt.h"
#include "platform/sensor/tilt_library.h"

class CInputManager;

// Made by the base game's initialise, deleted by its shutdown.
extern CInputManager* g_pInputManager;

// The mouse as OnMouse gathered it between frames and as LatchMouseState made it this frame's.
extern MouseState g_MouseState;
// What the mouse callback wrote since the last latch.
extern PendingMouseState g_PendingMouseState;

// The touch points and tilt values that the tilt-sensor library writes.
extern TouchSlot g_TouchSlots[kTouchSlotCount];
extern float g_TiltValues[3];
// Gates the reading of the tilt values; nothing switches it on yet.
extern bool g_TiltInUse;
// The sensor library's GetTiltValues while a sensor is present, else null; the entry point
// sets it once it knows.
extern sensor::GetTiltValuesFunction g_pGetTiltValues;

// Every global above back to its first value; pointers become null without deleting what they
// point to, tables held by value are emptied.
void ResetInputGlobals();
