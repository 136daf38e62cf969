// The material pane: the effect lists of the model and of each material, and the rows that the
// effect parameters' annotations make, as the entity editor shows them for a node.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/panes/material_pane.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/static_text.h"
#include "tests/editor/asset_panes_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::AssetPanesFixture;

// Parameters of every row kind, each titled by its annotations but the last.
constexpr const char* kAnnotatedEffect = R"(
float fPower < string UIName = "Power"; float UIMin = 0; float UIMax = 10; float UIStep = 0.5; > = 2.5;
float fBlend < string UIName = "Blend"; float UIMin = 0; float UIMax = 10; > = 4;
int iLayers < string UIName = "Layers"; float UIMin = 1; float UIMax = 8; float UIStep = 1; > = 3;
bool bGlow < string UIName = "Glow"; > = true;
float3 cTint < string UIName = "Tint"; string UIWidget = "Color"; > = {1, 0.5, 0.25};
float3 vWind < string UIName = "Wind"; string UIWidget = "Direction"; > = {1, 2, 3};
texture tDetail < string UIName = "Detail"; >;
string sMode < string UIName = "Mode"; > = "add";
float fHidden = 1;
technique Standard { pass P0 { } }
)";

// Its parameter has no annotations, hence no title. That suits tests that need only a loaded
// effect to list, and the embedded case, where the parameter's own name becomes the title.
constexpr const char* kPlainEffect = "float fGloss = 1; technique Plain { pass P0 { } }";

// Builds the material page from shared effects, a model and the model information that ties them
// together. A test registers effects by index, selects a node, points the model or its materials
// at those indices, adds parameter values and calls Build. Results are read in two ways: Controls
// and RowsOf look at the page, while Variables gives the pane's own tables. Setting an effect
// index must come before AutoSetDefaultEditableParameters, which takes the parameters from that
// effect.
class MaterialPane : public AssetPanesFixture {
protected:
    std::vector<ControlFacts> Controls() { return testsupport::ControlsOf(Windows().MaterialPage); }
    int32_t X0() { return Windows().MaterialPage->GetLeftBorderWidth(); }
    int32_t Y0() { return Windows().MaterialPage->GetTopBorderHeight(); }
    void Build(bool clearFirst = true) { BuildMaterialPane(editor.Panes(), container, clearFirst); }
    MaterialPaneVariables& Variables() { return MaterialPaneRecord(); }

    // The model shows containers with these material counts, named "Mesh0", "Mesh1", ...
    void GiveContainers(std::initializer_list<int32_t> materials) {
        // The count is stored as given, even beyond the slots, so it can be larger than the number
        // of names filled in.
        model.m_containerCount = static_cast<int32_t>(materials.size());
        int i = 0;
        for (const int32_t count : materials) {
            // Keeps the writes inside the fixed arrays when more containers are asked for than
            // there are slots.
            if (i < kModelContainerSlots) {
                model.m_containerNames[i] = "Mesh" + std::to_string(i);
                model.m_containerMaterialCounts[i] = count;
            }
            ++i;
        }
    }

    // A material parameter of the model information, in the next free entry of that material.
    static void AddMaterialFloats(CModelInfo& info, int e, int m, const char* name, std::vector<float> values) {
        // Entries fill up in the order of the calls, which is therefore the order of the rows. The
        // search for a null entry has no upper bound, so the material's table must still have one
        // free.
        ShaderParam** table = info.MaterialEntries(e, m);
        int entry = 0;
        while (table[entry]) ++entry;
        ShaderParam* param = info.AllocShaderParam();
        std::strncpy(param->m_name, name, ShaderParam::kNameCapacity - 1);
        param->m_kind = kParamFloat;
        param->m_elementCount = static_cast<int32_t>(values.size());
        // The values are copied as raw floats, and their number must fit the parameter's fixed
        // storage.
        std::memcpy(param->m_values, values.data(), sizeof(float) * values.size());
        table[entry] = param;
    }

    // The controls that stand after the label, up to the next label at the title column.
    std::vector<ControlFacts> RowsOf(std::u16string_view title) {
        const std::vector<ControlFacts> all = Controls();
        std::vector<ControlFacts> rows;
        bool inside = false;
        for (const ControlFacts& c : all) {
            // Parameter titles stand at column 30; value texts and channel labels stand elsewhere
            // and so do not end a row.
            const bool titleLabel = c.kind == ControlKind::StaticText && c.x == X0() + 30;
            // Tested before the title comparison below, so the title that opens the rows is not
            // itself collected and the next title stops the loop. A title that is not on the page
            // gives an empty list.
            if (titleLabel && inside) break;
            // Separators and group boxes are decoration between rows and would upset the counts.
            if (inside && c.kind != ControlKind::Separator && c.kind != ControlKind::GroupBox) rows.push_back(c);
            if (titleLabel && c.caption == title) inside = true;
        }
        return rows;
    }
};

TEST_F(MaterialPane, WithoutAModelInformationOrAModelOneTextSaysSo) {
    // This node has no model information, which is reported before the question of a mesh arises.
    Load({zovk::test::Node(1, LevelNodeKind::NPC)});
    Build();
    std::vector<ControlFacts> controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].caption, u"No Model Selected");
    EXPECT_EQ(controls[0].x, X0() + 100);
    EXPECT_EQ(controls[0].y, Y0() + 45);

    // Now there is information but no model, so the other text is expected.
    SelectNodeWithModelInfo(LevelNodeKind::NPC, false);
    Build();
    controls = Controls();
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].caption, u"No Mesh Selected");
    // One text and not two, although the pane was built twice: a rebuild starts its tables afresh.
    EXPECT_EQ(Variables().texts.count, 1);
    EXPECT_EQ(Variables().texts.entries[0]->GetText(), std::u16string(u"No Mesh Selected"));
}

TEST_F(MaterialPane, EachParameterKindGetsTheRowsItsAnnotationsCallFor) {
    AddSharedEffect(2, u"annotated.fx", kAnnotatedEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    info.SetEffectIndex(2);
    // Fills the main parameter list from the effect chosen above, including the default values
    // that the rows are expected to show.
    info.AutoSetDefaultEditableParameters(0);
    Build();
    const int32_t x = X0() + 180;
    struct Expected {
        ControlKind kind;
        int32_t dy;  // from the title's row
        const char16_t* value;
    };
    struct Case {
        const char16_t* title;
        std::vector<Expected> rows;
    };
    // The annotations decide the control: a range with a step gives a spin box, a range without
    // one a text box with a slider 20 pixels below it. Three floats become a swatch with three
    // sliders or three text boxes, depending on the widget.
    const Case cases[] = {
        {u"Power", {{ControlKind::SpinBox, 0, u"2.50"}}},
        {u"Blend", {{ControlKind::TextBox, 0, u"4.00"}, {ControlKind::SliderBar, 20, u"4"}}},
        {u"Layers", {{ControlKind::SpinBox, 0, u"3"}}},
        {u"Glow", {{ControlKind::CheckBox, 0, u"1"}}},
        {u"Tint",
         {{ControlKind::Image, 3, u""}, {ControlKind::Image, 2, u""}, {ControlKind::StaticText, 24, u""},
          {ControlKind::SliderBar, 24, u"1"}, {ControlKind::StaticText, 48, u""},
          {ControlKind::SliderBar, 48, u"0.5"}, {ControlKind::StaticText, 72, u""},
          {ControlKind::SliderBar, 72, u"0.25"}}},
        {u"Wind",
         {{ControlKind::TextBox, 0, u"1.00"}, {ControlKind::TextBox, 24, u"2.00"}, {ControlKind::TextBox, 48, u"3.00"}}},
        {u"Detail", {{ControlKind::StaticText, 0, u""}, {ControlKind::Image, 20, u""}}},
        // A string parameter registers as "None".
        {u"Mode", {{ControlKind::TextBox, 0, u"None"}}},
    };
    // The effect list stands at 45 and the first parameter 30 below it.
    int32_t expectedY = Y0() + 45 + 30;
    for (const Case& c : cases) {
        const std::vector<ControlFacts> rows = RowsOf(c.title);
        ASSERT_EQ(rows.size(), c.rows.size()) << std::string(c.title, c.title + std::char_traits<char16_t>::length(c.title));
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kind, c.rows[i].kind) << "row " << i;
            EXPECT_EQ(rows[i].y, expectedY + c.rows[i].dy) << "row " << i;
            // Texts and images are checked for kind and height only; the rest must also match in
            // column and value.
            if (c.rows[i].kind != ControlKind::StaticText && c.rows[i].kind != ControlKind::Image) {
                EXPECT_EQ(rows[i].x, x);
                EXPECT_EQ(rows[i].value, c.rows[i].value) << "row " << i;
            }
        }
        // The distance from each title to the next, covering the rows between. Power at 75 is
        // followed by Blend at 105, and Blend's extra slider puts Layers at 105 + 50 = 155.
        const int32_t steps[] = {30, 50, 30, 30, 126, 78, 104, 30};
        // c is a reference into the array, so the pointer difference is the index of the case.
        expectedY += steps[&c - cases];
    }
    // The slider below the text box takes the annotations' range.
    const std::vector<ControlFacts> blend = RowsOf(u"Blend");
    const auto* slider = static_cast<const CDXSliderBar*>(blend[1].control);
    EXPECT_FLOAT_EQ(slider->GetMinimum(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetMaximum(), 10.0f);
    // The colour's swatch shows its colour; the texture named "None" shows no picture.
    const std::vector<ControlFacts> tint = RowsOf(u"Tint");
    EXPECT_EQ(tint[1].x, X0() + 182);
    EXPECT_FLOAT_EQ(tint[1].control->GetColour().g, 0.5f);
    EXPECT_EQ(Variables().colourRecords.count, 1);
    // Counted from 0, the tint is the fifth parameter of the effect.
    EXPECT_EQ(Variables().colourRecords.entries[0].parameter, 4);
    const std::vector<ControlFacts> detail = RowsOf(u"Detail");
    EXPECT_EQ(detail[0].caption, u"None");
    EXPECT_EQ(static_cast<const CDXImage*>(detail[1].control)->GetImage(), nullptr);
    // No title, no rows: "fHidden" takes no place; the controls are kept by slot.
    EXPECT_TRUE(RowsOf(u"fHidden").empty());
    // The first index is the parameter and the second the control within its row, so the slider of
    // Blend is [1][1].
    EXPECT_EQ(Variables().mainParameterControls[1][1], blend[1].control);
}

TEST_F(MaterialPane, TheEffectListsNameTheLoadedEffectsAndSelectTheModelsOwn) {
    AddSharedEffect(1, u"first.fx", kPlainEffect);
    AddSharedEffect(3, u"third.fx", kPlainEffect);
    AddSharedEffect(4, u"fourth.fx", kPlainEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    GiveContainers({2, 1});
    // Element 1, material 0 carries an effect of its own and is also given shared effect 4, so its
    // list must offer "Embedded" and still select the shared one.
    model.m_materialEffects[1][0] = MakeEffect(kPlainEffect);
    info.m_materialEffectIndices[0][1] = 3;
    info.m_materialEffectIndices[1][0] = 4;
    struct Case {
        int32_t mainIndex;
        const char16_t* shown;
    };
    // Effect 1 is loaded but not listed, so choosing it shows "None", the same as index 0.
    for (const Case& c : {Case{1, u"None"}, Case{3, u"third.fx"}, Case{0, u"None"}}) {
        info.SetEffectIndex(c.mainIndex);
        Build();
        CDXListBox* main = Variables().mainEffectList;
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main, Variables().effectLists.entries[0]);
        // "None" and the two listed effects, 3 and 4.
        ASSERT_EQ(main->GetItemCount(), 3);
        // An item's data is the index in the effect table, not its place in the list: item 1
        // stands for effect 3.
        EXPECT_EQ(main->GetItemData(1), 3);
        EXPECT_EQ(main->GetItemText(main->GetSelectedIndex()), std::u16string(c.shown)) << c.mainIndex;
    }
    // Entry 1 of the table is never listed; an embedded effect comes first.
    CDXListBox* plain = Variables().materialEffectLists[0][0];
    CDXListBox* third = Variables().materialEffectLists[0][1];
    CDXListBox* embedded = Variables().materialEffectLists[1][0];
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->GetItemCount(), 4);
    EXPECT_EQ(plain->GetItemText(0), std::u16string(u"Default"));
    EXPECT_EQ(plain->GetItemText(plain->GetSelectedIndex()), std::u16string(u"Default"));
    EXPECT_EQ(third->GetItemText(third->GetSelectedIndex()), std::u16string(u"third.fx"));
    // One more than the plain material's four, for the embedded effect.
    ASSERT_EQ(embedded->GetItemCount(), 5);
    EXPECT_EQ(embedded->GetItemText(0), std::u16string(u"Embedded"));
    EXPECT_EQ(embedded->GetItemText(embedded->GetSelectedIndex()), std::u16string(u"fourth.fx"));
    // The main list and one for each of the 2 + 1 materials.
    EXPECT_EQ(Variables().effectLists.count, 4);
}

TEST_F(MaterialPane, ElementsAndMaterialsStopAtTheTablesOfTheModel) {
    AddSharedEffect(2, u"annotated.fx", kAnnotatedEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::Object, true);
    info.SetEffectIndex(2);
    info.AutoSetDefaultEditableParameters(0);
    // The first empty entry ends the main list, though a later one is bound.
    info.m_mainParameters[2]->m_elementCount = 0;
    // One container more than the model has slots for; the pane has to stop at the slots and not
    // read past the names.
    model.m_containerCount = 5;
    for (int e = 0; e < kModelContainerSlots; ++e) {
        model.m_containerNames[e] = "Mesh" + std::to_string(e);
        // Element 0 claims seven materials, one above what is shown for an element. The other
        // three have one each, hence the 6 + 3 expected below.
        model.m_containerMaterialCounts[e] = e == 0 ? 7 : 1;
    }
    Build();
    int elements = 0;
    int materials = 0;
    int groupBoxes = 0;
    for (const ControlFacts& c : Controls()) {
        if (c.caption.starts_with(u"Element ")) ++elements;
        if (c.caption.starts_with(u"Material ")) ++materials;
        if (c.kind == ControlKind::GroupBox) ++groupBoxes;
    }
    EXPECT_EQ(elements, 4);
    EXPECT_EQ(materials, 6 + 3);
    EXPECT_EQ(groupBoxes, 4);
    EXPECT_FALSE(RowsOf(u"Power").empty());
    EXPECT_TRUE(RowsOf(u"Layers").empty());
    // The first material's heading comes directly after the element's own.
    EXPECT_EQ(testsupport::ValueAfterLabel(Controls(), u"Element 0: Mesh0")->caption, u"Material 0");
}

TEST_F(MaterialPane, AnEmbeddedEffectsParametersAreTitledByTheirOwnNames) {
    AddSharedEffect(2, u"annotated.fx", kAnnotatedEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    GiveContainers({2});
    model.m_materialEffects[0][0] = MakeEffect(kPlainEffect);
    // An index of -2 selects the effect embedded in the model's material, whereas a positive index
    // names a shared effect.
    info.m_materialEffectIndices[0][0] = -2;
    info.m_materialEffectIndices[0][1] = 2;
    AddMaterialFloats(info, 0, 0, "fGloss", {0.75f});
    AddMaterialFloats(info, 0, 1, "fPower", {6.0f});
    // From the shared effect, which gives this parameter no title, so it gets no row. In an
    // embedded effect the bare name would have been used, as with fGloss.
    AddMaterialFloats(info, 0, 1, "fHidden", {1.0f});
    AddMaterialFloats(info, 0, 1, "cTint", {0.2f, 0.4f, 0.6f, 1.0f});
    Build();
    // The material's rows use no range: text boxes with two decimals, filter 2.
    const std::vector<ControlFacts> gloss = RowsOf(u"fGloss");
    ASSERT_EQ(gloss.size(), 1u);
    EXPECT_EQ(gloss[0].kind, ControlKind::TextBox);
    EXPECT_EQ(gloss[0].value, u"0.75");
    const std::vector<ControlFacts> power = RowsOf(u"Power");
    ASSERT_FALSE(power.empty());
    // The main list shows this parameter as a spin box; for a material its range and step are not
    // used.
    EXPECT_EQ(power[0].kind, ControlKind::TextBox);
    EXPECT_EQ(power[0].value, u"6.00");
    EXPECT_TRUE(RowsOf(u"fHidden").empty());
    // A material's colour stands 20 pixels further left, with a fourth channel.
    const std::vector<ControlFacts> tint = RowsOf(u"Tint");
    // Two images for the swatch, then a label and a slider for each of the four channels.
    ASSERT_EQ(tint.size(), 2u + 8u);
    EXPECT_EQ(tint[0].x, X0() + 163);
    EXPECT_EQ(tint[1].x, X0() + 162);
    EXPECT_EQ(tint.back().value, u"1");
    // The record keeps the element and material, so that a change of colour can be traced back to
    // its parameter.
    EXPECT_EQ(Variables().colourRecords.entries[0].element, 0);
    EXPECT_EQ(Variables().colourRecords.entries[0].material, 1);
}

TEST_F(MaterialPane, ManyParametersStopTheRowsAtTheTablesCapacity) {
    AddSharedEffect(2, u"annotated.fx", kAnnotatedEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    GiveContainers({6, 6, 6, 6});
    for (int e = 0; e < kMeshLevels; ++e) {
        for (int m = 0; m < kMaterialsPerLevel; ++m) {
            info.m_materialEffectIndices[e][m] = 2;
            // Every material gets five colours, and each colour takes five texts, a title and four
            // channel labels, so the text table runs out long before the materials do.
            for (int p = 0; p < 5; ++p) AddMaterialFloats(info, e, m, "cTint", {0.1f, 0.2f, 0.3f, 0.4f});
        }
    }
    Build();
    const MaterialPaneVariables& v = Variables();
    EXPECT_LE(v.texts.count, MaterialPaneVariables::kTableCapacity);
    // The rows stop close to the limit: at most five text places may remain unused, about what one
    // more colour would take.
    EXPECT_GT(v.texts.count, MaterialPaneVariables::kTableCapacity - 6);
    // Both tables must advance together, because a swatch is matched to its record by position.
    EXPECT_EQ(v.colourSwatches.count, v.colourRecords.count);
    int labels = 0;
    for (const ControlFacts& c : Controls()) {
        if (c.kind == ControlKind::StaticText) ++labels;
    }
    // No label may stand on the page without an entry in the table, even where the capacity cut
    // the rows off.
    EXPECT_EQ(labels, v.texts.count);
}

TEST_F(MaterialPane, AsDrawn) {
    AddSharedEffect(2, u"annotated.fx", kAnnotatedEffect);
    CModelInfo& info = SelectNodeWithModelInfo(LevelNodeKind::NPC, true);
    info.SetEffectIndex(2);
    info.AutoSetDefaultEditableParameters(0);
    // Added after the main parameters, so that the picture shows the model's rows and those of a
    // material together.
    GiveContainers({2});
    info.m_materialEffectIndices[0][0] = 2;
    AddMaterialFloats(info, 0, 0, "fPower", {6.0f});
    Build();
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kMaterialTab);
    CDXWindow::HideCurrentTab(Windows().PropertyTabs, false);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().MaterialPage}), "material-pane", Check()));
}

}  // namespace
