/*
 * Adds controls at fixed places of a window: each method shifts the given place by the stored
 * origin and passes it to the GUI manager with the panes' usual colours. There is no cursor, so
 * calls do not affect each other's places and may come in any order. The caller gets the control
 * back, or null.
 */
#include "editor/kit/placed_controls.h"

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"

namespace {

// Null for a missing window as well as a missing manager, so one check in each add covers both.
CDXGUIManager* ManagerFor(CDXWindow* window) { return window ? g_pDXGUIManager : nullptr; }

}  // namespace

PlacedControls::PlacedControls(CDXWindow* window) : m_window(window) {
    // The origin stays at 0, 0 without a window; the adds then return null before using it.
    if (!m_window) return;
    m_x0 = m_window->GetLeftBorderWidth();
    m_y0 = m_window->GetTopBorderHeight();
}

CDXStaticText* PlacedControls::Text(int32_t x, int32_t y, const char16_t* text, int32_t w) {
    CDXGUIManager* gui = ManagerFor(m_window);
    // With borders of 4 and 20, a text placed at 10, 39 lands at 14, 59.
    return gui ? gui->AddText(m_window, m_x0 + x, m_y0 + y, w, 16, kPaneColour, text, 0, nullptr) : nullptr;
}

CDXStaticText* PlacedControls::ValueText(int32_t x, int32_t y, const char16_t* text, int32_t w) {
    CDXGUIManager* gui = ManagerFor(m_window);
    // A null text is passed on as it is, unlike in PaneRows, which puts "None" in its place.
    return gui ? gui->AddStaticText(m_window, m_x0 + x, m_y0 + y, w, 16, kPaneColour, text, kValueTextColour, 0,
                                    nullptr)
               : nullptr;
}

CDXSpinBox* PlacedControls::SpinBox(int32_t x, int32_t y, float value, int32_t code, SpinRange range) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSpinBox(m_window, m_x0 + x, m_y0 + y, 60, 20, kPaneColour, 10, u"", range.minimum,
                                 range.maximum, range.step, value, code)
               : nullptr;
}

CDXCheckBox* PlacedControls::CheckBox(int32_t x, int32_t y, bool checked, int32_t h) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddCheckBox(m_window, m_x0 + x, m_y0 + y, 15, h, kPaneColour, u"", checked) : nullptr;
}

CDXListBox* PlacedControls::ListBox(int32_t x, int32_t y, int32_t w, int32_t visibleRows) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddListBox(m_window, m_x0 + x, m_y0 + y, w, 20, kPaneColour, visibleRows, 0) : nullptr;
}

CDXSliderBar* PlacedControls::Slider(int32_t x, int32_t y, int32_t w, int32_t h, SpinRange range, float value) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSliderBar(m_window, m_x0 + x, m_y0 + y, w, h, kPaneColour, range.minimum, range.maximum,
                                   range.step, value, false)
               : nullptr;
}

CDXImage* PlacedControls::Image(int32_t x, int32_t y, int32_t w, int32_t h) {
    CDXGUIManager* gui = ManagerFor(m_window);
    // The cast gives the null the type CSpriteFrame*, so it cannot be taken for another kind of
    // pointer. A picture can be set later, as ShowFileThumbnail does.
    return gui ? gui->AddImage(m_window, m_x0 + x, m_y0 + y, w, h, kPaneColour, static_cast<CSpriteFrame*>(nullptr),
                               false)
               : nullptr;
}

CDXSeparator* PlacedControls::Separator(int32_t x, int32_t y, int32_t w) {
    // The caller chooses x here, where the PaneRows separator is fixed at 30.
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSeparator(m_window, m_x0 + x, m_y0 + y, w, kPaneColour) : nullptr;
}
