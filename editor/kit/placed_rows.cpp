/*
 * Adds single controls to a PaneRows' window, measuring x from the grid's left edge and, except
 * for the group box, taking y from the cursor. Each function first asks ManagerFor for the GUI
 * manager and returns null if it gets none. The cursor is read but not stepped here, so the caller
 * moves on to the next row itself.
 */
#include "editor/kit/placed_rows.h"

#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"

namespace {

// Null stands for a missing window as well as a missing manager, so one test in each caller covers
// both.
CDXGUIManager* ManagerFor(const PaneRows& rows) { return rows.Window() ? g_pDXGUIManager : nullptr; }

}  // namespace

CDXStaticText* PlainLabel(PaneRows& rows, int32_t x, const char16_t* text, int32_t w) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddText(rows.Window(), rows.X0() + x, rows.Y(), w, 16, kPaneColour, text, 0, nullptr)
               : nullptr;
}

CDXStaticText* ValueTextOfWidth(PaneRows& rows, int32_t w, const char16_t* text) {
    CDXGUIManager* gui = ManagerFor(rows);
    if (!gui) return nullptr;
    return gui->AddStaticText(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, 16, kPaneColour,
                              text ? text : u"None", kValueTextColour, 0, nullptr);
}

CDXListBox* SizedListBox(PaneRows& rows, int32_t w, int32_t h, int32_t visibleRows, int32_t resetRows) {
    CDXGUIManager* gui = ManagerFor(rows);
    if (!gui) return nullptr;
    CDXListBox* list =
        gui->AddListBox(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, h, kPaneColour, visibleRows, 0);
    // visibleRows goes to the control itself and resetRows only to this reset, so the two may
    // differ.
    ResetList(list, resetRows);
    return list;
}

CDXSliderBar* Slider(PaneRows& rows, int32_t w, int32_t h, float minimum, float maximum, float step, float value) {
    CDXGUIManager* gui = ManagerFor(rows);
    if (!gui) return nullptr;
    return gui->AddSliderBar(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, h, kPaneColour, minimum,
                             maximum, step, value, false);
}

CDXGroupBox* GroupBoxDownToCursor(PaneRows& rows, int32_t x, int32_t y, int32_t w, float grey) {
    CDXGUIManager* gui = ManagerFor(rows);
    if (!gui) return nullptr;
    // The height is the cursor's y less the top, so the rows inside must be built first: with y
    // 100 and the cursor at 190 the box is 90 high.
    return gui->AddGroupBox(rows.Window(), rows.X0() + x, y, w, rows.Y() - y, GuiColour{grey, grey, grey, 1.0f});
}
