/*
 * Builds the editor pane for the selected map element's camera shot. Constant row tables pair each
 * caption with a lambda that reads the shot and a member pointer naming the record field that
 * keeps the control. FillCameraShotPane finds the shot, opens the pane and hands one ElementRows
 * cursor to the section functions in turn, so the order of the calls is the order on screen. Rows
 * that need a name looked up in the level, or a picture button, are added by hand between the
 * tables. The controls end up in the shared CameraShotPaneRecord, and the shot itself is only
 * read.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/camera_shot_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "flow/game_camera.h"
#include "game/systems/spline.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

using ShotRow = TableRow<CameraShotPaneVariables, CCameraShot>;

// The hand-built rows share these columns with the tables: kLockRows takes its axis column from
// here, and ActiveAreaRow reads the value column back through rows.Columns().
constexpr RowColumns kShotColumns{5, 120, 190, 280};
// Symmetric about zero because a target offset can point either way along an axis, unlike the
// tracking distance, which takes kUnsignedRange.
constexpr SpinRange kOffsetRange{-99999.9f, 99999.9f, 10.0f};

constexpr ListItem kTrackingStyles[] = {{u"Static", 0}, {u"Follow", 1}, {u"Fixed Direction", 2}};
// The last two numbers are the same constants that FollowsSpline and MovesByVelocity test, so the
// list and the conditional rows cannot drift apart. The list selects by this number and not by
// position.
constexpr ListItem kMovementStyles[] = {
    {u"Static", 0}, {u"Follow", 1}, {u"Rotate", 2}, {u"Spline", kShotSpline}, {u"Velocity", kShotVelocity}};
constexpr ListItem kTransitionTypes[] = {{u"Immediate", 0}, {u"Smooth", 1}};

// Used both as a row condition in the tables and directly in MovementRows. It is evaluated while
// the pane is being built, so the rows reflect the style the shot had at that moment.
bool FollowsSpline(const CCameraShot& shot) { return shot.m_movementStyle == kShotSpline; }
bool MovesByVelocity(const CCameraShot& shot) { return shot.m_movementStyle == kShotVelocity; }

// The name row; the preview below it is no row of the table.
constexpr ShotRow kNameRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .x = 120, .width = 120, .format = kFilterAll,
     .text = [](const CCameraShot& shot) -> const char16_t* { return shot.m_name; },
     .textBox = &CameraShotPaneVariables::name},
};

// The first step is 180 where other rows use 30, which leaves room for the preview picture that
// FillCameraShotPane puts under the name row.
constexpr ShotRow kPlaceRows[] = {
    {.caption = u"Position", .kind = RowKind::kVector, .step = 180, .format = kSpinSignedDecimal,
     .vector = [](const CCameraShot& shot) { return shot.m_position; }, .spins = &CameraShotPaneVariables::position},
    {.caption = u"Rotation", .kind = RowKind::kVector, .step = 30, .format = kSpinSignedAngle, .axes = kYawPitchRoll,
     .vector = [](const CCameraShot& shot) { return shot.m_rotation; }, .spins = &CameraShotPaneVariables::rotation},
};

// The line between two groups of rows; each group's first row stands 20 below it.
constexpr ShotRow kGroupBreak{.kind = RowKind::kSeparator, .step = 35};

// Kept apart from kTrackingRows because the entity's name and button have to be added on the
// label's row before the cursor moves on. The separator's 35 and the label's 20 put that label 55
// below the last row above.
constexpr ShotRow kTrackingHeadRows[] = {
    kGroupBreak,
    {.caption = u"Tracking Entity", .kind = RowKind::kLabel, .step = 20},
};

// Under "Tracking Entity", whose name comes from the level.
constexpr ShotRow kTrackingRows[] = {
    {.caption = u"Tracking Distance", .kind = RowKind::kSpin, .step = 30, .range = kUnsignedRange,
     .number = [](const CCameraShot& shot) { return shot.m_trackingDistance; },
     .spin = &CameraShotPaneVariables::trackingDistance},
    {.caption = u"Tracking Style", .kind = RowKind::kList, .step = 30, .width = 100, .items = kTrackingStyles,
     .selected = [](const CCameraShot& shot) { return shot.m_trackingStyle; },
     .list = &CameraShotPaneVariables::trackingStyle},
    {.caption = u"Target Offset", .kind = RowKind::kVector, .step = 30, .labelWidth = 120, .range = kOffsetRange,
     .format = kSpinSignedDecimal, .vector = [](const CCameraShot& shot) { return shot.m_targetOffset; },
     .spins = &CameraShotPaneVariables::targetOffset},
};

// "Follow Spline" must stay the last row here, since MovementRows writes the spline's name beside
// it. visibleRows equals the five entries of kMovementStyles, so a new style needs both changed.
constexpr ShotRow kMovementRows[] = {
    kGroupBreak,
    {.caption = u"Movement Style", .kind = RowKind::kList, .step = 20, .width = 100, .items = kMovementStyles,
     .visibleRows = 5, .choice = ListChoice::kByData,
     .selected = [](const CCameraShot& shot) { return shot.m_movementStyle; },
     .list = &CameraShotPaneVariables::movementStyle},
    {.caption = u"Follow Spline", .kind = RowKind::kLabel, .step = 30, .when = FollowsSpline},
};

// Under the followed spline's name, or the velocity, each for its movement style.
constexpr ShotRow kMoveRows[] = {
    {.caption = u"Speed", .kind = RowKind::kSpin, .step = 24, .range = kUnsignedRange, .when = FollowsSpline,
     .number = [](const CCameraShot& shot) { return shot.m_speed; }, .spin = &CameraShotPaneVariables::speed},
    {.caption = u"Velocity", .kind = RowKind::kVector, .step = 30, .range = kUnsignedRange, .axisX = 160,
     .axisWidth = 20, .when = MovesByVelocity, .vector = [](const CCameraShot& shot) { return shot.m_velocity; },
     .spins = &CameraShotPaneVariables::velocity},
};

// Each check box follows its axis letter and gives no step of its own, so the pair shares a row; X
// gives none either and stays level with "Lock Camera". The slot indexes the record's lock array,
// 0 for X, 1 for Y and 2 for Z, and must stay below its size of three.
constexpr ShotRow kLockRows[] = {
    {.caption = u"Lock Camera", .kind = RowKind::kLabel, .step = 30},
    {.caption = u"X", .kind = RowKind::kPlain, .x = kShotColumns.axis, .width = 100},
    {.kind = RowKind::kCheck, .boxCaption = u"", .checked = [](const CCameraShot& shot) { return shot.m_lockX != 0; },
     .slot = 0, .checkArray = &CameraShotPaneVariables::lock},
    {.caption = u"Y", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = kShotColumns.axis, .width = 100},
    {.kind = RowKind::kCheck, .boxCaption = u"", .checked = [](const CCameraShot& shot) { return shot.m_lockY != 0; },
     .slot = 1, .checkArray = &CameraShotPaneVariables::lock},
    {.caption = u"Z", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = kShotColumns.axis, .width = 100},
    {.kind = RowKind::kCheck, .boxCaption = u"", .checked = [](const CCameraShot& shot) { return shot.m_lockZ != 0; },
     .slot = 2, .checkArray = &CameraShotPaneVariables::lock},
};

// One unsigned number covers both directions, as the +/- in the captions says, so these angles use
// kSpinAngle where the shot's own rotation uses kSpinSignedAngle.
constexpr ShotRow kThresholdRows[] = {
    {.caption = u"Rotation Threshold", .kind = RowKind::kVector, .step = 30, .labelWidth = 120,
     .range = kUnsignedRange, .format = kSpinAngle, .axes = {u"Yaw (+/-)", u"Pitch (+/-)", u"Roll (+/-)"},
     .vector = [](const CCameraShot& shot) { return shot.m_rotationThreshold; },
     .spins = &CameraShotPaneVariables::rotationThreshold},
    {.caption = u"Distance Threshold (+/-)", .kind = RowKind::kSpin, .step = 30, .labelWidth = 160,
     .range = kUnsignedRange, .number = [](const CCameraShot& shot) { return shot.m_distanceThreshold; },
     .spin = &CameraShotPaneVariables::distanceThreshold},
};

// The transition is selected by its item number, like the movement style, and visibleRows matches
// the two entries of kTransitionTypes.
constexpr ShotRow kViewRows[] = {
    kGroupBreak,
    {.caption = u"Field of View", .kind = RowKind::kSpin, .step = 20, .range = kUnsignedRange, .format = kSpinAngle,
     .number = [](const CCameraShot& shot) { return shot.m_fieldOfView; },
     .spin = &CameraShotPaneVariables::fieldOfView},
    {.caption = u"Transition Type", .kind = RowKind::kList, .step = 30, .width = 100, .items = kTransitionTypes,
     .visibleRows = 2, .choice = ListChoice::kByData,
     .selected = [](const CCameraShot& shot) { return shot.m_transitionType; },
     .list = &CameraShotPaneVariables::transitionType},
};

// Beside the parent rows the level gives.
constexpr ShotRow kEditorViewRows[] = {
    {.caption = u"Use Editor Camera View", .kind = RowKind::kLabel, .step = 30, .labelWidth = 150},
};

constexpr ShotRow kStartingRows[] = {
    {.caption = u"Starting CameraShot", .kind = RowKind::kCheck, .step = 30, .labelWidth = 150,
     .boxCaption = u"Starting Camera", .checked = [](const CCameraShot& shot) { return shot.m_startingShot != 0; },
     .check = &CameraShotPaneVariables::startingShot},
};

// Returns null for anything that is not a spline in the level. A uid of 0 or -1 stops at the first
// test without a lookup, an unknown uid gives no element, and the cast yields null when the
// element's system is null or of another kind.
const char16_t* FollowSplineName(CNewLevelEditor& levels, int32_t uid) {
    if (uid < 1) return nullptr;
    const SPHEREELEMENT* element = levels.GetSphereFromUID(uid);
    const auto* spline = element ? dynamic_cast<const Spline*>(element->system) : nullptr;
    return spline ? spline->GetName() : nullptr;
}

// With no current level, or no node for the uid, the name is null and the row shows the empty
// value. The delete button is created only for a found name, so trackingEntityButton can be null
// after a build and users of the record must check it.
void TrackingRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                  CameraShotPaneVariables& v) {
    AddTableRows(rows, kTrackingHeadRows, v, shot);
    CLevelMap* level = levels.GetCurrentLevel();
    const char16_t* tracked = level ? level->GetNodeName(shot.m_trackingEntity) : nullptr;
    v.trackingEntity = rows.ValueText(tracked);
    if (tracked) v.trackingEntityButton = rows.PictureButton(u"", kDeletePicture, 16);
    AddTableRows(rows, kTrackingRows, v, shot);
}

// The rows of the shot mode; the cursor ends on the last row above "Lock Camera".
void MovementRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                  CameraShotPaneVariables& v) {
    AddTableRows(rows, kMovementRows, v, shot);
    // Same condition as the "Follow Spline" label, so the name never appears without its caption.
    // For other styles nothing is assigned to followSpline.
    if (FollowsSpline(shot)) v.followSpline = rows.ValueText(FollowSplineName(levels, shot.m_followSpline));
    AddTableRows(rows, kMoveRows, v, shot);
}

// A found map item's name in white, "None" in yellow; the picture button follows either way.
void ActiveAreaRow(ElementRows& rows, CNewLevelEditor& levels, const char16_t* label, int32_t uid,
                   CDXStaticText*& text, CDXButton*& button) {
    // Stepping first lets each call start its own row, so callers need no step between two of
    // them. The text and button come back through references bound to the record's fields.
    rows.Step(30);
    rows.Label(label, 140);
    const char16_t* name = levels.GetMapItemName(uid);
    text = name ? rows.PlainText(rows.Columns().value, name) : rows.ValueText(nullptr);
    button = rows.PictureButton(u"", kDeletePicture, 16);
}

void LockAndThresholdRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot,
                          CameraShotPaneVariables& v) {
    AddTableRows(rows, kLockRows, v, shot);
    ActiveAreaRow(rows, levels, u"Camera Active Area", shot.m_cameraActiveArea, v.cameraActiveArea,
                  v.cameraActiveAreaButton);
    ActiveAreaRow(rows, levels, u"Target Active Area", shot.m_targetActiveArea, v.targetActiveArea,
                  v.targetActiveAreaButton);
    AddTableRows(rows, kThresholdRows, v, shot);
}

// Expects the cursor on the distance threshold row, the last one LockAndThresholdRows adds.
void ViewRows(ElementRows& rows, CNewLevelEditor& levels, const CCameraShot& shot, CameraShotPaneVariables& v) {
    AddTableRows(rows, kViewRows, v, shot);
    rows.Step(30);
    // A shot of the engine's own camera follows nothing.
    const auto* gameShot = dynamic_cast<const GameCameraShot*>(&shot);
    // Only a GameCameraShot carries a followed uid and tag index; for any other shot both are
    // passed as -1.
    v.parent = AddParentRows(rows, levels, gameShot ? gameShot->followedUid : -1, gameShot ? gameShot->tagIndex : -1, 90);
    AddTableRows(rows, kEditorViewRows, v, shot);
    // Has to come straight after kEditorViewRows, whose label it stands beside, and before
    // kStartingRows moves the cursor down.
    v.editorCameraView = rows.PictureButton(u"Move To Editor Camera", kEditorCameraPicture);
    AddTableRows(rows, kStartingRows, v, shot);
}

}  // namespace

// Leaves early when nothing is selected, before the pane is opened. A selected element that has no
// camera shot is noticed only after the opening, and then no rows are added.
void FillCameraShotPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillCameraShotPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillCameraShotPane", "FillCameraShotPane")
    const ElementPaneOpening opening(editor);
    const SPHEREELEMENT* element = SelectedElement(levels);
    const CCameraShot* shot = element ? element->cameraShot : nullptr;
    if (!shot) return;
    // A reference to the kept record, so the pointers stored here outlast this call. Nothing is
    // cleared here: fields whose rows are skipped keep their earlier value, which is why Forget
    // must run before a rebuild.
    CameraShotPaneVariables& v = CameraShotPaneRecord();
    ElementRows rows(opening.window, u"CameraShot", kShotColumns);
    AddTableRows(rows, kNameRows, v, *shot);
    v.preview = rows.EmptyImage(123, 30, 160, 120);
    AddTableRows(rows, kPlaceRows, v, *shot);
    TrackingRows(rows, levels, *shot, v);
    MovementRows(rows, levels, *shot, v);
    LockAndThresholdRows(rows, levels, *shot, v);
    ViewRows(rows, levels, *shot, v);
    ZOVK_END_TRY()
}
