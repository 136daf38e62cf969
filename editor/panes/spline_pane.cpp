#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_rows.h"
#include "editor/panes/spline_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "engine/gui/gui_window.h"
#include "game/systems/spline.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

constexpr RowColumns kSplineColumns{10, 100, 140, 280};
constexpr int32_t kPlacingPoints = 2;

// The shown point: the selected one, (0, 0, 0) when no point has that index.
CVector3 ShownPoint(const Spline& spline, int32_t index) {
    if (index < 0 || index >= spline.GetPointCount()) return {0, 0, 0};
    return spline.GetPoint(index);
}

// From "Node Number" to "Delete All" in the first group box; the cursor ends on "Delete All".
void PointRows(ElementRows& rows, const Spline& spline, int32_t selected, SplinePaneVariables& v) {
    const int32_t groupTop = rows.Y() - 10;
    rows.Label(u"Node Number");
    const float lastPoint = static_cast<float>(spline.GetPointCount() - 1);
    v.nodeNumber = rows.SpinBox(static_cast<float>(selected), kSpinWhole, {0.0f, lastPoint, 1.0f});
    v.nodeDelete = rows.PictureButton(u"Delete", kDeletePicture);
    rows.Step(30);
    rows.LabelAt(30, u"Position");
    v.position = rows.AxisRows(ShownPoint(spline, selected), kSpinSignedDecimal);
    rows.Step(40);
    v.insertBefore = rows.Button(30, 80, 18, u"Insert Before");
    v.insertAfter = rows.Button(140, 80, 18, u"Insert After");
    rows.GroupBox(groupTop, 158);
    rows.Step(40);
    v.addToStart = rows.Button(30, 80, 18, u"Add To Start");
    v.addToEnd = rows.Button(140, 80, 18, u"Add To End");
    rows.Step(30);
    v.deleteAll = rows.Button(140, 80, 18, u"Delete All");
}

// "Mirror" and "Rotate"; the cursor ends on "Rotate".
void TransformRows(ElementRows& rows, SplinePaneVariables& v) {
    const char16_t* mirrors[] = {u"X", u"Y", u"Z"};
    const char16_t* turns[] = {u"XY", u"XZ", u"YZ"};
    rows.Label(u"Mirror");
    for (int i = 0; i < 3; ++i) v.mirror[i] = rows.Button(140 + 40 * i, 29, 18, mirrors[i]);
    rows.Step(30);
    rows.Label(u"Rotate");
    for (int i = 0; i < 3; ++i) v.rotate[i] = rows.Button(140 + 40 * i, 29, 18, turns[i]);
}

// From "Render In-Game" to "Blue" in the second group box.
void DrawingRows(ElementRows& rows, const Spline& spline, SplinePaneVariables& v) {
    const int32_t groupTop = rows.Y() - 10;
    rows.Label(u"Render In-Game");
    v.renderInGame = rows.CheckBox(u"Render In-Game", spline.IsRenderedInGame());
    rows.Step(30);
    rows.Label(u"Line Width");
    v.lineWidth = rows.SpinBox(spline.GetLineWidth(), kSpinDecimal, {1.0f, 99.9f, 1.0f});
    rows.Step(40);
    rows.Label(u"Colour");
    const float* colour = spline.GetColour();
    v.colourImage = rows.EmptyImage(143, 3, 64, 12);
    v.colourSwatch = rows.Swatch(142, 2, colour);
    CDXSliderBar** sliders[] = {&v.red, &v.green, &v.blue};
    const char16_t* channels[] = {u"Red", u"Green", u"Blue"};
    for (int channel = 0; channel < 3; ++channel) {
        rows.Step();
        rows.AxisLabel(channels[channel]);
        *sliders[channel] = rows.Slider(colour[channel]);
    }
    rows.GroupBox(groupTop, 182);
}

}  // namespace

void FillSplinePane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillSplinePane", "Begin");
    if (levels.GetSelectedMapElementIndex() < 0) return;
    const ElementPaneOpening opening(editor);
    ElementRows rows(opening.window, u"Spline", kSplineColumns);
    const Spline* spline = SelectedSystem<Spline>(levels);
    if (!spline) {
        rows.PlainText(PaneRows::kLabelX, u"Invalid Spline");
        return;
    }
    SplinePaneVariables& v = SplinePaneRecord();
    if (levels.GetPlacementMode() == kPlacingPoints) {
        v.stopPlacing = rows.Button(120, 80, 18, u"Stop Placing");
        rows.Step(40);
    }
    rows.Label(u"Name");
    v.name = rows.TextBox(spline->GetName());
    rows.Step(30);
    rows.Label(u"Type");
    v.type = rows.ListBox(140, 2);
    AddListItems(v.type, {{u"Catmull Rom Spline", 0}, {u"Line List", 1}});
    SelectListPosition(v.type, spline->GetMode());
    rows.Step(50);
    PointRows(rows, *spline, editor.SelectedSplineNode, v);
    rows.Step(40);
    TransformRows(rows, v);
    rows.Step(50);
    DrawingRows(rows, *spline, v);
}
