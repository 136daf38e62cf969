#pragma once
// The "Activate" and "Deactivate" rows of the trigger and timer panes: a "+" button, then one row
// a target with its name and a delete button. A target whose UID names no node of the current
// level and no map element any more is taken off the object's list as the rows are built.
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/kit/element_rows.h"

class CDXButton;
class CNewLevelEditor;

struct TargetList {
    // The object's live entries and count, which removal changes.
    const int32_t* uids;
    const int32_t* count;
    std::function<void(int32_t index)> remove;
};

struct TargetRowControls {
    CDXButton* add = nullptr;
    std::vector<CDXButton*> deleteButtons;
};

// The label on this row, the targets 24 apart below it; the cursor ends 6 below the last row.
TargetRowControls AddTargetRows(ElementRows& rows, CNewLevelEditor& levels, const char16_t* label,
                                const TargetList& list);
