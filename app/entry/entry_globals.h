#pragma once
// The entry point's globals: the tilt-sensor library and the frame renderer's device resources.
#include "app/entry/frame_resources.h"
#include "app/entry/sensor_state.h"

extern SensorState g_Sensor;
extern FrameRenderResources g_FrameResources;
