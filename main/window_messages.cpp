/*
 * Passes each window message to the GUI manager and then to the sensor library, while the keyboard
 * and frame-move handlers do nothing.
 */
#include "main/window_messages.h"

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "main/entry_globals.h"
#include "main/sensor_state.h"

intptr_t MsgProc(framework::WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam, bool*) {
    if (g_pDXGUIManager) g_pDXGUIManager->ProcessKeyboard(window, message, wparam, lparam);
    const sensor::EntryPoints* entries = g_Sensor.library.Entries();
    if (g_Sensor.present && g_Sensor.dataBlockFilled && entries) {
        entries->SensorEvent(window, message, wparam, lparam, g_Sensor.dataBlock);
    }
    // Zero for every message, whatever the two receivers made of it.
    return 0;
}

void OnKeyboard(uint32_t, bool, bool) {}

void OnFrameMove(double, float) {}
