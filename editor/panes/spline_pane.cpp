/*
 * Builds the pane of the selected spline from constant row tables. Each table entry pairs a getter
 * on ShownSpline with the record member that receives the control, so one AddTableRows call both
 * shows a value and keeps its control. Rows that depend on the spline at run time, such as the
 * point number's range and the colour swatch, are added in code between the tables. One cursor
 * runs through the whole pane, so the order of the calls is the layout.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_rows.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/panes/spline_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "game/systems/spline.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

// Used for the pane's rows, and its axis column is also given to the colour channel table, so a
// change here moves both.
constexpr RowColumns kSplineColumns{10, 100, 140, 280};
// The placement mode in which the pane offers the "Stop Placing" button.
constexpr int32_t kPlacingPoints = 2;

// The spline and the point the editor has selected on it.
struct ShownSpline {
    // A reference, so a ShownSpline must not outlive the spline; it is made for one fill and
    // passed down.
    const Spline& spline;
    int32_t selected;

    // Forwarded because the swatch and the shared colour table are given a ShownSpline and not the
    // Spline itself.
    const float* GetColour() const { return spline.GetColour(); }
};

using SplineRow = TableRow<SplinePaneVariables, ShownSpline>;

// The number beside each caption is what GetMode is compared with to choose the shown entry.
constexpr ListItem kSplineModes[] = {{u"Catmull Rom Spline", 0}, {u"Line List", 1}};

// The shown point: the selected one, (0, 0, 0) when no point has that index.
CVector3 ShownPoint(const ShownSpline& shown) {
    // The selected index is kept by the editor, apart from the spline, so it may not fit this one.
    // With 4 points, 0 to 3 are accepted, while -1 and 4 give the origin.
    if (shown.selected < 0 || shown.selected >= shown.spline.GetPointCount()) return {0, 0, 0};
    return shown.spline.GetPoint(shown.selected);
}

// The lambdas capture nothing, which lets the table be constexpr; what they need comes in through
// the ShownSpline argument.
constexpr SplineRow kHeadRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .format = kFilterAll,
     .text = [](const ShownSpline& shown) { return shown.spline.GetName(); }, .textBox = &SplinePaneVariables::name},
    {.caption = u"Type", .kind = RowKind::kList, .step = 30, .items = kSplineModes, .visibleRows = 2,
     .selected = [](const ShownSpline& shown) { return shown.spline.GetMode(); }, .list = &SplinePaneVariables::type},
};

// Under "Node Number", whose range the point count sets.
constexpr SplineRow kPointRows[] = {
    {.caption = u"Position", .kind = RowKind::kVector, .step = 30, .labelX = 30, .format = kSpinSignedDecimal,
     .vector = ShownPoint, .spins = &SplinePaneVariables::position},
};

// "Mirror" and "Rotate", 40 below the first group box; the cursor ends on "Rotate".
constexpr SplineRow kTransformRows[] = {
    {.caption = u"Mirror", .kind = RowKind::kLabel, .step = 40},
    {.caption = u"X", .kind = RowKind::kButton, .x = 140, .width = 29, .slot = 0,
     .buttonArray = &SplinePaneVariables::mirror},
    {.caption = u"Y", .kind = RowKind::kButton, .x = 180, .width = 29, .slot = 1,
     .buttonArray = &SplinePaneVariables::mirror},
    {.caption = u"Z", .kind = RowKind::kButton, .x = 220, .width = 29, .slot = 2,
     .buttonArray = &SplinePaneVariables::mirror},
    {.caption = u"Rotate", .kind = RowKind::kLabel, .step = 30},
    {.caption = u"XY", .kind = RowKind::kButton, .x = 140, .width = 29, .slot = 0,
     .buttonArray = &SplinePaneVariables::rotate},
    {.caption = u"XZ", .kind = RowKind::kButton, .x = 180, .width = 29, .slot = 1,
     .buttonArray = &SplinePaneVariables::rotate},
    {.caption = u"YZ", .kind = RowKind::kButton, .x = 220, .width = 29, .slot = 2,
     .buttonArray = &SplinePaneVariables::rotate},
};

// Above the colour's swatch and sliders.
constexpr SplineRow kDrawingRows[] = {
    {.caption = u"Render In-Game", .kind = RowKind::kCheck,
     .checked = [](const ShownSpline& shown) { return shown.spline.IsRenderedInGame(); },
     .check = &SplinePaneVariables::renderInGame},
    {.caption = u"Line Width", .kind = RowKind::kSpin, .step = 30, .range = {1.0f, 99.9f, 1.0f},
     .number = [](const ShownSpline& shown) { return shown.spline.GetLineWidth(); },
     .spin = &SplinePaneVariables::lineWidth},
    {.caption = u"Colour", .kind = RowKind::kLabel, .step = 40},
};

// From "Node Number" to "Delete All" in the first group box; the cursor ends on "Delete All".
void PointRows(ElementRows& rows, const ShownSpline& shown, SplinePaneVariables& v) {
    // Saved before any row moves the cursor, since the box is added after its rows. With the
    // cursor at 200 the box starts at 190.
    const int32_t groupTop = rows.Y() - 10;
    rows.Label(u"Node Number");
    // Point numbers start at 0, so a spline of 5 points gives a range of 0 to 4.
    const float lastPoint = static_cast<float>(shown.spline.GetPointCount() - 1);
    v.nodeNumber = rows.SpinBox(static_cast<float>(shown.selected), kSpinWhole, {0.0f, lastPoint, 1.0f});
    v.nodeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    AddTableRows(rows, kPointRows, v, shown);
    AddTableRows(rows, kInsertPointRows<SplinePaneVariables, ShownSpline, 30>, v, shown);
    rows.GroupBox(groupTop, 158);
    AddTableRows(rows, kWholeRunRows<SplinePaneVariables, ShownSpline, 30>, v, shown);
}

// From "Render In-Game" to "Blue" in the second group box.
void DrawingRows(ElementRows& rows, const ShownSpline& shown, SplinePaneVariables& v) {
    const int32_t groupTop = rows.Y() - 10;
    AddTableRows(rows, kDrawingRows, v, shown);
    v.colourImage = rows.EmptyImage(143, 3, 64, 12);
    // Placed one unit left of and above the empty image, and coloured from the spline.
    v.colourSwatch = rows.Swatch(142, 2, shown.GetColour());
    AddTableRows(rows, kColourChannelRows<SplinePaneVariables, ShownSpline, kSplineColumns.axis>, v, shown);
    rows.GroupBox(groupTop, 182);
}

}  // namespace

void FillSplinePane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillSplinePane", "Begin");
    if (levels.GetSelectedMapElementIndex() < 0) return;
    // Opened before the spline is looked up, because the "Invalid Spline" text below also needs
    // the window.
    const ElementPaneOpening opening(editor);
    ElementRows rows(opening.window, u"Spline", kSplineColumns);
    const Spline* spline = SelectedSystem<Spline>(levels);
    if (!spline) {
        rows.PlainText(PaneRows::kLabelX, u"Invalid Spline");
        return;
    }
    SplinePaneVariables& v = SplinePaneRecord();
    // The extra button moves all later rows down by 40. In other modes stopPlacing is not
    // assigned, so it stays null after a Forget.
    if (levels.GetPlacementMode() == kPlacingPoints) {
        v.stopPlacing = rows.Button(120, 80, 18, u"Stop Placing");
        rows.Step(40);
    }
    // Made only after the null test, since it dereferences the spline.
    const ShownSpline shown{*spline, editor.SelectedSplineNode};
    AddTableRows(rows, kHeadRows, v, shown);
    rows.Step(50);
    PointRows(rows, shown, v);
    AddTableRows(rows, kTransformRows, v, shown);
    // PointRows and the transform table leave the cursor on their last row, so each is followed by
    // a step of 50 before the next block.
    rows.Step(50);
    DrawingRows(rows, shown, v);
}
