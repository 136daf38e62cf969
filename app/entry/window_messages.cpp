/*
 * Offers each window message first to the GUI manager, then to the tilt-sensor library; the
 * keyboard and frame-move callbacks do nothing.
 */
#include "app/entry/window_messages.h"

#include "Halvorn/Hvn/zuzezeraruri/gui_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "app/entry/entry_globals.h"
#include "app/entry/sensor_state.h"

intptr_t MsgProc(framework::WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam, bool*) {
    if (g_pDXGUIManager) g_pDXGUIManager->ProcessKeyboard(window, message, wparam, lparam);
    const sensor::EntryPoints* entries = g_Sensor.library.Entries();
    // The library receives the data block along with the message, so nothing is forwarded before
    // the block has been filled.
    if (g_Sensor.present && g_Sensor.dataBlockFilled && entries) {
        entries->SensorEvent(window, message, wparam, lparam, g_Sensor.dataBlock);
    }
    return 0;
}

void OnKeyboard(uint32_t, bool, bool) {}

void OnFrameMove(double, float) {}
