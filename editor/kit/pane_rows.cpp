/*
 * Lays out a pane row by row: the constructor takes the window's borders as origin, and each add
 * places a control at a column offset and the current y cursor. Adding leaves the cursor alone,
 * except in VectorRows, so callers step between rows and can put several controls on one. The
 * short forms pass standard places to the At forms, which reach the GUI manager. PaneWindowRebuild
 * brackets a whole rebuild to keep the scroll position.
 */
#include "editor/kit/pane_rows.h"

#include "basics/vector3.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"

namespace {

// The manager adds into the window; without either there is nothing to add to.
CDXGUIManager* ManagerFor(CDXWindow* window) { return window ? g_pDXGUIManager : nullptr; }

}  // namespace

PaneRows::PaneRows(CDXWindow* window, const char16_t* helpGroup, int32_t topOffset)
    : m_window(window), m_helpGroup(helpGroup) {
    // Without a window the origin stays at 0, 0 and the cursor still moves, so row code needs no
    // checks of its own.
    if (m_window) {
        m_x0 = m_window->GetLeftBorderWidth();
        m_y0 = m_window->GetTopBorderHeight();
    }
    // With a top border of 20 and the 36 of a tab strip, the first row stands at 20 + 15 + 36 =
    // 71.
    m_y = m_y0 + kFirstRow + topOffset;
}

CDXStaticText* PaneRows::Label(const char16_t* text) { return LabelAt(kLabelX, text); }

CDXStaticText* PaneRows::LabelAt(int32_t x, const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddText(m_window, m_x0 + x, m_y, width, 16, kPaneColour, text, 0, m_helpGroup) : nullptr;
}

CDXStaticText* PaneRows::PlainText(int32_t x, const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddText(m_window, m_x0 + x, m_y, width, 16, kPaneColour, text, 0, nullptr) : nullptr;
}

CDXStaticText* PaneRows::ValueText(const char16_t* text) { return ValueTextAt(kValueX, text, 100); }

CDXStaticText* PaneRows::ValueTextAt(int32_t x, const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) return nullptr;
    // Only a null pointer is replaced; any other text goes through unchanged.
    return gui->AddStaticText(m_window, m_x0 + x, m_y, width, 16, kPaneColour, text ? text : u"None", kValueTextColour,
                              0, nullptr);
}

CDXStaticText* PaneRows::AxisLabel(const char16_t* axis) { return PlainText(kAxisX, axis); }

CDXTextBox* PaneRows::TextBox(const char16_t* text, int32_t filter) { return TextBoxAt(kValueX, text, 140, filter); }

CDXTextBox* PaneRows::TextBoxAt(int32_t x, const char16_t* text, int32_t width, int32_t filter) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddTextBox(m_window, m_x0 + x, m_y, width, 20, kPaneColour, text, filter) : nullptr;
}

CDXSpinBox* PaneRows::SpinBox(float value, int32_t code, SpinRange range) {
    return SpinBoxAt(kValueX, value, code, range);
}

CDXSpinBox* PaneRows::SpinBoxAt(int32_t x, float value, int32_t code, SpinRange range) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) return nullptr;
    // The box gets the raw value and the code decides how it is shown, so an angle is passed in
    // radians.
    return gui->AddSpinBox(m_window, m_x0 + x, m_y, 60, 20, kPaneColour, 10, u"", range.minimum, range.maximum,
                           range.step, value, code);
}

CDXCheckBox* PaneRows::CheckBox(const char16_t* caption, bool checked) { return CheckBoxAt(kValueX, caption, checked); }

CDXCheckBox* PaneRows::CheckBoxAt(int32_t x, const char16_t* caption, bool checked) {
    return CheckBoxAt(x, caption, checked, 15, 16);
}

CDXCheckBox* PaneRows::CheckBoxAt(int32_t x, const char16_t* caption, bool checked, int32_t width, int32_t height) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddCheckBox(m_window, m_x0 + x, m_y, width, height, kPaneColour, caption, checked) : nullptr;
}

CDXListBox* PaneRows::ListBox(int32_t width, int32_t visibleRows) { return ListBoxAt(kValueX, width, visibleRows); }

CDXListBox* PaneRows::ListBoxAt(int32_t x, int32_t width, int32_t visibleRows) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddListBox(m_window, m_x0 + x, m_y, width, 20, kPaneColour, visibleRows, 0) : nullptr;
}

CDXSliderBar* PaneRows::SliderAt(int32_t x, float value, SpinRange range) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSliderBar(m_window, m_x0 + x, m_y, 60, 24, kPaneColour, range.minimum, range.maximum,
                                   range.step, value, false)
               : nullptr;
}

CDXButton* PaneRows::PictureButton(int32_t x, const char16_t* caption, int32_t picture) {
    CDXGUIManager* gui = ManagerFor(m_window);
    // One picture id fills all three picture places; Button passes -1 there instead.
    return gui ? gui->AddButton(m_window, m_x0 + x, m_y, 20, 20, kPaneColour, caption, 0, picture, picture, picture)
               : nullptr;
}

CDXButton* PaneRows::Button(int32_t x, int32_t w, int32_t h, const char16_t* caption) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddButton(m_window, m_x0 + x, m_y, w, h, kPaneColour, caption, 0, -1, -1, -1) : nullptr;
}

CDXSeparator* PaneRows::Separator(int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSeparator(m_window, m_x0 + 30, m_y, width, kPaneColour) : nullptr;
}

CDXImage* PaneRows::Image(int32_t x, int32_t w, int32_t h, CSpriteFrame* frame) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) {
        // The frame is this method's to dispose of from the call on. Without a window or manager
        // no image can take it, so it is deleted here or it would leak.
        delete frame;
        return nullptr;
    }
    return gui->AddImage(m_window, m_x0 + x, m_y, w, h, kPaneColour, frame, false);
}

PaneRows::VectorSpins PaneRows::VectorRows(const char16_t* label, const CVector3& value, int32_t code,
                                           SpinRange range) {
    Label(label);
    VectorSpins spins{};
    CDXSpinBox** slots[] = {&spins.x, &spins.y, &spins.z};
    const float components[] = {value.x, value.y, value.z};
    const char16_t* axes[] = {u"X", u"Y", u"Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The step comes before Y and Z only, so X shares the label's row: from y 100 the axes
        // stand at 100, 124 and 148. The cursor stays at 148, and the caller steps before its next
        // row.
        if (axis > 0) Step();
        AxisLabel(axes[axis]);
        *slots[axis] = SpinBox(components[axis], code, range);
    }
    return spins;
}

void ResetList(CDXListBox* list, int32_t visibleRows) {
    if (list) list->Reset(visibleRows, 0);
}

void AddListItems(CDXListBox* list, std::initializer_list<ListItem> items) {
    // Naming the span picks the other overload instead of calling this one again. It only points
    // at the list's elements, which live until the call ends.
    AddListItems(list, std::span<const ListItem>(items.begin(), items.size()));
}

void AddListItems(CDXListBox* list, std::span<const ListItem> items) {
    if (!list) return;
    for (const ListItem& item : items) list->AddItem(item.text, item.data);
}

void SelectListPosition(CDXListBox* list, int32_t position) {
    if (list && position >= 0) list->SetSelectedIndex(position);
}

void SelectListData(CDXListBox* list, int32_t data) {
    // Chooses by the item's data, not its place: for items with data 5 and 9, 9 means the second,
    // at position 1.
    if (list) list->SelectByData(data);
}

PaneWindowRebuild::PaneWindowRebuild(CDXWindow* window) : m_window(window) {
    if (!m_window) return;
    m_scroll = m_window->GetScrollPosition();
    m_window->ClearControls();
}

PaneWindowRebuild::~PaneWindowRebuild() {
    // Runs when the scope ends, so the object must be made before the first row and outlive the
    // last; a temporary would set the position back before the new rows are in.
    if (m_window) m_window->SetScrollPosition(m_scroll);
}
