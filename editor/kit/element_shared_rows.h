#pragma once
// The table rows several panes share: the object's "Name" in a text box of the width with its
// "Position" 30 below, which open the pane, and the "Enabled" check box, step pixels below the
// cursor, kept as `name`, `position` and `enabled`; a colour's channel sliders; the buttons
// under a run of points.
#include <cstdint>

#include "editor/kit/row_table.h"

template <typename Record, typename Source, int32_t NameWidth = 120>
inline constexpr TableRow<Record, Source> kNameAndPositionRows[] = {
    {.caption = u"Name",
     .kind = RowKind::kText,
     .width = NameWidth,
     .format = kFilterAll,
     .text = [](const Source& source) { return source.GetName(); },
     .textBox = &Record::name},
    {.caption = u"Position",
     .kind = RowKind::kVector,
     .step = 30,
     .format = kSpinSignedDecimal,
     .vector = [](const Source& source) -> CVector3 { return source.GetPosition(); },
     .spins = &Record::position},
};

template <typename Record, typename Source, int32_t Step = 30>
inline constexpr TableRow<Record, Source> kEnabledRows[] = {
    {.caption = u"Enabled",
     .kind = RowKind::kCheck,
     .step = Step,
     .checked = [](const Source& source) { return source.IsEnabled(); },
     .check = &Record::enabled},
};

// A colour's "Red", "Green" and "Blue" sliders a row apart below the swatch's row, each
// captioned in the axis column; the record keeps them as `red`, `green` and `blue`.
template <typename Record, typename Source, int32_t AxisX = PaneRows::kAxisX>
inline constexpr TableRow<Record, Source> kColourChannelRows[] = {
    {.caption = u"Red", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = AxisX, .width = 100},
    {.kind = RowKind::kSlider, .range = {0.0f, 1.0f, 0.01f},
     .number = [](const Source& source) { return source.GetColour()[0]; }, .slider = &Record::red},
    {.caption = u"Green", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = AxisX, .width = 100},
    {.kind = RowKind::kSlider, .range = {0.0f, 1.0f, 0.01f},
     .number = [](const Source& source) { return source.GetColour()[1]; }, .slider = &Record::green},
    {.caption = u"Blue", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = AxisX, .width = 100},
    {.kind = RowKind::kSlider, .range = {0.0f, 1.0f, 0.01f},
     .number = [](const Source& source) { return source.GetColour()[2]; }, .slider = &Record::blue},
};

// The buttons under a run of points: "Insert Before" and "Insert After" step below the cursor,
// then, under the box around the selected point, "Add To Start" and "Add To End" 40 lower and
// "Delete All" 30 below those. The record keeps them by the same names.
template <typename Record, typename Source, int32_t LeftX, int32_t Step = 40>
inline constexpr TableRow<Record, Source> kInsertPointRows[] = {
    {.caption = u"Insert Before", .kind = RowKind::kButton, .step = Step, .x = LeftX, .width = 80,
     .button = &Record::insertBefore},
    {.caption = u"Insert After", .kind = RowKind::kButton, .x = LeftX + 110, .width = 80,
     .button = &Record::insertAfter},
};

template <typename Record, typename Source, int32_t LeftX>
inline constexpr TableRow<Record, Source> kWholeRunRows[] = {
    {.caption = u"Add To Start", .kind = RowKind::kButton, .step = 40, .x = LeftX, .width = 80,
     .button = &Record::addToStart},
    {.caption = u"Add To End", .kind = RowKind::kButton, .x = LeftX + 110, .width = 80, .button = &Record::addToEnd},
    {.caption = u"Delete All", .kind = RowKind::kButton, .step = 30, .x = LeftX + 110, .width = 80,
     .button = &Record::deleteAll},
};
