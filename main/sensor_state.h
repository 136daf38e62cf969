#pragma once
// The optional tilt-sensor library as the entry point keeps it.
#include "platform/framework/window_handle.h"
#include "platform/sensor/tilt_library.h"

constexpr int kSensorDataBlockEntries = 29;

struct SensorState {
    sensor::TiltLibrary library;
    bool initialised = false;
    bool present = false;
    // Pointers into the input state through which the library writes mouse and touch input.
    void* dataBlock[kSensorDataBlockEntries] = {};
    bool dataBlockFilled = false;
};

// Loads the library from the program folder and initialises it for the window.
void StartSensor(framework::WindowHandle window);
// After the physics runtime exists: whether a sensor is there.
void CheckForSensors();
void StopSensor();
