/*
 * Lays out the pane of the selected light from two constant tables, with the colour, parent and
 * enabled rows added around them. A row's "when" test looks at the light's kind and drops the row
 * if it does not apply, so one pair of tables serves the three kinds. Values are read from the
 * light, and the controls made for them are kept in LightPaneVariables.
 */
#include "basics/error_context.h"
#include "editor/kit/element_name_rows.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "editor/panes/light_pane.h"
#include "engine/graphics/light.h"
#include "engine/gui/gui_window.h"
#include "flow/game_light.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

using LightRow = TableRow<LightPaneVariables, CLight>;

// The numbers have to equal what GetKind returns, since the "Type" row uses that value unchanged
// to choose the selected item.
constexpr ListItem kLightKinds[] = {{u"Directional Light", 0}, {u"Point Light", 1}, {u"Spot Light", 2}};

// These tests choose the rows by kind. A directional light gets Rotation but no Range, a point
// light Range but no Rotation, and a spot light both, along with its angles and shadow box.
bool Turns(const CLight& light) { return light.GetKind() != kLightPoint; }
bool Reaches(const CLight& light) { return light.GetKind() != kLightDirectional; }
bool IsSpot(const CLight& light) { return light.GetKind() == kLightSpot; }

// "Colour" has to stay last, because FillLightPane adds the image and the swatch straight after
// this table.
constexpr LightRow kPlaceRows[] = {
    {.caption = u"Name", .kind = RowKind::kText, .x = 120, .width = 120, .format = kFilterAll,
     .text = [](const CLight& light) { return light.GetName(); }, .textBox = &LightPaneVariables::name},
    {.caption = u"Type", .kind = RowKind::kList, .step = 30, .x = 120, .width = 160, .items = kLightKinds,
     .selected = [](const CLight& light) { return light.GetKind(); }, .list = &LightPaneVariables::type},
    {.caption = u"Position", .kind = RowKind::kVector, .step = 40, .format = kSpinSignedDecimal,
     .vector = [](const CLight& light) { return light.GetPosition(); }, .spins = &LightPaneVariables::position},
    {.caption = u"Rotation", .kind = RowKind::kVector, .step = 30, .format = kSpinSignedAngle, .axes = kYawPitchRoll,
     .when = Turns, .vector = [](const CLight& light) { return light.GetRotation(); },
     .spins = &LightPaneVariables::rotation},
    // Its swatch is no row of the table.
    {.caption = u"Colour", .kind = RowKind::kLabel, .step = 30},
};

// Range unless directional; the cone and shadow rows of a spot light.
constexpr LightRow kReachRows[] = {
    {.caption = u"Range", .kind = RowKind::kSpin, .step = 30, .range = kUnsignedRange, .when = Reaches,
     .number = [](const CLight& light) { return light.GetRange(); }, .spin = &LightPaneVariables::range},
    {.caption = u"Inner Angle", .kind = RowKind::kSpin, .step = 30, .range = kUnsignedRange, .format = kSpinAngle,
     .when = IsSpot, .number = [](const CLight& light) { return light.GetInnerCone(); },
     .spin = &LightPaneVariables::innerAngle},
    {.caption = u"Outer Angle", .kind = RowKind::kSpin, .step = 30, .range = kUnsignedRange, .format = kSpinAngle,
     .when = IsSpot, .number = [](const CLight& light) { return light.GetOuterCone(); },
     .spin = &LightPaneVariables::outerAngle},
    {.caption = u"Cast Shadows", .kind = RowKind::kCheck, .step = 30, .when = IsSpot,
     .checked = [](const CLight& light) { return light.CastsShadow(); }, .check = &LightPaneVariables::castShadows},
};

}  // namespace

void FillLightPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillLightPane", "Begin");
    // With nothing selected the window is left as it was.
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillLightPane", "FillLightPane")
    const ElementPaneOpening opening(editor);
    const SPHEREELEMENT* element = SelectedElement(levels);
    // A missing element and an element without a light end the same way, with the "Invalid Light"
    // text.
    const CLight* light = element ? element->light : nullptr;
    ElementRows rows(opening.window, u"Light");
    // Leaves before the record is touched, so no control is stored for an invalid light.
    if (!light) {
        rows.PlainText(PaneRows::kLabelX, u"Invalid Light");
        return;
    }
    LightPaneVariables& v = LightPaneRecord();
    AddTableRows(rows, kPlaceRows, v, *light);
    // Placed one unit right of and below the swatch's corner: (163, 3) against (162, 2).
    v.colourImage = rows.EmptyImage(163, 3, 64, 12);
    v.colourSwatch = rows.Swatch(162, 2, light->GetColour());
    AddTableRows(rows, kColourChannelRows<LightPaneVariables, CLight>, v, *light);
    AddTableRows(rows, kReachRows, v, *light);
    rows.Step(30);
    // The parent's uid and tag index exist only on a GameLight. For another CLight the cast gives
    // null, and -1 is passed for both.
    const auto* gameLight = dynamic_cast<const GameLight*>(light);
    v.parent = AddParentRows(rows, levels, gameLight ? gameLight->GetAttachedUid() : -1,
                             gameLight ? gameLight->GetTagIndex() : -1, 120);
    // Comes after the parent rows, so "enabled" closes the pane for each kind of light.
    AddTableRows(rows, kEnabledRows<LightPaneVariables, CLight>, v, *light);
    ZOVK_END_TRY()
}
