// The NPC pane for the sample game's enemies: a sweeper that follows a spline and fires, and
// the cruiser, an entity-library instance; as read back and as drawn.
#include <gtest/gtest.h>

#include "editor/panes/npc_pane.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_scope.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "tests/editor/node_panes_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::NodePanes;

// The sample's last level: its first sweeper and its cruiser.
constexpr int32_t kSampleSweeper = 310;
constexpr int32_t kSampleCruiser = 330;

// Fixture that loads the sample game and its entity library. The helpers search the lists of facts
// read from the node window and the AI page.
class SampleNPCPane : public NodePanes {
protected:
    void SetUp() override {
        NodePanes::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LoadSample();
        // The library is loaded as well because the cruiser is an instance of one of its entities,
        // and the pane shows that entity's name.
        library.Load(SampleFile(u"zve"));
    }
    std::vector<ControlFacts> AIControls() { return testsupport::ControlsOf(Windows().AIPage); }
    // The controls after the section of that title.
    static std::vector<ControlFacts> Between(const std::vector<ControlFacts>& controls, std::u16string_view title) {
        // Gathers from the section's own header to the end of the list, so sections further down
        // are included. It is empty when no section has that title.
        std::vector<ControlFacts> after;
        for (const ControlFacts& control : controls) {
            const auto* scope = dynamic_cast<const CDXScope*>(control.control);
            // Once the header is in, the list is no longer empty and everything after it is kept.
            // The cast gives null for controls that are not sections.
            if (!after.empty() || (scope && scope->GetTitle() == title)) after.push_back(control);
        }
        return after;
    }
    static int Count(const std::vector<ControlFacts>& controls, std::u16string_view label) {
        int count = 0;
        // A match adds 1 and a mismatch 0. Just static texts count, so a value that reads the same
        // as the label is left out.
        for (const ControlFacts& control : controls) count += control.kind == ControlKind::StaticText && control.caption == label;
        return count;
    }
    static std::u16string ValueOf(const std::vector<ControlFacts>& controls, std::u16string_view label) {
        const std::vector<ControlFacts> row = Row(controls, label);
        // Lower case and in brackets, so a missing row cannot be taken for one that shows None.
        if (row.size() < 2) return u"(none)";
        // A static text carries its words in the caption, other controls in the value, so either
        // kind of row can be compared the same way.
        return row[1].kind == ControlKind::StaticText ? row[1].caption : row[1].value;
    }
};

TEST_F(SampleNPCPane, ASweeperShowsItsDefinitionGunSplineStepAndFireStep) {
    container.SelectEntityForUID(kSampleSweeper);
    const std::vector<ControlFacts> controls = NodeControls();
    EXPECT_EQ(ValueOf(controls, u"Name"), u"Sweeper");
    EXPECT_EQ(ValueOf(controls, u"NPC Definition"), u"Saucer");
    EXPECT_EQ(ValueOf(controls, u"Weapon Definition"), u"Pulse Gun");
    EXPECT_EQ(ValueOf(controls, u"Fire Button"), u"Fire 1");
    EXPECT_TRUE(zovk::test::Find(controls, ControlKind::Button, u"Add Weapon"));
    // -1 means that there is no such row: one gun fills one slot, and a node that is not a library
    // instance has no Entity row.
    EXPECT_EQ(RowY(controls, u"Weapon Slot 2"), -1);
    EXPECT_EQ(RowY(controls, u"Entity"), -1);
    EXPECT_EQ(RowY(controls, u"Rotation"), -1);
    EXPECT_EQ(ValueOf(controls, u"Active Area"), u"None");
    EXPECT_EQ(ValueOf(controls, u"Parent Entity"), u"None");
    EXPECT_EQ(Row(controls, u"Hidden")[1].value, u"0");
    EXPECT_EQ(Row(controls, u"Enabled").back().value, u"1");
    // The first state follows its spline and fires now and then, each step with its weighting.
    const std::vector<ControlFacts> ai = AIControls();
    std::vector<std::u16string> types;
    // The control right after each A.I. Type label holds the type's name. Stopping one short of
    // the end keeps i + 1 inside the list.
    for (size_t i = 0; i + 1 < ai.size(); ++i) {
        if (ai[i].kind == ControlKind::StaticText && ai[i].caption == u"A.I. Type") types.push_back(ai[i + 1].caption);
    }
    EXPECT_EQ(types, (std::vector<std::u16string>{u"Follow Spline", u"Fire"}));
    // Word 6 is 1, which the game's spline follower takes as wrapping round.
    EXPECT_EQ(ValueOf(ai, u"At end of spline"), u"Loop");
    EXPECT_EQ(Count(ai, u"Weighting"), 2);
    // The record follows the section that is open. Here it is the first state; opening another
    // section moves it.
    EXPECT_EQ(NPCPaneRecord().CurrentAIState, 0);
    EXPECT_EQ(NPCPaneRecord().CurrentAILogic[0].aiType, 29);
    EXPECT_EQ(TabTitles(), u"Sprite Collisions Physics Tags Actions Effects AI");
}

TEST_F(SampleNPCPane, TheCruiserIsALibraryInstanceWithItsRotationAndScale) {
    container.SelectEntityForUID(kSampleCruiser);
    const std::vector<ControlFacts> controls = NodeControls();
    EXPECT_EQ(ValueOf(controls, u"Entity"), u"Cruiser");
    EXPECT_EQ(ValueOf(controls, u"NPC Definition"), u"Cruiser");
    EXPECT_TRUE(zovk::test::Find(controls, ControlKind::Button, u"Break Instance link"));
    EXPECT_NE(RowY(controls, u"Rotation"), -1);
    EXPECT_NE(RowY(controls, u"Scale"), -1);
    // The instance keeps two of the seven tabs that the sweeper has.
    EXPECT_EQ(TabTitles(), u"Actions AI");
    // Below the strip by half its height and 5, were the window one of its pages; it is not.
    EXPECT_EQ(RowY(controls, u"Name"), Y0() + PaneRows::kFirstRow);
}

TEST_F(SampleNPCPane, OpeningTheSecondStatesSectionShowsItsOneEmptyStep) {
    container.SelectEntityForUID(kSampleSweeper);
    // The AI page has to be the one on show before its section can be found and clicked.
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kAITab);
    Windows().PropertyTabs->ShowCurrentPageOnly();
    const CDXControl* section = testsupport::GuiDriver::Find(u"AI", u"State 1");
    ASSERT_NE(section, nullptr);
    driver->Click(*section);
    // The page is rebuilt here after the click, so its controls are read afterwards and the
    // section pointer is not used again.
    g_pEditorLink->RebuildChangedPanes(container);
    EXPECT_EQ(NPCPaneRecord().CurrentAIState, 1);
    const std::vector<ControlFacts> ai = AIControls();
    // Searching from the section's header on keeps rows with the same label in the state above
    // from being found first.
    EXPECT_EQ(ValueOf(Between(ai, u"State 1"), u"State Name"), u"State 1");
    EXPECT_EQ(ValueOf(Between(ai, u"State 1"), u"A.I. Type"), u"None");
    // The type in the record is 0, in step with the None shown on the row.
    EXPECT_EQ(NPCPaneRecord().CurrentAILogic[0].aiType, 0);
}

TEST_F(SampleNPCPane, TheSweepersPaneAsDrawn) {
    // Set before the selection, since selecting fills the pane and the angles are written out
    // then.
    ShowAnglesInDegrees = true;
    container.SelectEntityForUID(kSampleSweeper);
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kAITab);
    Windows().PropertyTabs->ShowCurrentPageOnly();
    // Both windows go into one picture, so a change in either the node's rows or the AI page shows
    // up.
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().NodePaneWindow, Windows().AIPage}), "npc-pane",
                                                    Check()));
}

}  // namespace
