#include "editor/kit/element_rows.h"

#include "basics/vector3.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"

namespace {

CDXGUIManager* ManagerFor(CDXWindow* window) { return window ? g_pDXGUIManager : nullptr; }

constexpr GuiColour kGroupBoxColour{0.8f, 0.8f, 0.8f, 1.0f};
constexpr SpinRange kChannelRange{0.0f, 1.0f, 0.01f};

}  // namespace

ElementRows::ElementRows(CDXWindow* window, const char16_t* helpGroup, RowColumns columns)
    : m_window(window), m_helpGroup(helpGroup), m_columns(columns) {
    const int32_t y0 = m_window ? m_window->GetTopBorderHeight() : 0;
    if (m_window) m_x0 = m_window->GetLeftBorderWidth();
    m_y = y0 + PaneRows::kFirstRow;
}

CDXStaticText* ElementRows::Label(const char16_t* text, int32_t width) { return LabelAt(m_columns.label, text, width); }

CDXStaticText* ElementRows::LabelAt(int32_t x, const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddText(m_window, m_x0 + x, m_y, width, 16, kPaneColour, text, 0, m_helpGroup) : nullptr;
}

CDXStaticText* ElementRows::PlainText(int32_t x, const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddText(m_window, m_x0 + x, m_y, width, 16, kPaneColour, text, 0, nullptr) : nullptr;
}

CDXStaticText* ElementRows::AxisLabel(const char16_t* axis) { return PlainText(m_columns.axis, axis); }

CDXStaticText* ElementRows::ValueText(const char16_t* text, int32_t width) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) return nullptr;
    return gui->AddStaticText(m_window, m_x0 + m_columns.value, m_y, width, 16, kPaneColour, text ? text : u"None",
                              kValueTextColour, 0, nullptr);
}

CDXTextBox* ElementRows::TextBox(const char16_t* text, int32_t width) {
    return TextBoxAt(m_columns.value, text, width);
}

CDXTextBox* ElementRows::TextBoxAt(int32_t x, const char16_t* text, int32_t width, int32_t filter) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddTextBox(m_window, m_x0 + x, m_y, width, 20, kPaneColour, text, filter) : nullptr;
}

CDXSpinBox* ElementRows::SpinBox(float value, int32_t code, SpinRange range) {
    return SpinBoxAt(m_columns.value, value, code, range);
}

CDXSpinBox* ElementRows::SpinBoxAt(int32_t x, float value, int32_t code, SpinRange range) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) return nullptr;
    return gui->AddSpinBox(m_window, m_x0 + x, m_y, 60, 20, kPaneColour, 10, u"", range.minimum, range.maximum,
                           range.step, value, code);
}

CDXCheckBox* ElementRows::CheckBox(const char16_t* caption, bool checked, int32_t width, int32_t height) {
    return CheckBoxAt(m_columns.value, caption, checked, width, height);
}

CDXCheckBox* ElementRows::CheckBoxAt(int32_t x, const char16_t* caption, bool checked, int32_t width,
                                     int32_t height) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddCheckBox(m_window, m_x0 + x, m_y, width, height, kPaneColour, caption, checked) : nullptr;
}

CDXListBox* ElementRows::ListBox(int32_t width, int32_t visibleRows) {
    return ListBoxAt(m_columns.value, width, visibleRows);
}

CDXListBox* ElementRows::ListBoxAt(int32_t x, int32_t width, int32_t visibleRows) {
    CDXGUIManager* gui = ManagerFor(m_window);
    CDXListBox* list = gui ? gui->AddListBox(m_window, m_x0 + x, m_y, width, 20, kPaneColour, visibleRows, 0) : nullptr;
    ResetList(list, visibleRows);
    return list;
}

CDXSliderBar* ElementRows::Slider(float value) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSliderBar(m_window, m_x0 + m_columns.value, m_y, 60, 24, kPaneColour, kChannelRange.minimum,
                                   kChannelRange.maximum, kChannelRange.step, value, false)
               : nullptr;
}

CDXButton* ElementRows::PictureButton(const char16_t* caption, int32_t picture, int32_t size) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddButton(m_window, m_x0 + m_columns.picture, m_y, size, size, kPaneColour, caption, 0, picture,
                                picture, picture)
               : nullptr;
}

CDXButton* ElementRows::Button(int32_t x, int32_t w, int32_t h, const char16_t* caption) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddButton(m_window, m_x0 + x, m_y, w, h, kPaneColour, caption, 0, -1, -1, -1) : nullptr;
}

CDXImage* ElementRows::EmptyImage(int32_t x, int32_t dy, int32_t w, int32_t h) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddImage(m_window, m_x0 + x, m_y + dy, w, h, kPaneColour, nullptr, false) : nullptr;
}

CDXImage* ElementRows::Picture(int32_t x, int32_t dy, int32_t w, int32_t h, CSpriteFrame* frame) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) {
        delete frame;
        return nullptr;
    }
    return gui->AddImage(m_window, m_x0 + x, m_y + dy, w, h, kPaneColour, frame, true);
}

CDXImage* ElementRows::Swatch(int32_t x, int32_t dy, const float* rgb) {
    CDXGUIManager* gui = ManagerFor(m_window);
    if (!gui) return nullptr;
    const GuiColour colour{rgb[0], rgb[1], rgb[2], 1.0f};
    return gui->AddImage(m_window, m_x0 + x, m_y + dy, 100, 16, colour, nullptr, kColourSwatchPicture, false);
}

CDXSeparator* ElementRows::Separator() {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddSeparator(m_window, m_x0 + 30, m_y, 240, kPaneColour) : nullptr;
}

CDXGroupBox* ElementRows::GroupBox(int32_t y, int32_t height) {
    CDXGUIManager* gui = ManagerFor(m_window);
    return gui ? gui->AddGroupBox(m_window, m_x0 + 3, y, 300, height, kGroupBoxColour) : nullptr;
}

PaneRows::VectorSpins ElementRows::VectorRows(const char16_t* label, const CVector3& value, int32_t code,
                                              SpinRange range, AxisNames axes, int32_t labelWidth) {
    Label(label, labelWidth);
    return AxisRows(value, code, range, axes);
}

PaneRows::VectorSpins ElementRows::AxisRows(const CVector3& value, int32_t code, SpinRange range, AxisNames axes) {
    PaneRows::VectorSpins spins{};
    CDXSpinBox** slots[] = {&spins.x, &spins.y, &spins.z};
    const float components[] = {value.x, value.y, value.z};
    const char16_t* names[] = {axes.x, axes.y, axes.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) Step();
        AxisLabel(names[axis]);
        *slots[axis] = SpinBox(components[axis], code, range);
    }
    return spins;
}
