// The physics settings of the edited entity's model information, in PhysicsPage.
#include "basics/error_context.h"
#include "editor/control_values.h"
#include "editor/pane_builders.h"
#include "editor/pane_editor.h"
#include "editor/panes/no_model_rows.h"
#include "editor/placed_controls.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/spin_box.h"
#include "engine/model_info/model_info.h"
#include "flow/pages/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr int32_t kLabelX = 10;
constexpr int32_t kValueX = 160;
constexpr int32_t kAxisX = 140;
constexpr SpinRange kRestitutionRange{0.0f, 1.0f, 0.1f};

void Label(PlacedControls& at, int32_t y, const char16_t* text) { at.Text(kLabelX, y, text); }

CDXSpinBox* SpinRow(PlacedControls& at, int32_t y, const char16_t* label, float value, SpinRange range) {
    Label(at, y, label);
    return at.SpinBox(kValueX, y, value, kSpinDecimal, range);
}

void AddRows(PlacedControls& at, PhysicsPaneVariables& pane) {
    Label(at, 45, u"Physics Enabled");
    pane.physicsEnabled = at.CheckBox(kValueX, 45, false);
    Label(at, 75, u"2D Physics");
    pane.physics2D = at.CheckBox(kValueX, 75, false, 20);
    pane.mass = SpinRow(at, 105, u"Mass", 0.0f, kUnsignedRange);
    pane.density = SpinRow(at, 135, u"Density", 0.0f, kUnsignedRange);
    pane.restitution = SpinRow(at, 165, u"Restitution", 0.0f, kRestitutionRange);
    pane.staticFriction = SpinRow(at, 195, u"Static Friction", 0.0f, kUnsignedRange);
    pane.dynamicFriction = SpinRow(at, 225, u"Dynamic Friction", 0.0f, kUnsignedRange);
    pane.linearDamping = SpinRow(at, 255, u"Linear Damping", 0.0f, kUnsignedRange);
    pane.angularDamping = SpinRow(at, 285, u"Angular Damping", 0.0f, kUnsignedRange);
    at.Separator(30, 320, 240);
    // Forces may be negative through the arrows, though their field refuses a typed sign.
    Label(at, 340, u"Default Force");
    const char16_t* axes[] = {u"X", u"Y", u"Z"};
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t y = 340 + 30 * axis;
        at.Text(kAxisX, y, axes[axis]);
        pane.defaultForce[axis] = at.SpinBox(kValueX, y, 0.0f, kSpinDecimal, kSignedRange);
    }
    at.Separator(30, 435, 240);
    const char16_t* thrusts[] = {u"Thrust 1 Force", u"Thrust 2 Force", u"Thrust 3 Force", u"Thrust 4 Force",
                                 u"Thrust 5 Force"};
    for (int thrust = 0; thrust < 5; ++thrust) {
        pane.thrustForces[thrust] = SpinRow(at, 455 + 30 * thrust, thrusts[thrust], 1.0f, kSignedRange);
    }
}

void FillValues(const CModelInfo& info, PhysicsPaneVariables& pane) {
    SetChecked(pane.physicsEnabled, info.m_physicsEnabled != 0);
    SetChecked(pane.physics2D, info.m_physics2D != 0);
    SetValue(pane.mass, info.m_mass);
    SetValue(pane.density, info.m_density);
    SetValue(pane.restitution, info.m_restitution);
    SetValue(pane.staticFriction, info.m_staticFriction);
    SetValue(pane.dynamicFriction, info.m_dynamicFriction);
    SetValue(pane.linearDamping, info.m_linearDamping);
    SetValue(pane.angularDamping, info.m_angularDamping);
    SetValue(pane.defaultForce[0], info.m_defaultForce.x);
    SetValue(pane.defaultForce[1], info.m_defaultForce.y);
    SetValue(pane.defaultForce[2], info.m_defaultForce.z);
    for (int thrust = 0; thrust < 5; ++thrust) SetValue(pane.thrustForces[thrust], info.m_thrustForces[thrust]);
}

}  // namespace

void BuildPhysicsPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst) {
    ZOVK_TRY_STEP("CShaderEditor::BuildPhysicsPane", "BuildPhysicsPane")
    PhysicsPaneVariables& pane = editor.variables.physics;
    pane.Forget();
    CDXWindow* window = editor.windows.PhysicsPage;
    const int32_t scroll = window ? window->GetScrollPosition() : 0;
    if (window && clearFirst) window->ClearControls();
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
