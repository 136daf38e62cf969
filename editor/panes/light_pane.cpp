#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_name_rows.h"
#include "editor/panes/light_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/selected_element.h"
#include "engine/graphics/light.h"
#include "engine/gui/gui_window.h"
#include "flow/game_light.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

// The swatch and the three channel sliders; the cursor ends on "Blue".
void ColourRows(ElementRows& rows, const float* colour, LightPaneVariables& v) {
    rows.Label(u"Colour");
    v.colourImage = rows.EmptyImage(163, 3, 64, 12);
    v.colourSwatch = rows.Swatch(162, 2, colour);
    CDXSliderBar** sliders[] = {&v.red, &v.green, &v.blue};
    const char16_t* channels[] = {u"Red", u"Green", u"Blue"};
    for (int channel = 0; channel < 3; ++channel) {
        rows.Step();
        rows.AxisLabel(channels[channel]);
        *sliders[channel] = rows.Slider(colour[channel]);
    }
}

// Range unless directional; the cone and shadow rows of a spot light.
void ReachRows(ElementRows& rows, const CLight& light, LightPaneVariables& v) {
    if (light.GetKind() != kLightDirectional) {
        rows.Step(30);
        rows.Label(u"Range");
        v.range = rows.SpinBox(light.GetRange(), kSpinDecimal, kUnsignedRange);
    }
    if (light.GetKind() != kLightSpot) return;
    rows.Step(30);
    rows.Label(u"Inner Angle");
    v.innerAngle = rows.SpinBox(light.GetInnerCone(), kSpinAngle, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Outer Angle");
    v.outerAngle = rows.SpinBox(light.GetOuterCone(), kSpinAngle, kUnsignedRange);
    rows.Step(30);
    rows.Label(u"Cast Shadows");
    v.castShadows = rows.CheckBox(u"Cast Shadows", light.CastsShadow());
}

}  // namespace

void FillLightPane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillLightPane", "Begin");
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillLightPane", "FillLightPane")
    const ElementPaneOpening opening(editor);
    const SPHEREELEMENT* element = SelectedElement(levels);
    const CLight* light = element ? element->light : nullptr;
    ElementRows rows(opening.window, u"Light");
    if (!light) {
        rows.PlainText(PaneRows::kLabelX, u"Invalid Light");
        return;
    }
    LightPaneVariables& v = LightPaneRecord();
    rows.Label(u"Name");
    v.name = rows.TextBoxAt(120, light->GetName(), 120);
    rows.Step(30);
    rows.Label(u"Type");
    v.type = rows.ListBoxAt(120, 160, 3);
    AddListItems(v.type, {{u"Directional Light", 0}, {u"Point Light", 1}, {u"Spot Light", 2}});
    SelectListPosition(v.type, light->GetKind());
    rows.Step(40);
    v.position = rows.VectorRows(u"Position", light->GetPosition(), kSpinSignedDecimal);
    if (light->GetKind() != kLightPoint) {
        rows.Step(30);
        v.rotation = rows.VectorRows(u"Rotation", light->GetRotation(), kSpinSignedAngle, kSignedRange, kYawPitchRoll);
    }
    rows.Step(30);
    ColourRows(rows, light->GetColour(), v);
    ReachRows(rows, *light, v);
    rows.Step(30);
    const auto* gameLight = dynamic_cast<const GameLight*>(light);
    v.parent = AddParentRows(rows, levels, gameLight ? gameLight->GetAttachedUid() : -1,
                             gameLight ? gameLight->GetTagIndex() : -1, 120);
    rows.Step(30);
    rows.Label(u"Enabled");
    v.enabled = rows.CheckBox(u"Enabled", light->IsEnabled());
    ZOVK_END_TRY()
}
