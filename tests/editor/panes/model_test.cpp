// The model window: its fixed rows, and the edited model's size, polygons, scale and rotation
// filled in; the sphere radius handed to the collision pane; a changed mesh shown again.
#include <gtest/gtest.h>

#include "editor/panes/collision_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/shader_window_rows.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "tests/editor/asset_pane_host.h"

namespace {

using zovk::test::AssetPaneHost;
using zovk::test::ExpectControls;
using enum ControlKind;

// Fixture for the model pane: the base host supplies the windows and the loaded node, and this
// class adds an edited model with known numbers. A test loads a node, calls Build and reads the
// controls back.
class ModelPane : public AssetPaneHost {
protected:
    void SetUp() override {
        AssetPaneHost::SetUp();
        // A fatal failure or a skip in the base SetUp ends just that function, so it is checked
        // here before the model is filled in.
        if (HasFatalFailure() || IsSkipped()) return;
        ShowAnglesInDegrees = true;
        // The Size rows show the box's extent, maximum less minimum: 1.5 - (-1.0) gives X: 2.50,
        // and the other axes give 1.00 and 0.50.
        model.m_boundingBoxMin = {-1.0f, 0.0f, 0.0f};
        model.m_boundingBoxMax = {1.5f, 1.0f, 0.5f};
        model.m_polygonCount = 1000;
        model.SetScale({2.0f, 3.0f, 4.0f});
        // Radians, shown in degrees because of the flag above: 1.5708 reads as 90 under Yaw and
        // 3.1416 as 180 under Roll.
        model.SetRotation({1.5708f, 0.0f, 3.1416f});
    }
    // The window's rows, then the pane filled from the edited model.
    void Build(bool rotationRows) {
        container.ShowRotationRows = rotationRows;
        container.EditedModel = &model;
        // The old controls and the record of them go before new rows are added, so that the record
        // ends up describing the rows now in the window.
        Windows().ModelPage->ClearControls();
        ModelPaneRecord().Forget();
        AddModelWindowRows(Windows().ModelPage, rotationRows, ModelPaneRecord());
        BuildModelPane(Panes(), container, true);
    }
};

TEST_F(ModelPane, ShowsTheModelsSizePolygonsScaleAndRotationOnTheirRows) {
    LoadNodeWithInfo({});
    Build(true);
    // Each entry is kind, text, x and y. Labels stand at x 10, values or axis letters at 120 and
    // spin boxes at 160; the axes of Scale and Rotation are 24 apart.
    ExpectControls(Windows().ModelPage,
                   {{StaticText, u"Model Name", 10, 45}, {StaticText, u"None", 120, 45},
                    {Image, u"", 120, 65},
                    {StaticText, u"Size", 10, 139},       {StaticText, u"X: 2.50", 120, 139},
                    {StaticText, u"Y: 1.00", 120, 159},    {StaticText, u"Z: 0.50", 120, 179},
                    {StaticText, u"Size of Mesh", 10, 209}, {StaticText, u"1000 Polygons", 120, 209},
                    {StaticText, u"Scale", 10, 239},      {StaticText, u"X", 120, 239}, {SpinBox, u"2.00", 160, 239},
                    {StaticText, u"Y", 120, 263},          {SpinBox, u"3.00", 160, 263},
                    {StaticText, u"Z", 120, 287},          {SpinBox, u"4.00", 160, 287},
                    {StaticText, u"Rotation", 10, 317},   {StaticText, u"Yaw", 120, 317}, {SpinBox, u"90", 160, 317},
                    {StaticText, u"Pitch", 120, 341},      {SpinBox, u"0", 160, 341},
                    {StaticText, u"Roll", 120, 365},       {SpinBox, u"180", 160, 365}});
    EXPECT_EQ(ModelPaneRecord().size[0]->GetWidth(), 150);
    ExpectMapUnchanged();
}

TEST_F(ModelPane, WithoutRotationRowsNeitherRowNorValueIsThere) {
    LoadNodeWithInfo({});
    Build(false);
    const std::vector<testsupport::ControlFacts> controls = testsupport::ControlsOf(Windows().ModelPage);
    // The full window has 23 controls. Leaving out the Rotation label and three pairs of axis
    // letter and spin box takes away seven, which gives 16.
    EXPECT_EQ(controls.size(), 16u);
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Rotation"), nullptr);
    // Without the rows the record holds null here, so code that reads the rotation boxes has to
    // allow for that.
    EXPECT_EQ(ModelPaneRecord().rotation[0], nullptr);
}

TEST_F(ModelPane, WithoutAModelTheTextsAreResetAndTheImageEmptied) {
    LoadNodeWithInfo({});
    Build(true);
    // The pane is filled a second time over the same rows, without clearing them, so the earlier
    // model's values have to be overwritten.
    container.EditedModel = nullptr;
    BuildModelPane(Panes(), container, true);
    const ModelPaneVariables& pane = ModelPaneRecord();
    // The reset text is a plain 0, not the two decimals that a real size gets.
    EXPECT_EQ(std::u16string(pane.size[0]->GetText()), u"X: 0");
    EXPECT_EQ(std::u16string(pane.size[2]->GetText()), u"Z: 0");
    EXPECT_EQ(std::u16string(pane.polygons->GetText()), u"0 Polygons");
    EXPECT_EQ(pane.image->GetImage(), nullptr);
}

TEST_F(ModelPane, TheModelInformationsSphereRadiusGoesToTheCollisionPane) {
    testsupport::ModelInfoRecord record;
    record.sphereRadius = 6.5f;
    LoadNodeWithInfo(record);
    // The collision pane is built first so that its radius box already exists when the model pane
    // is built.
    BuildCollisionPane(Panes(), container, true);
    Build(true);
    EXPECT_EQ(container.EditedSphereRadius, 6.5f);
    EXPECT_EQ(CollisionPaneRecord().sphereRadius->GetValue(), 6.5f);
}

TEST_F(ModelPane, AChangedMeshShowsTheNodesRotationAndScale) {
    LoadNodeWithInfo({});
    Build(true);
    LevelNode& node = NodeAt(0);
    // These values differ from the edited model's, whose second angle is 0 and third scale 4, so
    // 90 and 7.00 can only have come from the node.
    node.rotation = {0.0f, 1.5708f, 0.0f};
    node.scale = {5.0f, 6.0f, 7.0f};
    container.MeshChangedCallback(node.uid);
    const ModelPaneVariables& pane = ModelPaneRecord();
    EXPECT_EQ(testsupport::FactsOf(*pane.rotation[1]).value, u"90");
    EXPECT_EQ(testsupport::FactsOf(*pane.scale[2]).value, u"7.00");
    // A call with another uid must leave the scale shown as it was.
    container.MeshChangedCallback(999);
    EXPECT_EQ(testsupport::FactsOf(*pane.scale[2]).value, u"7.00");
}

TEST_F(ModelPane, Picture) {
    LoadNodeWithInfo({});
    ShowTab(kSpriteOrModelTab, u"Model", Windows().ModelPage);
    Build(true);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().ModelPage}), "model-pane", Check()));
}

}  // namespace
