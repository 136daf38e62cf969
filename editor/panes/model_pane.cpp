// The model window of the edited entity: its model file's thumbnail, size, polygons, scale and
// rotation, in ModelPage.
#include "basics/error_context.h"
#include "editor/kit/control_values.h"
#include "editor/kit/mesh_facts.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_thumbnails.h"
#include "editor/panes/shader_window_rows.h"
#include "editor/kit/placed_controls.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "flow/editor_link/shader_editor.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr int32_t kWordX = 120;
constexpr int32_t kSpinX = 160;

// The label stands beside the first row only, and the boxes run down 24 apart: a y of 239 gives
// 239, 263 and 287, which leaves 317 free for the next group. All three start at the same value
// and come back in the order of the axis names.
std::array<CDXSpinBox*, 3> AxisRows(PlacedControls& at, int32_t y, const char16_t* label,
                                    const std::array<const char16_t*, 3>& axes, int32_t code, SpinRange range,
                                    float value) {
    at.Text(10, y, label);
    std::array<CDXSpinBox*, 3> spins{};
    for (int axis = 0; axis < 3; ++axis) {
        at.Text(kWordX, y + 24 * axis, axes[axis]);
        spins[axis] = at.SpinBox(kSpinX, y + 24 * axis, value, code, range);
    }
    return spins;
}

}  // namespace

void AddModelWindowRows(CDXWindow* window, bool rotationRows, ModelPaneVariables& pane) {
    PlacedControls at(window);
    at.Text(10, 45, u"Model Name");
    pane.name = at.ValueText(kWordX, 45, u"None", 190);
    pane.image = at.Image(kWordX, 65, 64, 64);
    at.Text(10, 139, u"Size");
    pane.size = {at.Text(kWordX, 139, u"X: 0"), at.Text(kWordX, 159, u"Y: 0"), at.Text(kWordX, 179, u"Z: 0")};
    at.Text(10, 209, u"Size of Mesh");
    pane.polygons = at.Text(kWordX, 209, u"0 Polygons");
    pane.scale = AxisRows(at, 239, u"Scale", {u"X", u"Y", u"Z"}, kSpinDecimal, kUnsignedRange, 1.0f);
    if (rotationRows) {
        pane.rotation = AxisRows(at, 317, u"Rotation", {u"Yaw", u"Pitch", u"Roll"}, kSpinSignedAngle, kSignedRange,
                                 0.0f);
    }
}

// Both vectors become arrays so that one index picks a box and its value; x, y and z of the
// rotation land in the Yaw, Pitch and Roll boxes.
void ShowModelTransform(const ModelPaneVariables& pane, const CVector3& rotation, const CVector3& scale) {
    const float angles[] = {rotation.x, rotation.y, rotation.z};
    const float scales[] = {scale.x, scale.y, scale.z};
    for (int axis = 0; axis < 3; ++axis) {
        SetValue(pane.rotation[axis], angles[axis]);
        SetValue(pane.scale[axis], scales[axis]);
    }
}

void BuildModelPane(PaneEditor& /*editor*/, CShaderEditor& entity, bool /*unused*/) {
    ZOVK_TRY_STEP("CShaderEditor::BuildModelPane", "BuildModelPane")
    ModelPaneVariables& pane = ModelPaneRecord();
    const CSkinnedModel* model = entity.EditedModel;
    // With no model the image, size and polygon count are emptied, and the early return leaves the
    // scale, rotation and radius boxes as they were.
    if (!model) {
        EmptyImage(pane.image);
        ShowMeshSize(pane.size, nullptr);
        ShowPolygonCount(pane.polygons, nullptr);
        return;
    }
    ShowMeshSize(pane.size, model);
    ShowPolygonCount(pane.polygons, model);
    // This box belongs to the collision pane. It and EditedSphereRadius are written together; if
    // the box or the model information is null, neither changes.
    CDXSpinBox* radius = CollisionPaneRecord().sphereRadius;
    if (entity.EditedModelInfo && radius) {
        radius->SetValue(entity.EditedModelInfo->m_sphereRadius);
        entity.EditedSphereRadius = entity.EditedModelInfo->m_sphereRadius;
    }
    const CVector3& scale = model->GetScale();
    SetValue(pane.scale[0], scale.x);
    SetValue(pane.scale[1], scale.y);
    SetValue(pane.scale[2], scale.z);
    if (entity.ShowRotationRows) {
        const CVector3& rotation = model->GetRotation();
        SetValue(pane.rotation[0], rotation.x);
        SetValue(pane.rotation[1], rotation.y);
        SetValue(pane.rotation[2], rotation.z);
    }
    // The thumbnail is looked up by the text the name control holds now, so the name must be
    // written before this runs.
    if (pane.name) ShowFileThumbnail(pane.image, kThumbnailModels, pane.name->GetText());
    ZOVK_END_TRY()
}
