// The entity editor's windows built again: every tab page cleared and refilled once, the
// sprite and model windows' fixed rows, and the asset chooser closed.
#include <gtest/gtest.h>

#include "editor/editor_globals.h"
#include "editor/panes/collision_pane.h"
#include "editor/panes/model_pane.h"
#include "editor/panes/shader_windows_pane.h"
#include "editor/panes/sprite_pane.h"
#include "editor/choosers/popup_grid.h"
#include "engine/gui/grid_window.h"
#include "tests/editor/asset_pane_host.h"

namespace {

using zovk::test::AssetPaneHost;

// These tests call BuildShaderWindows, or select a node, and count or read the controls on each
// tab page. The last argument decides whether the other pages are filled again or left empty,
// while the sprite and model pages are built either way. ShowRotationRows has to be set before the
// build, because it changes how many rows those two pages get. The last test checks that a build
// also closes the asset chooser reached through g_pPopupGrid.
class ShaderWindows : public AssetPaneHost {
protected:
    size_t Count(const CDXWindow* page) { return testsupport::ControlsOf(page).size(); }
};

TEST_F(ShaderWindows, EveryPageIsClearedAndBuiltOnceWithTheSpriteAndModelRows) {
    LoadNodeWithInfo({});
    container.ShowRotationRows = 1;
    BuildShaderWindows(Panes(), container, true);
    const PaneWindows& w = Windows();
    const size_t physics = Count(w.PhysicsPage);
    const size_t collisions = Count(w.CollisionsPage);
    // The first build must have put something on these pages, or the equal counts after the second
    // build would hold for empty pages too.
    EXPECT_GT(physics, 0u);
    EXPECT_GT(collisions, 0u);
    EXPECT_EQ(Count(w.ModelPage), 23u);
    EXPECT_EQ(Count(w.SpritePage), 19u);
    // The counts must not grow on the second build. A page that was not cleared, or was filled
    // twice, would hold more controls than before.
    BuildShaderWindows(Panes(), container, true);
    EXPECT_EQ(Count(w.PhysicsPage), physics);
    EXPECT_EQ(Count(w.CollisionsPage), collisions);
    EXPECT_EQ(Count(w.ModelPage), 23u);
    EXPECT_NE(CollisionPaneRecord().sphereRadius, nullptr);
    EXPECT_NE(ModelPaneRecord().rotation[2], nullptr);
    ExpectMapUnchanged();
}

TEST_F(ShaderWindows, WithoutRebuildingTheOthersTheirPagesAreLeftEmptyAndTheirVariablesNull) {
    LoadNodeWithInfo({});
    // The collision page is filled beforehand so that the next build has both controls to remove
    // and variables to null. A null sphereRadius shows that no pointer to a removed control is
    // kept.
    BuildCollisionPane(Panes(), container, true);
    ASSERT_NE(CollisionPaneRecord().sphereRadius, nullptr);
    container.ShowRotationRows = 0;
    BuildShaderWindows(Panes(), container, false);
    EXPECT_EQ(Count(Windows().CollisionsPage), 0u);
    EXPECT_EQ(CollisionPaneRecord().sphereRadius, nullptr);
    // Without the rotation rows the model page has 16 controls instead of 23, so those rows
    // account for seven.
    EXPECT_EQ(Count(Windows().ModelPage), 16u);
    EXPECT_EQ(SpritePaneRecord().rotation, nullptr);
}

TEST_F(ShaderWindows, ASelectedNodesPagesShowItsModelInformationAndItsModelFileName) {
    LoadNodeWithInfo({});
    // The model information and the model must be on the node before it is selected. No build is
    // called here, so the selection alone has to fill the pages.
    NodeAt(0).modelInfo = &Info();
    GiveModel(0);
    container.SelectEntityForUID(1);
    const std::vector<testsupport::ControlFacts> physics = testsupport::ControlsOf(Windows().PhysicsPage);
    const auto mass = testsupport::ValueAfterLabel(physics, u"Mass");
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->value, u"2.00");
    const std::vector<testsupport::ControlFacts> model = testsupport::ControlsOf(Windows().ModelPage);
    const auto name = testsupport::ValueAfterLabel(model, u"Model Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->caption, u"ship.x");
    EXPECT_EQ(name->w, 300);
    ExpectMapUnchanged();
}

TEST_F(ShaderWindows, TheSpriteAndModelWindowsWithTheirRotationRowsAsDrawn) {
    LoadNodeWithInfo({});
    container.ShowRotationRows = 1;
    BuildShaderWindows(Panes(), container, false);
    struct Case {
        const char* picture;
        const char16_t* title;
        CDXWindow* page;
    };
    // Both pages belong to the same tab, so they are shown and drawn one after the other, each
    // under its own title.
    for (const Case& c : {Case{"shader-sprite-window", u"Sprite", Windows().SpritePage},
                          Case{"shader-model-window", u"Model", Windows().ModelPage}}) {
        SCOPED_TRACE(c.picture);
        ShowTab(kSpriteOrModelTab, c.title, c.page);
        EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({c.page}), c.picture, Check()));
    }
}

TEST_F(ShaderWindows, TheAssetChooserIsClosed) {
    LoadNodeWithInfo({});
    CPopupGrid popup;
    popup.grid = new CDXGrid;
    popup.grid->CreateGrid(20, 20, 200, 200, kGuiWhite, kGuiWhite, 0, false);
    ASSERT_TRUE(g_pDXGUIManager->AddGrid(popup.grid));
    // The chosen value and the content kind start away from their closed state, so the -1 and 0
    // expected below can only come from the build.
    popup.chosenValue = 11;
    popup.contentKind = CPopupGrid::kSoundCueContent;
    // The global points at a local object from here on. The assertion that can leave the test
    // early stands above this line, and the checks after it do not return, so the reset at the end
    // is reached.
    g_pPopupGrid = &popup;
    BuildShaderWindows(Panes(), container, true);
    EXPECT_EQ(popup.grid, nullptr);
    EXPECT_EQ(popup.chosenValue, -1);
    EXPECT_EQ(popup.contentKind, 0);
    // The popup is destroyed when the test returns, and the global must not keep its address for
    // the tests that follow.
    g_pPopupGrid = nullptr;
}

}  // namespace
