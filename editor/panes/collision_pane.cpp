// The collision settings of the edited entity's model information and its first collision
// shape, in CollisionsPage.
#include <array>

#include "basics/error_context.h"
#include "editor/kit/control_values.h"
#include "editor/kit/mesh_facts.h"
#include "editor/panes/collision_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_thumbnails.h"
#include "editor/panes/collision_group_rows.h"
#include "editor/panes/no_model_rows.h"
#include "editor/kit/placed_controls.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr int32_t kValueX = 180;
constexpr int32_t kIndentedLabelX = 30;
constexpr int32_t kAxisX = 120;
// The position of Sphere+Mesh in the list that FillCollisionPrimitiveList makes; the two must
// change together.
constexpr int32_t kPrimitiveMesh = 4;
constexpr SpinRange kPercentRange{0.0f, 100.0f, 1.0f};
// More polygons than this make a collision mesh too heavy, and the count shows red.
constexpr int32_t kLightMeshPolygons = 256;
constexpr GuiColour kHeavyMeshColour{1.0f, 0.0f, 0.0f, 1.0f};

using AxisSpins = CollisionPaneVariables::AxisSpins;

// Puts three spin boxes 24 apart, with the block's label beside the first. The last row is at y +
// 48, so a caller that leaves 30 to the next block starts it at y + 78.
AxisSpins AxisRows(PlacedControls& at, int32_t y, const char16_t* label, const std::array<const char16_t*, 3>& axes,
                   int32_t code, SpinRange range, float value) {
    at.Text(kIndentedLabelX, y, label);
    AxisSpins spins{};
    for (int axis = 0; axis < 3; ++axis) {
        at.Text(kAxisX, y + 24 * axis, axes[axis]);
        spins[axis] = at.SpinBox(kValueX, y + 24 * axis, value, code, range);
    }
    return spins;
}

// The fixed heights fill the gap that AddRows leaves between the primitive list and the offset:
// the last row, at 377, is 30 above the 407 used there. The texts are starting values, which
// FillMeshRows replaces when there is a mesh.
void AddMeshRows(PlacedControls& at, CollisionPaneVariables& pane) {
    at.Text(kIndentedLabelX, 213, u"Collision Mesh");
    pane.meshName = at.ValueText(kValueX, 213, u"None", 190);
    pane.meshImage = at.Image(kValueX, 233, 64, 64);
    at.Text(kIndentedLabelX, 307, u"Size");
    const char16_t* sizes[] = {u"X: 0", u"Y: 0", u"Z: 0"};
    for (int axis = 0; axis < 3; ++axis) pane.meshSize[axis] = at.Text(kValueX, 307 + 20 * axis, sizes[axis]);
    at.Text(kIndentedLabelX, 377, u"Size of Mesh");
    pane.meshPolygons = at.Text(kValueX, 377, u"0 Polygons");
}

// The primitive list's committed selection decides the mesh rows (true when they are added);
// the stored primitive the rest.
bool AddRows(PlacedControls& at, CollisionPaneVariables& pane, int32_t primitive, bool hasModel) {
    at.Text(10, 45, u"Collision Group");
    pane.group = at.ValueText(kValueX, 45, u"All");
    at.Text(10, 75, u"Collision Damage");
    pane.damage = at.SpinBox(kValueX, 75, 1.0f, kSpinDecimal, kUnsignedRange);
    at.Text(20, 99, u"Damage % at Min Speed", 140);
    pane.damageAtMinSpeed = at.Slider(kValueX, 99, 60, 24, kPercentRange, 10.0f);
    at.Text(20, 123, u"Damage % at Max Speed", 140);
    pane.damageAtMaxSpeed = at.Slider(kValueX, 123, 60, 24, kPercentRange, 90.0f);
    at.Text(10, 153, u"Sphere Radius");
    pane.sphereRadius = at.SpinBox(kValueX, 153, 1.0f, kSpinDecimal, kUnsignedRange);
    at.Text(10, 183, u"Collision Primitive", 105);
    CDXListBox* list = at.ListBox(kValueX, 183, 120, 3);
    pane.primitive[0] = list;
    ResetList(list, 4);
    FillCollisionPrimitiveList(list, primitive);
    // Without a list control the stored primitive stands in for the selection, so the choice of
    // rows still has a value to go by.
    const int32_t selection = list ? list->CommitSelection() : primitive;
    const bool meshRows = selection == kPrimitiveMesh;
    if (meshRows) AddMeshRows(at, pane);
    // The offset follows 30 below the row before it: 377 + 30 with the mesh rows, 183 + 30 without
    // them.
    const int32_t y = meshRows ? 407 : 213;
    pane.offset[0] = AxisRows(at, y, u"Offset", {u"X", u"Y", u"Z"}, kSpinSignedDecimal, kSignedRange, 1.0f);
    // Sphere+Box, Sphere+Capsule and Sphere+Mesh have a second shape to scale and turn. None and
    // Sphere get the offset alone, and their scale and rotation entries stay null, which
    // FillValues tests.
    const bool shapeRows = primitive >= 2 && primitive <= 4;
    if (shapeRows) {
        pane.scale[0] = AxisRows(at, y + 78, u"Scale", {u"X", u"Y", u"Z"}, kSpinDecimal, kUnsignedRange, 1.0f);
        pane.rotation[0] = AxisRows(at, y + 156, u"Rotation", {u"Yaw", u"Pitch", u"Roll"}, kSpinSignedAngle,
                                    kSignedRange, 0.0f);
    }
    if (!hasModel) {
        // Skips one axis block of 78 or three of them. Without mesh rows, primitive 1 puts the
        // mask at 213 + 78 = 291 and primitive 2 at 213 + 234 = 447.
        const int32_t maskY = y + (shapeRows ? 234 : 78);
        pane.spriteMaskLabel = at.Text(10, maskY, u"Use Sprite Mask");
        pane.spriteMask = at.CheckBox(kValueX, maskY, true);
    }
    return meshRows;
}

void SetAxes(const AxisSpins& spins, const CVector3& value) {
    SetValue(spins[0], value.x);
    SetValue(spins[1], value.y);
    SetValue(spins[2], value.z);
}

// Without a mesh the picture, size and polygon count are emptied, and the name keeps the "None"
// that AddMeshRows gave it.
void FillMeshRows(const CModelInfo& info, const CSkinnedModel* mesh, CollisionPaneVariables& pane) {
    if (!mesh) {
        EmptyImage(pane.meshImage);
        ShowMeshSize(pane.meshSize, nullptr);
        ShowPolygonCount(pane.meshPolygons, nullptr);
        return;
    }
    ShowMeshSize(pane.meshSize, mesh);
    const int32_t polygons = ShowPolygonCount(pane.meshPolygons, mesh);
    // The limit itself still counts as light: 256 polygons show in the normal colour, 257 in red.
    if (pane.meshPolygons) pane.meshPolygons->SetColour(polygons > kLightMeshPolygons ? kHeavyMeshColour : kPaneColour);
    if (pane.meshName) {
        pane.meshName->SetText(info.m_collisionMeshName);
        pane.meshName->SetWidth(190);
    }
    ShowFileThumbnail(pane.meshImage, kThumbnailModels, info.m_collisionMeshName);
}

// Copies the stored values into the controls that AddRows made. It must run after AddRows, because
// the tests for null here tell which optional rows exist. The sphere radius comes from the entity,
// not from the model information.
void FillValues(const CModelInfo& info, const CShaderEditor& entity, bool meshRows, CollisionPaneVariables& pane) {
    SetValue(pane.damage, info.m_collisionDamage);
    if (pane.damageAtMinSpeed) pane.damageAtMinSpeed->SetValue(info.m_damageAtMinSpeed);
    if (pane.damageAtMaxSpeed) pane.damageAtMaxSpeed->SetValue(info.m_damageAtMaxSpeed);
    if (pane.spriteMask) pane.spriteMask->SetChecked(info.m_useSpriteMask != 0);
    if (pane.group) {
        pane.group->SetText(CollisionGroupName(info.m_collisionGroup));
        pane.group->SetWidth(140);
    }
    SetValue(pane.sphereRadius, entity.EditedSphereRadius);
    SetAxes(pane.offset[0], info.GetCollisionOffset());
    // AddRows makes the scale and rotation blocks together, so the first scale spin box answers
    // for both.
    if (pane.scale[0][0]) {
        SetAxes(pane.scale[0], info.GetCollisionScale());
        SetAxes(pane.rotation[0], info.GetCollisionRotation());
    }
    // The flag comes from the list's selection in AddRows. Testing the stored primitive instead
    // could fill mesh rows that were not added.
    if (meshRows) FillMeshRows(info, entity.EditedCollisionModel, pane);
}

}  // namespace

// The position of an item is the primitive's number, from 0 for None to 4 for Sphere+Mesh. AddRows
// compares against these numbers, so a new item belongs at the end.
void FillCollisionPrimitiveList(CDXListBox* list, int32_t index) {
    if (!list) return;
    ResetList(list, 5);
    AddListItems(list, {{u"None", -1}, {u"Sphere", -1}, {u"Sphere+Box", -1}, {u"Sphere+Capsule", -1},
                        {u"Sphere+Mesh", -1}});
    SelectListPosition(list, index);
}

// Rebuilds the page in a fixed order: forget the old controls, clear the window if asked, add the
// rows, fill them, then restore the scroll position. With no edited model information a label
// takes the place of the rows and the record stays null.
void BuildCollisionPane(PaneEditor& editor, CShaderEditor& entity, bool clearFirst) {
    ZOVK_TRY_STEP("CShaderEditor::BuildCollisionPane", "BuildCollisionPane")
    CollisionPaneVariables& pane = CollisionPaneRecord();
    // Optional controls that this build does not make must read as null; otherwise FillValues
    // would write through pointers left from an earlier build.
    pane.Forget();
    CDXWindow* window = editor.windows.CollisionsPage;
    // Read before the controls are cleared, so that a rebuild, for instance after another
    // primitive is chosen, can return to the same place in the page.
    const int32_t scroll = window ? window->GetScrollPosition() : 0;
    if (window && clearFirst) window->ClearControls();
    if (!entity.EditedModelInfo) {
        AddNoModelSelectedLabel(window);
        return;
    }
    const CModelInfo& info = *entity.EditedModelInfo;
    PlacedControls at(window);
    const bool meshRows = AddRows(at, pane, info.GetCollisionPrimitive(), editor.HasModel);
    FillValues(info, entity, meshRows, pane);
    if (window) window->SetScrollPosition(scroll);
    ZOVK_END_TRY()
}
