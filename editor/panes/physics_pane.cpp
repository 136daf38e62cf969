// The physics settings of the edited entity's model information, in PhysicsPage.
#include <span>

#include "basics/error_context.h"
#include "editor/kit/control_values.h"
#include "editor/panes/physics_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/panes/no_model_rows.h"
#include "editor/kit/placed_controls.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/spin_box.h"
#include "engine/model_info/model_info.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr int32_t kLabelX = 10;
constexpr int32_t kValueX = 160;
constexpr int32_t kAxisX = 140;
constexpr int32_t kSeparatorX = 30;
constexpr int32_t kSeparatorWidth = 240;
// From 0 to 1 by 0.1 a click, so ten clicks cross the whole range.
constexpr SpinRange kRestitutionRange{0.0f, 1.0f, 0.1f};

// The two member pointers tie a check box in the record to its flag in the model information, so
// AddRows and FillValues can both walk the same table.
struct CheckRow {
    const char16_t* label;
    int32_t y;
    int32_t height;
    CDXCheckBox* PhysicsPaneVariables::*control;
    uint8_t CModelInfo::*value;
};

// A spin box's row: a label, an axis letter beside the value, or both. The box is made showing
// `made`, then given the model's value: setting a different value marks it moved.
struct SpinRow {
    const char16_t* label;
    const char16_t* axis;
    int32_t y;
    // A function and not a member pointer, because some slots are array elements such as
    // defaultForce[1], which a member pointer cannot name. It returns a reference so that
    // AddSpinRows can store the new box through it.
    CDXSpinBox*& (*control)(PhysicsPaneVariables&);
    float (*value)(const CModelInfo&);
    SpinRange range;
    float made;
};

constexpr CheckRow kSwitchRows[] = {
    {u"Physics Enabled", 45, 16, &PhysicsPaneVariables::physicsEnabled, &CModelInfo::m_physicsEnabled},
    {u"2D Physics", 75, 20, &PhysicsPaneVariables::physics2D, &CModelInfo::m_physics2D},
};

// The return type has to be written out: a deduced one would drop the reference, and the lambda
// would no longer convert to the control pointer of SpinRow.
#define ZOVK_PANE_SLOT(member) [](PhysicsPaneVariables& pane) -> CDXSpinBox*& { return pane.member; }
// The return type is deduced here, so the member must be a float exactly; an integer member would
// not convert to the value pointer of SpinRow.
#define ZOVK_INFO_VALUE(member) [](const CModelInfo& info) { return info.member; }

// Positions are fixed and 30 apart, from 105 to 285. The separators at 320 and 435 and the tables
// below have fixed positions too, so a row added here means moving everything under it.
constexpr SpinRow kBodyRows[] = {
    {u"Mass", nullptr, 105, ZOVK_PANE_SLOT(mass), ZOVK_INFO_VALUE(m_mass), kUnsignedRange, 0.0f},
    {u"Density", nullptr, 135, ZOVK_PANE_SLOT(density), ZOVK_INFO_VALUE(m_density), kUnsignedRange, 0.0f},
    {u"Restitution", nullptr, 165, ZOVK_PANE_SLOT(restitution), ZOVK_INFO_VALUE(m_restitution), kRestitutionRange,
     0.0f},
    {u"Static Friction", nullptr, 195, ZOVK_PANE_SLOT(staticFriction), ZOVK_INFO_VALUE(m_staticFriction),
     kUnsignedRange, 0.0f},
    {u"Dynamic Friction", nullptr, 225, ZOVK_PANE_SLOT(dynamicFriction), ZOVK_INFO_VALUE(m_dynamicFriction),
     kUnsignedRange, 0.0f},
    {u"Linear Damping", nullptr, 255, ZOVK_PANE_SLOT(linearDamping), ZOVK_INFO_VALUE(m_linearDamping),
     kUnsignedRange, 0.0f},
    {u"Angular Damping", nullptr, 285, ZOVK_PANE_SLOT(angularDamping), ZOVK_INFO_VALUE(m_angularDamping),
     kUnsignedRange, 0.0f},
};

// Forces may be negative through the arrows, though their field refuses a typed sign.
constexpr SpinRow kForceRows[] = {
    {u"Default Force", u"X", 340, ZOVK_PANE_SLOT(defaultForce[0]), ZOVK_INFO_VALUE(m_defaultForce.x), kSignedRange,
     0.0f},
    {nullptr, u"Y", 370, ZOVK_PANE_SLOT(defaultForce[1]), ZOVK_INFO_VALUE(m_defaultForce.y), kSignedRange, 0.0f},
    {nullptr, u"Z", 400, ZOVK_PANE_SLOT(defaultForce[2]), ZOVK_INFO_VALUE(m_defaultForce.z), kSignedRange, 0.0f},
};

// These boxes are made showing 1, not 0. A model with a thrust of 1 therefore leaves its box
// unmoved, while a thrust of 0 counts as a change. For the rows above it is the other way round.
constexpr SpinRow kThrustRows[] = {
    {u"Thrust 1 Force", nullptr, 455, ZOVK_PANE_SLOT(thrustForces[0]), ZOVK_INFO_VALUE(m_thrustForces[0]),
     kSignedRange, 1.0f},
    {u"Thrust 2 Force", nullptr, 485, ZOVK_PANE_SLOT(thrustForces[1]), ZOVK_INFO_VALUE(m_thrustForces[1]),
     kSignedRange, 1.0f},
    {u"Thrust 3 Force", nullptr, 515, ZOVK_PANE_SLOT(thrustForces[2]), ZOVK_INFO_VALUE(m_thrustForces[2]),
     kSignedRange, 1.0f},
    {u"Thrust 4 Force", nullptr, 545, ZOVK_PANE_SLOT(thrustForces[3]), ZOVK_INFO_VALUE(m_thrustForces[3]),
     kSignedRange, 1.0f},
    {u"Thrust 5 Force", nullptr, 575, ZOVK_PANE_SLOT(thrustForces[4]), ZOVK_INFO_VALUE(m_thrustForces[4]),
     kSignedRange, 1.0f},
};

#undef ZOVK_PANE_SLOT
#undef ZOVK_INFO_VALUE

// Label and axis are drawn independently: the first force row has both, at 10 and 140, while the Y
// and Z rows have the axis letter alone.
void AddSpinRows(PlacedControls& at, PhysicsPaneVariables& pane, std::span<const SpinRow> rows) {
    for (const SpinRow& row : rows) {
        if (row.label) at.Text(kLabelX, row.y, row.label);
        if (row.axis) at.Text(kAxisX, row.y, row.axis);
        row.control(pane) = at.SpinBox(kValueX, row.y, row.made, kSpinDecimal, row.range);
    }
}

void AddRows(PlacedControls& at, PhysicsPaneVariables& pane) {
    for (const CheckRow& row : kSwitchRows) {
        at.Text(kLabelX, row.y, row.label);
        // Made unchecked whatever the model says; FillValues sets the real state afterwards.
        pane.*row.control = at.CheckBox(kValueX, row.y, false, row.height);
    }
    AddSpinRows(at, pane, kBodyRows);
    at.Separator(kSeparatorX, 320, kSeparatorWidth);
    AddSpinRows(at, pane, kForceRows);
    at.Separator(kSeparatorX, 435, kSeparatorWidth);
    AddSpinRows(at, pane, kThrustRows);
}

// Must run after AddRows, since it reads the controls that AddRows stored in the record.
void FillValues(const CModelInfo& info, PhysicsPaneVariables& pane) {
    // A flag is a byte, and a value other than 0 counts as checked.
    for (const CheckRow& row : kSwitchRows) SetChecked(pane.*row.control, info.*row.value != 0);
    // The three tables have 7, 3 and 5 rows and so are different array types; as spans they share
    // one type and one loop can take them in turn.
    for (std::span<const SpinRow> rows : {std::span<const SpinRow>(kBodyRows), std::span<const SpinRow>(kForceRows),
                                          std::span<const SpinRow>(kThrustRows)}) {
        for (const SpinRow& row : rows) SetValue(row.control(pane), row.value(info));
    }
}

}  // namespace

void BuildPhysicsPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst) {
    ZOVK_TRY_STEP("CShaderEditor::BuildPhysicsPane", "BuildPhysicsPane")
    PhysicsPaneVariables& pane = PhysicsPaneRecord();
    // Done ahead of the early return below, so with no model to edit the record is left null and
    // not pointing at the last model's controls.
    pane.Forget();
    CDXWindow* window = editor.windows.PhysicsPage;
    // Read before the controls are cleared and set again once the new rows stand, so that a
    // rebuild keeps the user's place. A missing window counts as 0.
    const int32_t scroll = window ? window->GetScrollPosition() : 0;
    if (window && clearFirst) window->ClearControls();
    // Without model information the page gets just the label, and the scroll position is not set
    // again.
    if (!entity.EditedModelInfo) {
        AddNoModelSelectedLabel(window);
        return;
    }
    PlacedControls at(window);
    AddRows(at, pane);
    FillValues(*entity.EditedModelInfo, pane);
    if (window) window->SetScrollPosition(scroll);
    ZOVK_END_TRY()
}
