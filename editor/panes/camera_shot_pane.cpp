#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/camera_shot_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "flow/game_camera.h"
#include "game/systems/spline.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

constexpr RowColumns kShotColumns{5, 120, 190, 280};
constexpr SpinRange kOffsetRange{-99999.9f, 99999.9f, 10.0f};

const char16_t* FollowSplineName(CNewLevelEditor& levels, int32_t uid) {
    if (uid < 1) return nullptr;
    const SPHEREELEMENT* element = levels.GetSphereFromUID(uid);
    const auto* spline = element ? dynamic_cast<const Spline*>(element->system) : nullptr;
    return spline ? spline->GetName() : nullptr;
}

// A found map item's name in white, "None" in yellow; the picture button follows either way.
void ActiveAreaRow(ElementRows& rows, CNewLevelEditor& levels, const char16_t* label, int32_t uid,
                   CDXStaticText*& text, CDXButton*& button) {
    rows.Label(label, 140);
    const char16_t* name = levels.GetMapItemName(uid);
    text = name ? rows.PlainText(rows.Columns().value, name) : rows.ValueText(nullptr);
    button = rows.PictureButton(u"", kDeletePicture, 16);
}

void TrackingRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                  CameraShotPaneVariables& v) {
    rows.Label(u"Tracking Entity");
    CLevelMap* level = levels.GetCurrentLevel();
    const char16_t* tracked = level ? level->GetNodeName(shot.m_trackingEntity) : nullptr;
    v.trackingEntity = rows.ValueText(tracked);
    if (tracked) v.trackingEntityButton = rows.PictureButton(u"", kDeletePicture, 16);
    rows.Step(30);
    rows.Label(u"Tracking Distance");
    v.trackingDistance = rows.SpinBox(shot.m_trackingDistance, kSpinDecimal, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Tracking Style");
    v.trackingStyle = rows.ListBox(100, 3);
    AddListItems(v.trackingStyle, {{u"Static", 0}, {u"Follow", 1}, {u"Fixed Direction", 2}});
    SelectListPosition(v.trackingStyle, shot.m_trackingStyle);
    rows.Step(30);
    v.targetOffset = rows.VectorRows(u"Target Offset", shot.m_targetOffset, kSpinSignedDecimal, kOffsetRange, kXYZ, 120);
}

// The rows of the shot mode; the cursor ends on the last row above "Lock Camera".
void MovementRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                  CameraShotPaneVariables& v) {
    rows.Label(u"Movement Style");
    v.movementStyle = rows.ListBox(100, 5);
    AddListItems(v.movementStyle,
                 {{u"Static", 0}, {u"Follow", 1}, {u"Rotate", 2}, {u"Spline", kShotSpline},
                  {u"Velocity", kShotVelocity}});
    SelectListData(v.movementStyle, shot.m_movementStyle);
    if (shot.m_movementStyle == kShotSpline) {
        rows.Step(30);
        rows.Label(u"Follow Spline");
        v.followSpline = rows.ValueText(FollowSplineName(levels, shot.m_followSpline));
        rows.Step();
        rows.Label(u"Speed");
        v.speed = rows.SpinBox(shot.m_speed, kSpinDecimal, kUnsignedRange);
    } else if (shot.m_movementStyle == kShotVelocity) {
        rows.Step(30);
        rows.Label(u"Velocity");
        CDXSpinBox** spins[] = {&v.velocity.x, &v.velocity.y, &v.velocity.z};
        const float components[] = {shot.m_velocity.x, shot.m_velocity.y, shot.m_velocity.z};
        const char16_t* axes[] = {u"X", u"Y", u"Z"};
        for (int axis = 0; axis < 3; ++axis) {
            if (axis > 0) rows.Step();
            rows.PlainText(160, axes[axis], 20);
            *spins[axis] = rows.SpinBox(components[axis], kSpinDecimal, kUnsignedRange);
        }
    }
}

void LockAndThresholdRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                          CameraShotPaneVariables& v) {
    rows.Label(u"Lock Camera");
    const uint8_t locks[] = {shot.m_lockX, shot.m_lockY, shot.m_lockZ};
    const char16_t* axes[] = {u"X", u"Y", u"Z"};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis > 0) rows.Step();
        rows.AxisLabel(axes[axis]);
        v.lock[axis] = rows.CheckBox(u"", locks[axis] != 0);
    }
    rows.Step(30);
    ActiveAreaRow(rows, levels, u"Camera Active Area", shot.m_cameraActiveArea, v.cameraActiveArea,
                  v.cameraActiveAreaButton);
    rows.Step(30);
    ActiveAreaRow(rows, levels, u"Target Active Area", shot.m_targetActiveArea, v.targetActiveArea,
                  v.targetActiveAreaButton);
    rows.Step(30);
    v.rotationThreshold = rows.VectorRows(u"Rotation Threshold", shot.m_rotationThreshold, kSpinAngle, kUnsignedRange,
                                          {u"Yaw (+/-)", u"Pitch (+/-)", u"Roll (+/-)"}, 120);
    rows.Step(30);
    rows.Label(u"Distance Threshold (+/-)", 160);
    v.distanceThreshold = rows.SpinBox(shot.m_distanceThreshold, kSpinDecimal, kUnsignedRange);
}

void ViewRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot, CameraShotPaneVariables& v) {
    rows.Label(u"Field of View");
    v.fieldOfView = rows.SpinBox(shot.m_fieldOfView, kSpinAngle, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Transition Type");
    v.transitionType = rows.ListBox(100, 2);
    AddListItems(v.transitionType, {{u"Immediate", 0}, {u"Smooth", 1}});
    SelectListData(v.transitionType, shot.m_transitionType);
    rows.Step(30);
    // A shot of the engine's own camera follows nothing.
    const auto* gameShot = dynamic_cast<const GameCameraShot*>(&shot);
    v.parent = AddParentRows(rows, levels, gameShot ? gameShot->followedUid : -1, gameShot ? gameShot->tagIndex : -1, 90);
    rows.Step(30);
    rows.Label(u"Use Editor Camera View", 150);
    v.editorCameraView = rows.PictureButton(u"Move To Editor Camera", kEditorCameraPicture);
    rows.Step(30);
    rows.Label(u"Starting CameraShot", 150);
    v.startingShot = rows.CheckBox(u"Starting Camera", shot.m_startingShot != 0);
}

}  // namespace

void FillCameraShotPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillCameraShotPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillCameraShotPane", "FillCameraShotPane")
    const ElementPaneOpening opening(editor);
    const SPHEREELEMENT* element = SelectedElement(levels);
    const CCameraShot* shot = element ? element->cameraShot : nullptr;
    if (!shot) return;
    CameraShotPaneVariables& v = CameraShotPaneRecord();
    ElementRows rows(opening.window, u"CameraShot", kShotColumns);
    rows.Label(u"Name");
    v.name = rows.TextBoxAt(120, shot->m_name, 120);
    rows.Step(30);
    v.preview = rows.EmptyImage(123, 0, 160, 120);
    rows.Step(150);
    v.position = rows.VectorRows(u"Position", shot->m_position, kSpinSignedDecimal);
    rows.Step(30);
    v.rotation = rows.VectorRows(u"Rotation", shot->m_rotation, kSpinSignedAngle, kSignedRange, kYawPitchRoll);
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    TrackingRows(rows, levels, *shot, v);
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    MovementRows(rows, levels, *shot, v);
    rows.Step(30);
    LockAndThresholdRows(rows, levels, *shot, v);
    rows.Step(35);
    rows.Separator();
    rows.Step(20);
    ViewRows(rows, levels, *shot, v);
    ZOVK_END_TRY()
}
