// The action pane of the selected node: the rows of the current event's action with the
// upgrade, pop-up and object names, where each row stands, the "Upgrade (Other)" row of the
// events with another entity, and the delete buttons kept for the listed objects.
#include <gtest/gtest.h>

#include "editor/panes/action_pane.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/static_text.h"
#include "engine/model_info/model_info.h"
#include "flow/hud/hud.h"
#include "platform/os/text_cut.h"
#include "tests/editor/map_host.h"

namespace {

using testsupport::ControlFacts;
using testsupport::ControlsOf;
using zovk::test::kSplineUID;
using zovk::test::kTriggerUID;
using zovk::test::MapHost;
using zovk::test::Node;

// The upgrades' UIDs are unlike their places in the definitions, where Boost comes first and
// Armour second, so a lookup by index would not find the right name.
constexpr int32_t kBoost = 9;
constexpr int32_t kArmour = 12;
constexpr int32_t kAlarmPopUp = 40;

// Puts one NPC node, UID 1, under the pane, with a HUD pop-up, two upgrades and model information
// for its names and lists to come from. Tests fill in the node's event actions, build the pane and
// read back its controls.
class ActionPane : public MapHost {
protected:
    void SetUp() override {
        MapHost::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the level is loaded.
        if (HasFatalFailure() || IsSkipped()) return;
        // The pop-up sits in slot 3 but has UID 40, so its name is found only by searching for the
        // UID.
        hud.GetPopUp(3).uid = kAlarmPopUp;
        os::CopyCutUtf16(hud.GetPopUp(3).name, kHudPopUpNameUnits, u"Alarm");
        g_pHUD = &hud;
        testsupport::DefinitionsFileFields file = levelnodes::Definitions();
        file.upgrades.push_back(testsupport::UpgradeRecord({kBoost, u"Boost"}));
        file.upgrades.push_back(testsupport::UpgradeRecord({kArmour, u"Armour"}));
        LoadWithElements({Node(1, LevelNodeKind::NPC), Node(2, LevelNodeKind::Object)}, file);
        // Needed for the activate and deactivate lists: without model information the node lists
        // no objects.
        NodeAt(0).modelInfo = &modelInfoOfNode;
    }

    void TearDown() override {
        // The HUD is a member of this fixture, so its global is cleared before the rest is taken
        // down.
        g_pHUD = nullptr;
        MapHost::TearDown();
    }

    // The result is dereferenced unchecked, so this takes only events the node has an action for.
    // Events out of range go through Build alone.
    EventAction& Action(int32_t event) { return *NodeAt(0).GetEventAction(event); }

    // The first node selected, its pane built for the event.
    std::vector<ControlFacts> Build(int32_t event) {
        container.SelectEntityForUID(1);
        return BuildSelected(event);
    }
    // Builds for whatever is selected at the moment, which lets a test build the pane with nothing
    // selected.
    std::vector<ControlFacts> BuildSelected(int32_t event) {
        container.CurrentEvent = event;
        BuildActionPane(editor.Panes(), container, true);
        return ControlsOf(Windows().ActionsPage);
    }

    // Each row's caption and its place below the first row.
    std::vector<std::pair<std::string, int32_t>> Rows(const std::vector<ControlFacts>& controls) {
        // Places are measured from the first control, so the list must not be empty.
        const int32_t first = controls.front().y;
        std::vector<std::pair<std::string, int32_t>> rows;
        for (const ControlFacts& facts : controls) {
            // The row captions and the listed objects' names stand in the left 160 pixels. The
            // values, such as an upgrade's name, stand further right and are left out.
            if (facts.kind == ControlKind::StaticText && facts.x - Windows().ActionsPage->GetLeftBorderWidth() < 160) {
                rows.emplace_back(Narrow(facts.caption), facts.y - first);
            }
        }
        return rows;
    }

    CHUD hud;
    CModelInfo modelInfoOfNode{7};
};

// The objects sit in slots 0, 5 and 6, and the pane lists them in slot order without leaving rows
// for the empty slots between them.
TEST_F(ActionPane, TheEventsActionIsShownWithItsNames) {
    EventAction& destroyed = Action(0);
    destroyed.selfUpgrade = kArmour;
    destroyed.otherUpgrade = 77;
    destroyed.hudPopUp = kAlarmPopUp;
    destroyed.actionType = 5;
    destroyed.switchOn[0] = 2;
    destroyed.switchOn[5] = kTriggerUID;
    destroyed.switchOn[6] = 999;
    destroyed.switchOff[7] = kSplineUID;
    EXPECT_EQ(Described(Build(0)),
              "Event|Destroyed|Upgrade (Self)|Armour|<Delete>|Upgrade (Other)|Boost|<Delete>|Trigger Pop-Up|Alarm|"
              "<Delete>|Action|=Destroy Self|Activate|<+>|NodeC|<Delete>|Gate|<Delete>|None|<Delete>|"
              "Deactivate|<+>|Ridge|<Delete>")
        << "an unknown upgrade shows the definitions' first, an unknown object \"None\"";
    const ActionPaneVariables& kept = ActionPaneRecord();
    // Three buttons for three filled slots: the unknown object 999 gets a row and a button as
    // well, so that it can be removed.
    EXPECT_EQ(kept.activateDeleteButtons.size(), 3u);
    EXPECT_EQ(kept.deactivateDeleteButtons.size(), 1u);
    ASSERT_NE(kept.eventText, nullptr);
    EXPECT_EQ(kept.eventText->GetWidth(), 100);
    ASSERT_NE(kept.upgradeOtherText, nullptr);
    EXPECT_EQ(kept.upgradeOtherText->GetWidth(), 120);
}

TEST_F(ActionPane, RowsStandOnTheGridAndOnlyEventsWithAnotherEntityHaveItsUpgrade) {
    // These four events have the "Upgrade (Other)" row; event 1, built after them, does not.
    for (const int32_t event : {0, 5, 27, 28}) {
        Action(event).switchOn[1] = 2;
        // The same object in two slots is listed twice, once for each slot.
        Action(event).switchOn[4] = 2;
        // Rows are 30 apart and listed objects 24: Activate at 150 puts its objects at 174 and
        // 198, and Deactivate follows at 198 + 30 = 228.
        EXPECT_EQ(Rows(Build(event)), (std::vector<std::pair<std::string, int32_t>>{{"Event", 0},
                                                                                     {"Upgrade (Self)", 30},
                                                                                     {"Upgrade (Other)", 60},
                                                                                     {"Trigger Pop-Up", 90},
                                                                                     {"Action", 120},
                                                                                     {"Activate", 150},
                                                                                     {"NodeC", 174},
                                                                                     {"NodeC", 198},
                                                                                     {"Deactivate", 228}}))
            << event;
    }
    // Without the "Upgrade (Other)" row the rows below it move up by 30, so no gap is left:
    // Trigger Pop-Up goes from 90 to 60.
    EXPECT_EQ(Rows(Build(1)), (std::vector<std::pair<std::string, int32_t>>{{"Event", 0},
                                                                            {"Upgrade (Self)", 30},
                                                                            {"Trigger Pop-Up", 60},
                                                                            {"Action", 90},
                                                                            {"Activate", 120},
                                                                            {"Deactivate", 150}}));
    // The build for event 28 had just set both, so null here shows that a build without the row
    // also clears what the last one kept.
    EXPECT_EQ(ActionPaneRecord().upgradeOtherText, nullptr);
    EXPECT_EQ(ActionPaneRecord().upgradeOtherDelete, nullptr);
    // The page sits on the tab strip: the first row lies below it.
    const std::vector<ControlFacts> page = ControlsOf(Windows().ActionsPage);
    EXPECT_EQ(page.front().y, Windows().ActionsPage->GetTopBorderHeight() + PaneRows::kFirstRow + PaneRows::kTabStripHeight);
    for (const ControlFacts& facts : page) {
        // The delete buttons stand in one column, those of the listed objects as well as those of
        // the upgrades and the pop-up.
        if (facts.kind == ControlKind::Button && facts.caption == u"Delete") {
            EXPECT_EQ(facts.x - Windows().ActionsPage->GetLeftBorderWidth(), 280);
        }
    }
}

TEST_F(ActionPane, WithoutARecordOrANodeTheTextsSayNoneAndTheListsAreEmpty) {
    // The node has an upgrade but is not selected, so the pane must not show it. Event 0 still
    // brings the "Upgrade (Other)" row, as that depends on the event and not on the node.
    Action(0).selfUpgrade = kBoost;
    EXPECT_EQ(Described(BuildSelected(0)),
              "Event|None|Upgrade (Self)|None|<Delete>|Upgrade (Other)|None|<Delete>|Trigger Pop-Up|None|<Delete>|"
              "Action|=None|Activate|<+>|Deactivate|<+>")
        << "nothing selected";
    const char* const empty =
        "Event|None|Upgrade (Self)|None|<Delete>|Trigger Pop-Up|None|<Delete>|Action|=None|Activate|<+>|"
        "Deactivate|<+>";
    for (const int32_t event : {-1, 61, 1000}) {
        // Event 0 is given an object so that a pane falling back to it for an event out of range
        // would list "NodeC" and fail.
        Action(0).switchOn[0] = 2;
        EXPECT_EQ(Described(Build(event)), empty) << event;
    }
    // A pop-up the HUD does not hold.
    Action(1).hudPopUp = 41;
    // An upgrade of -1 reads "None", unlike an unknown UID such as 77, which shows the first
    // upgrade of the definitions.
    Action(1).selfUpgrade = -1;
    Action(1).actionType = 9;
    EXPECT_EQ(Described(Build(1)),
              "Event|Thrust|Upgrade (Self)|None|<Delete>|Trigger Pop-Up|None|<Delete>|Action|=Exit App|Activate|<+>|"
              "Deactivate|<+>");
    // A node without its model information lists no objects.
    NodeAt(0).modelInfo = nullptr;
    Action(1).switchOn[0] = 2;
    Action(1).switchOff[0] = 2;
    EXPECT_EQ(Described(Build(1)).find("NodeC"), std::string::npos);
}

TEST_F(ActionPane, ARebuildKeepsOnlyItsOwnDeleteButtons) {
    Action(27).switchOn[0] = 2;
    Action(27).switchOn[2] = kTriggerUID;
    Action(27).switchOff[3] = 2;
    Build(27);
    editor.ClearPaneVariables();
    // A reference to the one record, so the checks after the second build read that build's values
    // through it.
    const ActionPaneVariables& kept = ActionPaneRecord();
    EXPECT_EQ(kept.activateDeleteButtons, (std::vector<CDXButton*>{nullptr, nullptr}))
        << "forgotten, with their count kept";
    EXPECT_EQ(kept.eventText, nullptr);
    const std::vector<ControlFacts> page = Build(27);
    std::vector<const CDXControl*> deleteButtons;
    for (const ControlFacts& facts : page) {
        // Takes only the delete buttons below the Activate row's add button, which leaves out
        // those of the upgrades and the pop-up.
        if (facts.caption == u"Delete" && facts.y > kept.activateAddButton->GetY()) deleteButtons.push_back(facts.control);
    }
    ASSERT_EQ(deleteButtons.size(), 3u);
    // Two and not four: the rebuild replaces the forgotten entries instead of adding to them.
    ASSERT_EQ(kept.activateDeleteButtons.size(), 2u);
    ASSERT_EQ(kept.deactivateDeleteButtons.size(), 1u);
    // The page's buttons come in the order of their rows, so the first two belong to Activate and
    // the third to Deactivate.
    EXPECT_EQ(static_cast<const CDXControl*>(kept.activateDeleteButtons[0]), deleteButtons[0]);
    EXPECT_EQ(static_cast<const CDXControl*>(kept.activateDeleteButtons[1]), deleteButtons[1]);
    EXPECT_EQ(static_cast<const CDXControl*>(kept.deactivateDeleteButtons[0]), deleteButtons[2]);
}

TEST_F(ActionPane, ThePaneAsDrawn) {
    EventAction& collision = Action(27);
    collision.selfUpgrade = kBoost;
    collision.hudPopUp = kAlarmPopUp;
    collision.actionType = 2;
    collision.switchOn[0] = kTriggerUID;
    collision.switchOff[0] = 2;
    Build(27);
    // The page is brought to the front of the tab strip first, so that it is the one shown when
    // the picture is taken.
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kActionsTab);
    Windows().PropertyTabs->ShowCurrentPageOnly();
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().ActionsPage}), "action-pane", Check()));
}

}  // namespace
