/*
 * Routes keyboard messages to text entries and carries the GUI through a change of the graphics
 * device. Loss and reset both go through DropWindowDeviceObjects, which has windows, grids, file
 * boxes and the ribbon let go of their device objects. A reset then moves the windows to suit the
 * new back-buffer size and remembers that size for the next reset.
 */
#include "basics/error_context.h"
#include "engine/gui/control_tables.h"
#include "engine/gui/entity_ribbon.h"
#include "engine/gui/file_box.h"
#include "engine/gui/folder_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_manager.h"
#include "platform/framework/messages.h"
#include "platform/os/saturating_cast.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

void CDXGUIManager::ProcessKeyboard(framework::WindowHandle window, uint32_t message, uintptr_t wparam,
                                    intptr_t lparam) {
    if (message != framework::WM_KEYDOWN && message != framework::WM_CHAR) return;
    for (ControlKind kind : {ControlKind::TextBox, ControlKind::SpinBox}) {
        for (CDXControl* control : TableOf(kind)) {
            // The cast gives null for an empty table entry as well as for another class, so both
            // are skipped.
            if (auto* entry = dynamic_cast<CDXTextEntry*>(control)) entry->HandleKeyboard(window, message, wparam, lparam);
        }
    }
}

void CDXGUIManager::DropWindowDeviceObjects() {
    for (CDXWindow* window : m_windows) {
        if (window) window->DropDeviceObjects();
    }
    for (CDXGrid* grid : m_grids) {
        if (grid) grid->DropDeviceObjects();
    }
    for (CDXFileBox* fileBox : m_fileBoxes) {
        if (fileBox) fileBox->DropDeviceObjects();
    }
    if (m_entityRibbon) m_entityRibbon->DropDeviceObjects();
}

void CDXGUIManager::OnLostDevice() {
    ZOVK_TRACE_AUTO("CDXGUIManager::OnLostDevice");
    DropWindowDeviceObjects();
}

void CDXGUIManager::OnResetDevice(uint32_t backBufferWidth, uint32_t backBufferHeight) {
    ZOVK_TRACE_AUTO("CDXGUIManager::OnResetDevice");
    DropWindowDeviceObjects();
    // Must run before the new size is stored, since it reads the members as the old size. A stored
    // zero size skips it, which also keeps the division below from dividing by zero.
    if (m_backBufferWidth != 0 && m_backBufferHeight != 0) KeepRelativePlaces(backBufferWidth, backBufferHeight);
    m_backBufferWidth = backBufferWidth;
    m_backBufferHeight = backBufferHeight;
}

void CDXGUIManager::KeepRelativePlaces(uint32_t width, uint32_t height) {
    const float oldWidth = static_cast<float>(m_backBufferWidth);
    const float oldHeight = static_cast<float>(m_backBufferHeight);
    for (CDXWindow* window : m_windows) {
        if (!window) continue;
        const GuiScreenPoint place = window->GetScreenPosition();
        // The fraction is cut off: x 100 on a width of 1920 becomes 66 on 1280, from 66.67.
        const float x = static_cast<float>(place.x) / oldWidth * static_cast<float>(width);
        const float y = static_cast<float>(place.y) / oldHeight * static_cast<float>(height);
        window->SetScreenPosition({os::TruncateToInt32(x), os::TruncateToInt32(y)});
    }
}
