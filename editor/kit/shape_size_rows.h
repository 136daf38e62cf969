#pragma once
// The "Shape" and "Size" rows of the trigger and checkpoint panes: a sphere's one radius box
// without axis label, any other shape's three size boxes.
#include <cstdint>
#include <initializer_list>

#include "editor/kit/element_rows.h"

struct TriggerShape;

struct ShapeRowControls {
    CDXListBox* shape = nullptr;
    CDXSpinBox* radius = nullptr;
    PaneRows::VectorSpins size{};
};

// "Shape" on this row, "Size" 30 below; the cursor ends on the last "Size" row.
ShapeRowControls AddShapeRows(ElementRows& rows, const TriggerShape& shape, int32_t listWidth,
                              std::initializer_list<ListItem> shapes);
