/*
 * Builds the list box for a shape's kind and, under it, the size boxes that suit the kind the
 * shape holds at that moment.
 */
#include "editor/kit/shape_size_rows.h"

#include "game/systems/trigger_shape.h"

ShapeRowControls AddShapeRows(ElementRows& rows, const TriggerShape& shape, int32_t listWidth,
                              std::initializer_list<ListItem> shapes) {
    ShapeRowControls controls;
    rows.Label(u"Shape");
    controls.shape = rows.ListBox(listWidth, 2);
    AddListItems(controls.shape, shapes);
    // The items go in first, because the selection is a position among them.
    SelectListPosition(controls.shape, shape.shape);
    rows.Step(30);
    // Only one branch fills its member: radius stays null for any other shape, and size stays
    // empty for a sphere.
    if (shape.shape == static_cast<int32_t>(TriggerShapeKind::Sphere)) {
        rows.Label(u"Size");
        controls.radius = rows.SpinBox(shape.radius, kSpinDecimal, kUnsignedRange);
    } else {
        controls.size = rows.VectorRows(u"Size", shape.size, kSpinDecimal, kUnsignedRange);
    }
    return controls;
}
