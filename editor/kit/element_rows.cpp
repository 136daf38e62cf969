/*
 * Places the controls of a map-element pane at the pane's own columns. Most adds put in a column's
 * x and go through the PaneRows member, which holds the origin and the row cursor; picture
 * buttons, images, swatches and group boxes go straight to the GUI manager with the same origin.
 * No add of a single control moves the cursor here, so a label and its value share a row until the
 * caller steps. Only the vector rows step by themselves, between their axes.
 */
#include "editor/kit/element_rows.h"

#include "basics/vector3.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"

namespace {

// Null without a window as well as without a manager, so the adds that bypass PaneRows need a
// single test before using either.
CDXGUIManager* ManagerFor(CDXWindow* window) { return window ? g_pDXGUIManager : nullptr; }

constexpr GuiColour kGroupBoxColour{0.8f, 0.8f, 0.8f, 1.0f};
constexpr SpinRange kChannelRange{0.0f, 1.0f, 0.01f};

}  // namespace

ElementRows::ElementRows(CDXWindow* window, const char16_t* helpGroup, RowColumns columns)
    : m_rows(window, helpGroup), m_columns(columns) {}

CDXStaticText* ElementRows::Label(const char16_t* text, int32_t width) { return LabelAt(m_columns.label, text, width); }

CDXStaticText* ElementRows::LabelAt(int32_t x, const char16_t* text, int32_t width) {
    return m_rows.LabelAt(x, text, width);
}

CDXStaticText* ElementRows::PlainText(int32_t x, const char16_t* text, int32_t width) {
    return m_rows.PlainText(x, text, width);
}

CDXStaticText* ElementRows::AxisLabel(const char16_t* axis) { return PlainText(m_columns.axis, axis); }

CDXStaticText* ElementRows::ValueText(const char16_t* text, int32_t width) {
    return m_rows.ValueTextAt(m_columns.value, text, width);
}

CDXTextBox* ElementRows::TextBox(const char16_t* text, int32_t width) {
    return TextBoxAt(m_columns.value, text, width);
}

CDXTextBox* ElementRows::TextBoxAt(int32_t x, const char16_t* text, int32_t width, int32_t filter) {
    return m_rows.TextBoxAt(x, text, width, filter);
}

CDXSpinBox* ElementRows::SpinBox(float value, int32_t code, SpinRange range) {
    return SpinBoxAt(m_columns.value, value, code, range);
}

CDXSpinBox* ElementRows::SpinBoxAt(int32_t x, float value, int32_t code, SpinRange range) {
    return m_rows.SpinBoxAt(x, value, code, range);
}

CDXCheckBox* ElementRows::CheckBox(const char16_t* caption, bool checked, int32_t width, int32_t height) {
    return CheckBoxAt(m_columns.value, caption, checked, width, height);
}

CDXCheckBox* ElementRows::CheckBoxAt(int32_t x, const char16_t* caption, bool checked, int32_t width,
                                     int32_t height) {
    return m_rows.CheckBoxAt(x, caption, checked, width, height);
}

CDXListBox* ElementRows::ListBox(int32_t width, int32_t visibleRows) {
    return ListBoxAt(m_columns.value, width, visibleRows);
}

// The list goes through ResetList with the same row count it was made with, before the caller
// fills it.
CDXListBox* ElementRows::ListBoxAt(int32_t x, int32_t width, int32_t visibleRows) {
    CDXListBox* list = m_rows.ListBoxAt(x, width, visibleRows);
    ResetList(list, visibleRows);
    return list;
}

CDXSliderBar* ElementRows::Slider(float value) { return SliderAt(m_columns.value, value, kChannelRange); }

CDXSliderBar* ElementRows::SliderAt(int32_t x, float value, SpinRange range) {
    return m_rows.SliderAt(x, value, range);
}

// The one picture number fills all three picture arguments, so the button has no separate picture
// for another state.
CDXButton* ElementRows::PictureButton(const char16_t* caption, int32_t picture, int32_t size) {
    CDXGUIManager* gui = ManagerFor(Window());
    return gui ? gui->AddButton(Window(), m_rows.X0() + m_columns.picture, Y(), size, size, kPaneColour, caption, 0,
                                picture, picture, picture)
               : nullptr;
}

CDXButton* ElementRows::Button(int32_t x, int32_t w, int32_t h, const char16_t* caption) {
    return m_rows.Button(x, w, h, caption);
}

CDXImage* ElementRows::EmptyImage(int32_t x, int32_t dy, int32_t w, int32_t h) {
    CDXGUIManager* gui = ManagerFor(Window());
    return gui ? gui->AddImage(Window(), m_rows.X0() + x, Y() + dy, w, h, kPaneColour, nullptr, false) : nullptr;
}

// The caller gives the frame up on both paths: it is deleted here when there is no window or
// manager to show it, and handed to AddImage otherwise. It must not be used or deleted after the
// call.
CDXImage* ElementRows::Picture(int32_t x, int32_t dy, int32_t w, int32_t h, CSpriteFrame* frame) {
    CDXGUIManager* gui = ManagerFor(Window());
    if (!gui) {
        delete frame;
        return nullptr;
    }
    return gui->AddImage(Window(), m_rows.X0() + x, Y() + dy, w, h, kPaneColour, frame, true);
}

// Reads three floats from rgb, which must not be null once there is a window and a manager; the
// alpha is fixed at 1.
CDXImage* ElementRows::Swatch(int32_t x, int32_t dy, const float* rgb) {
    CDXGUIManager* gui = ManagerFor(Window());
    if (!gui) return nullptr;
    const GuiColour colour{rgb[0], rgb[1], rgb[2], 1.0f};
    return gui->AddImage(Window(), m_rows.X0() + x, Y() + dy, 100, 16, colour, nullptr, kColourSwatchPicture, false);
}

CDXSeparator* ElementRows::Separator() { return m_rows.Separator(240); }

// Here y is a position in the window, not an offset from the row: the cursor plays no part, so a
// box can be put around rows already passed.
CDXGroupBox* ElementRows::GroupBox(int32_t y, int32_t height) {
    CDXGUIManager* gui = ManagerFor(Window());
    return gui ? gui->AddGroupBox(Window(), m_rows.X0() + 3, y, 300, height, kGroupBoxColour) : nullptr;
}

// The label does not step, so it stands on the same row as the first axis.
PaneRows::VectorSpins ElementRows::VectorRows(const char16_t* label, const CVector3& value, int32_t code,
                                              SpinRange range, AxisNames axes, int32_t labelWidth) {
    Label(label, labelWidth);
    return AxisRows(value, code, range, axes);
}

PaneRows::VectorSpins ElementRows::AxisRows(const CVector3& value, int32_t code, SpinRange range, AxisNames axes) {
    PaneRows::VectorSpins spins{};
    // Pointers to the result's members, in the order of the components and names, let one loop
    // fill x, y and z.
    CDXSpinBox** slots[] = {&spins.x, &spins.y, &spins.z};
    const float components[] = {value.x, value.y, value.z};
    const char16_t* names[] = {axes.x, axes.y, axes.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Stepping before the second and third axis, not after each, leaves the cursor on the last
        // row. From y 100 with rows 24 apart, the axes stand at 100, 124 and 148 and the cursor
        // stays at 148, so the caller must step before adding the next row.
        if (axis > 0) Step();
        AxisLabel(names[axis]);
        *slots[axis] = SpinBox(components[axis], code, range);
    }
    return spins;
}
