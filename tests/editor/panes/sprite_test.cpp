// The sprite window: its fixed rows, the edited sprite and its model information's sprite
// settings filled in, the sprite made when the node has none, and a changed sprite shown again.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/panes/collision_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/panes/shader_window_rows.h"
#include "engine/graphics/sprite.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_skin.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "tests/editor/asset_pane_host.h"

namespace {

using zovk::test::AssetPaneHost;
using zovk::test::ExpectControls;
using enum ControlKind;

// Each test loads a node, then calls Build, which lays out the rows and fills them from the
// container. Angles are shown in degrees here, so a rotation held in radians reads as whole
// degrees in the box.
class SpritePane : public AssetPaneHost {
protected:
    void SetUp() override {
        AssetPaneHost::SetUp();
        // A failed ASSERT or a skip in the base SetUp leaves only that function, so without this
        // check the lines below would run on a host that is not ready.
        if (HasFatalFailure() || IsSkipped()) return;
        ShowAnglesInDegrees = true;
        // A picture of the skin stands for the node's sprite.
        container.EditedSpriteGroup = kGuiSkinGroup;
        container.EditedSpriteId = kDeletePicture;
    }
    // Lays the rows out afresh and then fills them. The order matters: the page is cleared and the
    // record forgotten before new rows are added, so the record never mixes controls of two
    // layouts, and the fill comes last because it needs the rows in place. The borders come from
    // the model page, the same origin the expected rows are measured from.
    void Build(bool rotationRows) {
        container.ShowRotationRows = rotationRows;
        Windows().SpritePage->ClearControls();
        SpritePaneRecord().Forget();
        AddSpriteWindowRows(Windows().SpritePage, Windows().ModelPage->GetLeftBorderWidth(),
                            Windows().ModelPage->GetTopBorderHeight(), rotationRows, SpritePaneRecord());
        BuildSpritePane(Panes(), container, true);
    }
    static testsupport::ModelInfoRecord Record(uint8_t flags) {
        testsupport::ModelInfoRecord record;
        record.spriteFlags = flags;
        // These two values show in the lists as "40 Directions" and "Rotation", the texts the
        // first test expects.
        record.visualDirections = 7;
        record.directionMethod = 2;
        record.sphereRadius = 3.0f;
        return record;
    }
};

TEST_F(SpritePane, ShowsTheSpritesSettingsOnTheirRowsAndMakesItsSprite) {
    LoadNodeWithInfo(Record(kSpriteFlipX));
    Build(true);
    ASSERT_NE(container.EditedSprite, nullptr);
    const float radius = container.EditedSprite->GetRadius();
    // The record was loaded with a radius of 3.0f. The three values must agree afterwards, which
    // shows that the made sprite's own radius replaced the loaded one in both the model
    // information and the container.
    EXPECT_GT(radius, 0.0f);
    // The sprite made for the pane gives the model information its radius.
    EXPECT_EQ(Info().m_sphereRadius, radius);
    EXPECT_EQ(container.EditedSphereRadius, radius);
    ExpectControls(Windows().SpritePage,
                   {{StaticText, u"Sprite", 10, 45},          {Image, u"", 163, 45},
                    {StaticText, u"Rotation", 10, 119},       {SpinBox, u"0", 160, 119},
                    {StaticText, u"Scale", 10, 149},          {StaticText, u"X", 80, 149},
                    {SpinBox, u"1.00", 160, 149},             {StaticText, u"Y", 80, 173},
                    {SpinBox, u"1.00", 160, 173},             {StaticText, u"Flip X", 10, 203},
                    {CheckBox, u"1", 160, 203},               {StaticText, u"Flip Y", 10, 227},
                    {CheckBox, u"0", 160, 227},               {StaticText, u"Billboard", 10, 257},
                    {CheckBox, u"0", 160, 257},               {StaticText, u"Visual Directions", 10, 287},
                    {ListBox, u"40 Directions", 160, 287},    {StaticText, u"Direction Method", 10, 311},
                    {ListBox, u"Rotation", 160, 311}});
    EXPECT_NE(SpritePaneRecord().image->GetImage(), nullptr);
    // The flags hold no billboard bit, so the rotation box stays usable.
    EXPECT_TRUE(SpritePaneRecord().rotation->IsEnabled());
    ExpectMapUnchanged();
}

TEST_F(SpritePane, ABillboardDisablesTheRotationAndWithoutRotationRowsTheScaleMovesUp) {
    LoadNodeWithInfo(Record(kSpriteBillboard | kSpriteFlipY));
    Build(true);
    EXPECT_FALSE(SpritePaneRecord().rotation->IsEnabled());
    EXPECT_EQ(testsupport::FactsOf(*SpritePaneRecord().billboard).value, u"1");
    EXPECT_EQ(testsupport::FactsOf(*SpritePaneRecord().flipY).value, u"1");
    // The second build leaves out the rotation row, so its record entry is null and Scale follows
    // the sprite label and image as the third control. It takes row 119, where Rotation stood,
    // instead of 149.
    Build(false);
    EXPECT_EQ(SpritePaneRecord().rotation, nullptr);
    const std::vector<testsupport::ControlFacts> controls = testsupport::ControlsOf(Windows().SpritePage);
    EXPECT_EQ(controls[2].caption, u"Scale");
    EXPECT_EQ(controls[2].y - Windows().ModelPage->GetTopBorderHeight(), 119);
}

TEST_F(SpritePane, WithoutASpriteIdTheImageEmptiesAndTheSpriteIsForgotten) {
    LoadNodeWithInfo(Record(0));
    Build(true);
    // The pointer is kept because the pane drops the sprite from the container without deleting
    // it. The test then has to delete it through the manager itself.
    CSprite* made = container.EditedSprite;
    ASSERT_NE(made, nullptr);
    container.EditedSpriteId = -1;
    BuildSpritePane(Panes(), container, true);
    EXPECT_EQ(container.EditedSprite, nullptr);
    EXPECT_EQ(SpritePaneRecord().image->GetImage(), nullptr);
    g_pSpriteManager->DeleteSprite(made);
}

TEST_F(SpritePane, WithoutAModelInformationTheRadiusIsTheWholeDiagonal) {
    LoadNodeWithInfo(Record(0));
    // The model information is taken away after loading, and the collision pane is built without
    // it before the sprite pane is, so the radius checked below cannot come from the record.
    container.EditedModelInfo = nullptr;
    BuildCollisionPane(Panes(), container, true);
    Build(true);
    ASSERT_NE(container.EditedSprite, nullptr);
    const float w = static_cast<float>(container.EditedSprite->GetFrameWidth());
    const float h = static_cast<float>(container.EditedSprite->GetFrameHeight());
    // The expected radius is the full frame diagonal, not half of it: a frame of 30 by 40 would
    // give 50.
    EXPECT_FLOAT_EQ(container.EditedSphereRadius, std::sqrt(w * w + h * h));
    // The settings rows stay as built without a model information.
    EXPECT_EQ(testsupport::FactsOf(*SpritePaneRecord().visualDirections).value, u"None");
}

TEST_F(SpritePane, AChangedSpriteTakesTheNodesPlaceAndThePaneShowsTheEditedSprite) {
    LoadNodeWithInfo(Record(0));
    Build(true);
    CSprite* sprite = container.EditedSprite;
    ASSERT_NE(sprite, nullptr);
    LevelNode& node = NodeAt(0);
    // 1.5708 radians is a quarter turn, which the box shows as 90.
    node.rotation = {0.0f, 0.0f, 1.5708f};
    node.scale = {2.0f, 0.5f, 1.0f};
    // No Build follows the callback, so the values read below show that the callback itself
    // refreshes the pane. It also gives the node the sprite and moves the sprite to the node's
    // position.
    container.SpriteChangedCallback(node.uid, sprite);
    EXPECT_EQ(node.sprite, sprite);
    EXPECT_EQ(sprite->GetX(), node.position.x);
    EXPECT_EQ(testsupport::FactsOf(*SpritePaneRecord().rotation).value, u"90");
    EXPECT_EQ(testsupport::FactsOf(*SpritePaneRecord().scale[1]).value, u"0.50");
    // The node now points at the sprite, so its pointer is cleared before the sprite is deleted.
    // Otherwise the node would be left with a pointer to a deleted sprite.
    node.sprite = nullptr;
    g_pSpriteManager->DeleteSprite(sprite);
}

TEST_F(SpritePane, ASpriteNodesCurrentSpriteTabKeepsItsPageShown) {
    // An NPC keeps its AI tab, so no tab removal shows the current page again afterwards.
    Load({zovk::test::Node(1, LevelNodeKind::NPC), zovk::test::Node(2, LevelNodeKind::NPC)});
    // The argument is an index, not a uid: the second node, uid 2, gets the model. Selecting uid 1
    // therefore shows the sprite page and uid 2 the model page, while the tab index stays the
    // same.
    GiveModel(1);
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kSpriteOrModelTab);
    container.SelectEntityForUID(1);
    EXPECT_TRUE(Windows().SpritePage->IsVisible());
    container.SelectEntityForUID(2);
    EXPECT_FALSE(Windows().SpritePage->IsVisible());
    EXPECT_TRUE(Windows().ModelPage->IsVisible());
}

TEST_F(SpritePane, Picture) {
    LoadNodeWithInfo(Record(kSpriteFlipX));
    ShowTab(kSpriteOrModelTab, u"Sprite", Windows().SpritePage);
    Build(true);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().SpritePage}), "sprite-pane", Check()));
    // The sprite is deleted only after the page has been drawn, since the image on the page shows
    // it.
    g_pSpriteManager->DeleteSprite(container.EditedSprite);
}

}  // namespace
