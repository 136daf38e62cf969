/*
 * Runs the optional tilt sensor in three steps: StartSensor loads and initialises the library,
 * CheckForSensors publishes its tilt function through g_pGetTiltValues, and StopSensor undoes
 * both. When no sensor is found the published pointer is null.
 */
#include "main/sensor_state.h"

#include "basics/logging.h"
#include "engine/input/input_globals.h"
#include "engine/input/sensor_data_block.h"
#include "main/entry_globals.h"

void StartSensor(framework::WindowHandle window) {
    // Cleared first so that either early return leaves the sensor off.
    g_Sensor.initialised = false;
    if (!g_Sensor.library.LoadFromProgramFolder()) return;
    const sensor::EntryPoints* entries = g_Sensor.library.Entries();
    if (!entries) return;
    FillSensorDataBlock(g_Sensor.dataBlock);
    g_Sensor.dataBlockFilled = true;
    g_Sensor.initialised = sensor::SensorInitialised(entries->Initialise(window));
    LogSystemMessage(g_Sensor.initialised ? "Sensor Initialised successfully.\n" : "Sensor failed to be Initialised.\n");
}

void CheckForSensors() {
    const sensor::EntryPoints* entries = g_Sensor.library.Entries();
    // A true result implies non-null entries, which the next line relies on.
    g_Sensor.present = g_Sensor.initialised && entries && sensor::SensorPresent(entries->CheckForSensors());
    g_pGetTiltValues = g_Sensor.present ? entries->GetTiltValues : nullptr;
}

void StopSensor() {
    const sensor::EntryPoints* entries = g_Sensor.library.Entries();
    if (g_Sensor.initialised && entries) entries->Terminate();
    // The pointer leads into the library, so it is cleared before Unload.
    g_pGetTiltValues = nullptr;
    g_Sensor.library.Unload();
    g_Sensor.initialised = false;
    g_Sensor.present = false;
}
