// The node property grid: which tabs a selected node gets by its kind, whether it has a model,
// is a clone or an entity-library instance, and what a selection leaves in the editor's state.
#include <gtest/gtest.h>

#include "editor/panes/action_pane.h"
#include "editor/panes/property_grid.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_globals.h"
#include "tests/editor/pane_host.h"

namespace {

using zovk::test::Node;
using zovk::test::PaneHost;

// These tests select nodes and check which tabs the property grid offers and what state the
// selection leaves in the container. Nodes are loaded first and then changed in place through
// GiveModel, templateId or cloneSource, because the selection that follows reads those settings.
// One test calls FillPropertyGrid directly to reach the case with nothing selected. Tab titles are
// compared as one joined string, so their order counts as well.
class PropertyGrid : public PaneHost {};

TEST_F(PropertyGrid, TheTabsFollowTheNodeKindItsModelAndWhetherItIsALibraryInstance) {
    struct Case {
        LevelNodeKind kind;
        bool model;
        bool instance;
        const char16_t* tabs;
    };
    // The order of the cases matters, since each selection follows the one before on the same
    // grid. Going from the generator with seven tabs to the library instance with "Actions AI"
    // shows that tabs are taken away, and the last case shows that a full set comes back after a
    // single tab.
    const Case cases[] = {
        {LevelNodeKind::Scenery, false, false, u"Sprite Collisions Physics Tags Actions Effects"},
        {LevelNodeKind::Player, true, false, u"Model Material Collisions Physics Tags Actions Effects"},
        {LevelNodeKind::NPC, true, false, u"Model Material Collisions Physics Tags Actions Effects AI"},
        {LevelNodeKind::Object, false, false, u"Sprite Collisions Physics Tags Actions Effects"},
        {LevelNodeKind::NPCGenerator, false, false, u"Sprite Collisions Physics Tags Actions Effects AI"},
        {LevelNodeKind::NPC, false, true, u"Actions AI"},
        {LevelNodeKind::NPCGenerator, true, true, u"Actions AI"},
        {LevelNodeKind::Object, true, true, u"Actions"},
        {LevelNodeKind::Scenery, true, false, u"Model Material Collisions Physics Tags Actions Effects"},
    };
    std::vector<testsupport::NodeRecordFields> nodes;
    // Case i becomes the node at index i with UID 10 + i, so case 3 is selected as UID 13. The
    // loops below rely on this pairing.
    for (size_t i = 0; i < std::size(cases); ++i) nodes.push_back(Node(static_cast<int32_t>(10 + i), cases[i].kind));
    Load(nodes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].model) GiveModel(i);
        if (cases[i].instance) NodeAt(i).templateId = 3;
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        container.SelectEntityForUID(static_cast<int32_t>(10 + i));
        EXPECT_EQ(TabTitles(), cases[i].tabs) << "case " << i;
        EXPECT_EQ(editor.Panes().HasModel, cases[i].model) << "case " << i;
        EXPECT_TRUE(container.IsGridFilled());
    }
    // Each tab shows its own page.
    for (const testsupport::TabFacts& tab : Tabs()) {
        // This looks at the tabs left by the last case, scenery with a model, and catches a title
        // attached to another tab's page.
        EXPECT_EQ(tab.page->GetTitle(), tab.title) << tab.tab;
    }
}

TEST_F(PropertyGrid, AClonesPaneIsBuiltAndTakesEveryTabAwayAndTheSelectionIsRecorded) {
    Load({Node(1, LevelNodeKind::NPC), Node(2, LevelNodeKind::Scenery)});
    // As a library instance, the first node gets just two tabs, which the clone then has to take
    // away.
    NodeAt(0).templateId = 3;
    NodeAt(1).cloneSource = 1;
    container.SelectEntityForUID(1);
    ASSERT_EQ(TabTitles(), u"Actions AI");
    container.SelectEntityForUID(2);
    EXPECT_EQ(TabTitles(), u"");
    EXPECT_FALSE(testsupport::ControlsOf(Windows().NodePaneWindow).empty());
    // The selected node is recorded by its index and the edited one by its UID, so the same node
    // appears as 1 here and as 2 in m_editedUID.
    EXPECT_EQ(container.GetSelectedNode(), 1);
    EXPECT_EQ(container.GetSelectedNodeKind(), static_cast<int32_t>(LevelNodeKind::Scenery));
    EXPECT_EQ(container.GetPlacementMode(), 1);
    EXPECT_EQ(container.GetPaneMode(), 3);
    EXPECT_EQ(container.m_editedUID, 2);
}

TEST_F(PropertyGrid, WithNothingSelectedTheEffectsAndAIPagesAreEmptiedAndTheGridIsNotFilled) {
    Load({Node(1, LevelNodeKind::NPC)});
    // Both pages are given a label by hand, because finding them empty afterwards would mean
    // nothing if they had been empty from the start.
    PaneRows effects(Windows().EffectsPage, u"Effects");
    ASSERT_NE(effects.Label(u"Event"), nullptr);
    PaneRows ai(Windows().AIPage, u"AI");
    ASSERT_NE(ai.Label(u"State"), nullptr);
    CDXButton* kept = PaneRows(Windows().NodePaneWindow, u"Actions").PictureButton(10, u"Delete", kDeletePicture);
    ASSERT_NE(kept, nullptr);
    // The list is filled with two real pointers, so the fill has to null the entries to pass.
    // Clearing the list would fail the comparison as well, since its size must remain two.
    ActionPaneRecord().activateDeleteButtons.assign(2, kept);
    // No node was selected after loading, which sends the fill down its path for an empty
    // selection.
    FillPropertyGrid(editor.Panes(), container);
    EXPECT_TRUE(testsupport::ControlsOf(Windows().EffectsPage).empty());
    EXPECT_TRUE(testsupport::ControlsOf(Windows().AIPage).empty());
    EXPECT_FALSE(container.IsGridFilled());
    // Forgotten, the list keeps its count for the action pane to empty.
    EXPECT_EQ(ActionPaneRecord().activateDeleteButtons,
              (std::vector<CDXButton*>{nullptr, nullptr}));
}

}  // namespace
