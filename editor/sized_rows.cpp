/*
 * Adds single controls to a pane at a place or size the caller picks, taking the window, origin
 * and current row from PaneRows. The helpers read the cursor but do not move it, so several can
 * share a row and the caller must step before starting the next.
 */
#include "editor/sized_rows.h"

#include "Halvorn/Hvn/zuzezeraruri/gui_manager.h"
#include "Halvorn/Hvn/zuzezeraruri/zuzezeraruri_globals.h"
#include "editor/pane_rows.h"

namespace {

// The one test for whether anything can be added: a missing window or a missing manager both give
// null, which the helpers pass on as a null control.
CDXGUIManager* ManagerFor(const PaneRows& rows) { return rows.Window() ? g_pDXGUIManager : nullptr; }

}  // namespace

CDXStaticText* LabelAt(PaneRows& rows, int32_t x, int32_t w, const char16_t* text, const char16_t* helpGroup) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddText(rows.Window(), rows.X0() + x, rows.Y(), w, 16, kPaneColour, text, 0, helpGroup)
               : nullptr;
}

CDXStaticText* ValueTextOf(PaneRows& rows, int32_t w, const char16_t* text) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddStaticText(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, 16, kPaneColour, text,
                                    kValueTextColour, 0, nullptr)
               : nullptr;
}

CDXTextBox* TextBoxOf(PaneRows& rows, int32_t w, const char16_t* text) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddTextBox(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, 20, kPaneColour, text,
                                 kFilterAll)
               : nullptr;
}

CDXListBox* ListBoxOf(PaneRows& rows, int32_t w, int32_t h, int32_t visibleRows) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddListBox(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, h, kPaneColour,
                                 visibleRows, 0)
               : nullptr;
}

// One picture fills all three picture arguments, so the button has no separate look for its other
// states.
CDXButton* SmallPictureButton(PaneRows& rows, int32_t x, int32_t size, const char16_t* caption, int32_t picture) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddButton(rows.Window(), rows.X0() + x, rows.Y(), size, size, kPaneColour, caption, 0, picture,
                                picture, picture)
               : nullptr;
}

CDXSeparator* SeparatorAt(PaneRows& rows, int32_t x, int32_t w) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddSeparator(rows.Window(), rows.X0() + x, rows.Y(), w, kPaneColour) : nullptr;
}

// Here x is relative to the origin but y is not tied to the cursor, so a caller can frame rows it
// has already passed by using a y noted earlier.
CDXGroupBox* GroupBoxAt(PaneRows& rows, int32_t x, int32_t y, int32_t w, int32_t h, const GuiColour& colour) {
    CDXGUIManager* gui = ManagerFor(rows);
    return gui ? gui->AddGroupBox(rows.Window(), rows.X0() + x, y, w, h, colour) : nullptr;
}

// Counts UTF-16 units, so a 70-unit name gives its first 63. The limit is tested before the unit
// is read, so nothing past the 63rd is touched; a null name fails the first test and gives an
// empty string.
std::u16string ShownName(const char16_t* name) {
    constexpr size_t kShownUnits = 63;
    std::u16string shown;
    for (size_t i = 0; name && i < kShownUnits && name[i] != 0; ++i) shown += name[i];
    return shown;
}
