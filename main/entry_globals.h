#pragma once
// The entry point's globals: the tilt-sensor library and the frame renderer's device resources.
#include "main/frame_resources.h"
#include "main/sensor_state.h"

extern SensorState g_Sensor;
extern FrameRenderResources g_FrameResources;
