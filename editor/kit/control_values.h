#pragma once
// A value shown in a pane's control that may be missing (its table was full).
#include "engine/gui/check_box.h"
#include "engine/gui/spin_box.h"

inline void SetValue(CDXSpinBox* spin, float value) {
    if (spin) spin->SetValue(value);
}

inline void SetChecked(CDXCheckBox* box, bool checked) {
    if (box) box->SetChecked(checked);
}
