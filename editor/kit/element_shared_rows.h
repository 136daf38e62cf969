#pragma once
// The table rows most map-element panes share: the object's "Name" in a text box of the width
// with its "Position" 30 below, which open the pane, and the "Enabled" check box, step pixels
// below the cursor. The pane's record keeps them as `name`, `position` and `enabled`.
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
