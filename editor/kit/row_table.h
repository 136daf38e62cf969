#pragma once
// Rows as data: a pane lists its uniform rows in a constant table, and one loop builds them on
// the pane's row grid, keeping each control in the pane's record and showing the value read from
// the pane's source object; another loop shows a source's values in controls already built.
// A grid gives the loop: LabelX(), ValueX(), Step, LabelAt, PlainText, AxisLabel, SpinBoxAt,
// CheckBoxAt, TextBoxAt, ListBoxAt, ValueText, Button, SliderAt and Separator (PaneRows and
// ElementRows do).
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "basics/vector3.h"
#include "editor/kit/control_values.h"
#include "editor/kit/element_rows.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/text_box.h"

enum class RowKind {
    kLabel,   // the caption alone, at the label column with the help group
    kPlain,   // the caption at x, white, without help group
    kSpin,
    kCheck,
    kText,
    kVector,  // the caption, then one axis row a component, a row step apart
    kList,
    kValue,   // the text in yellow at the grid's value column; null shows "None"
    kButton,  // a button showing the caption at x, width x height
    kSlider,  // 60 x 24, over the range
    kSeparator,  // the grid's line across the pane; no caption
};

enum class ListChoice { kByData, kByPosition };

// The grid's own column instead of a row's x.
inline constexpr int32_t kGridColumn = -1;

template <typename Record, typename Source>
struct TableRow {
    const char16_t* caption = nullptr;
    RowKind kind = RowKind::kLabel;
    // The cursor's step before the row.
    int32_t step = 0;
    // The control's x (the text's for kPlain) where it differs from the grid's.
    int32_t x = kGridColumn;
    int32_t labelX = kGridColumn;
    int32_t labelWidth = 100;
    // A text box's, a list's, a button's or a plain text's width; a button's height.
    int32_t width = 140;
    int32_t height = 18;
    SpinRange range = kSignedRange;
    // The spin code, or the text box's character filter.
    int32_t format = kSpinDecimal;
    AxisNames axes = kXYZ;
    // The axis captions' x and width where they differ from the grid's axis labels.
    int32_t axisX = kGridColumn;
    int32_t axisWidth = 100;
    // A check box's own caption; null: the row's caption.
    const char16_t* boxCaption = nullptr;
    std::span<const ListItem> items{};
    int32_t visibleRows = 3;
    ListChoice choice = ListChoice::kByPosition;
    // Null: the row is always there.
    bool (*when)(const Source&) = nullptr;

    // The value by kind; null shows the made default.
    float (*number)(const Source&) = nullptr;
    bool (*checked)(const Source&) = nullptr;
    const char16_t* (*text)(const Source&) = nullptr;
    CVector3 (*vector)(const Source&) = nullptr;
    int32_t (*selected)(const Source&) = nullptr;

    // The record's slot that keeps the control, by kind; null keeps none.
    CDXSpinBox* Record::*spin = nullptr;
    CDXCheckBox* Record::*check = nullptr;
    CDXTextBox* Record::*textBox = nullptr;
    CDXListBox* Record::*list = nullptr;
    PaneRows::VectorSpins Record::*spins = nullptr;
    CDXStaticText* Record::*shown = nullptr;
    CDXButton* Record::*button = nullptr;
    CDXSliderBar* Record::*slider = nullptr;

    // A check box's size.
    int32_t boxWidth = 15;
    int32_t boxHeight = 16;

    // Slots in a record's arrays: a vector's spins in axis order, or a slider at `slot`.
    std::array<CDXSpinBox*, 3> Record::*spinArray = nullptr;
    std::array<CDXSliderBar*, 3> Record::*sliderArray = nullptr;
    int32_t slot = 0;
    // A button or a check box at `slot` of a record's three.
    CDXButton* (Record::*buttonArray)[3] = nullptr;
    CDXCheckBox* (Record::*checkArray)[3] = nullptr;
};

namespace row_table {

template <typename Record, typename Control>
void Keep(Record& record, Control* Record::*slot, Control* control) {
    if (slot) record.*slot = control;
}

template <typename Source, typename Value>
Value Read(Value (*value)(const Source&), const Source& source, Value made) {
    return value ? value(source) : made;
}

template <typename Grid, typename Record, typename Source>
PaneRows::VectorSpins AddAxisRows(Grid& rows, const TableRow<Record, Source>& row, const Source& source, int32_t x) {
    const CVector3 value = Read(row.vector, source, CVector3(0.0f, 0.0f, 0.0f));
    const float components[] = {value.x, value.y, value.z};
    const char16_t* names[] = {row.axes.x, row.axes.y, row.axes.z};
    PaneRows::VectorSpins spins{};
    CDXSpinBox** slots[] = {&spins.x, &spins.y, &spins.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) rows.Step(PaneRows::kRowStep);
        if (row.axisX == kGridColumn) rows.AxisLabel(names[axis]);
        else rows.PlainText(row.axisX, names[axis], row.axisWidth);
        *slots[axis] = rows.SpinBoxAt(x, components[axis], row.format, row.range);
    }
    return spins;
}

template <typename Grid, typename Record, typename Source>
void AddControl(Grid& rows, const TableRow<Record, Source>& row, Record& record, const Source& source) {
    const int32_t x = row.x == kGridColumn ? rows.ValueX() : row.x;
    switch (row.kind) {
        case RowKind::kLabel:
        case RowKind::kPlain:
            break;
        case RowKind::kSeparator:
            rows.Separator();
            break;
        case RowKind::kSlider: {
            CDXSliderBar* slider = rows.SliderAt(x, Read(row.number, source, 0.0f), row.range);
            Keep(record, row.slider, slider);
            if (row.sliderArray) (record.*row.sliderArray)[row.slot] = slider;
            break;
        }
        case RowKind::kButton: {
            CDXButton* button = rows.Button(x, row.width, row.height, row.caption);
            Keep(record, row.button, button);
            if (row.buttonArray) (record.*row.buttonArray)[row.slot] = button;
            break;
        }
        case RowKind::kSpin:
            Keep(record, row.spin, rows.SpinBoxAt(x, Read(row.number, source, 0.0f), row.format, row.range));
            break;
        case RowKind::kCheck: {
            CDXCheckBox* box = rows.CheckBoxAt(x, row.boxCaption ? row.boxCaption : row.caption,
                                               Read(row.checked, source, false), row.boxWidth, row.boxHeight);
            Keep(record, row.check, box);
            if (row.checkArray) (record.*row.checkArray)[row.slot] = box;
            break;
        }
        case RowKind::kText:
            Keep(record, row.textBox,
                 rows.TextBoxAt(x, Read(row.text, source, static_cast<const char16_t*>(u"")), row.width, row.format));
            break;
        case RowKind::kVector: {
            const PaneRows::VectorSpins spins = AddAxisRows(rows, row, source, x);
            if (row.spins) record.*row.spins = spins;
            if (row.spinArray) record.*row.spinArray = {spins.x, spins.y, spins.z};
            break;
        }
        case RowKind::kValue:
            Keep(record, row.shown, rows.ValueText(Read(row.text, source, static_cast<const char16_t*>(nullptr))));
            break;
        case RowKind::kList: {
            CDXListBox* list = rows.ListBoxAt(x, row.width, row.visibleRows);
            AddListItems(list, row.items);
            const int32_t selected = Read(row.selected, source, -1);
            if (row.choice == ListChoice::kByData) SelectListData(list, selected);
            else SelectListPosition(list, selected);
            Keep(record, row.list, list);
            break;
        }
    }
}

template <typename Grid, typename Record, typename Source>
void AddRow(Grid& rows, const TableRow<Record, Source>& row, Record& record, const Source& source) {
    if (row.step) rows.Step(row.step);
    if (row.kind == RowKind::kPlain) {
        rows.PlainText(row.x == kGridColumn ? rows.LabelX() : row.x, row.caption, row.width);
        return;
    }
    if (row.caption && row.kind != RowKind::kButton) rows.LabelAt(row.labelX == kGridColumn ? rows.LabelX() : row.labelX, row.caption, row.labelWidth);
    AddControl(rows, row, record, source);
}

template <typename Record, typename Source>
void FillRow(const TableRow<Record, Source>& row, Record& record, const Source& source) {
    if (row.kind == RowKind::kSpin && row.spin && row.number) SetValue(record.*row.spin, row.number(source));
    if (row.kind == RowKind::kCheck && row.check && row.checked) SetChecked(record.*row.check, row.checked(source));
    if (row.kind == RowKind::kCheck && row.checkArray && row.checked) {
        SetChecked((record.*row.checkArray)[row.slot], row.checked(source));
    }
    if (row.kind == RowKind::kText && row.textBox && row.text && record.*row.textBox) {
        (record.*row.textBox)->SetText(row.text(source));
    }
    if (row.kind == RowKind::kVector && row.spins && row.vector) {
        const PaneRows::VectorSpins& spins = record.*row.spins;
        const CVector3 value = row.vector(source);
        SetValue(spins.x, value.x);
        SetValue(spins.y, value.y);
        SetValue(spins.z, value.z);
    }
    if (row.kind == RowKind::kVector && row.spinArray && row.vector) {
        const std::array<CDXSpinBox*, 3>& spins = record.*row.spinArray;
        const CVector3 value = row.vector(source);
        SetValue(spins[0], value.x);
        SetValue(spins[1], value.y);
        SetValue(spins[2], value.z);
    }
}

}  // namespace row_table

// The table's rows in order on the grid, skipping those whose `when` refuses the source; the
// cursor ends on the last row built.
template <typename Grid, typename Record, typename Source>
void AddTableRows(Grid& rows, std::type_identity_t<std::span<const TableRow<Record, Source>>> table, Record& record,
                  const Source& source) {
    for (const TableRow<Record, Source>& row : table) {
        if (!row.when || row.when(source)) row_table::AddRow(rows, row, record, source);
    }
}

// The source's values shown in the controls a table built; missing controls stay missing.
template <typename Record, typename Source>
void FillTableRows(std::type_identity_t<std::span<const TableRow<Record, Source>>> table, Record& record,
                   const Source& source) {
    for (const TableRow<Record, Source>& row : table) {
        if (!row.when || row.when(source)) row_table::FillRow(row, record, source);
    }
}
