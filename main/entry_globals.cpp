/*
 * Defines the two globals that the entry point's code shares.
 */
#include "main/entry_globals.h"

SensorState g_Sensor;
FrameRenderResources g_FrameResources;
