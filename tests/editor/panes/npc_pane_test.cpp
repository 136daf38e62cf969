// The NPC pane: its rows for ordinary nodes, clones, library instances and sprite nodes, its
// weapon slots, its parent and visibility rows, its AI page, and the tabs a clone leaves.
#include <gtest/gtest.h>

#include <string>

#include "editor/panes/npc_pane.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_scope.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"
#include "tests/editor/node_pane_fixture.h"

namespace {

using testsupport::ControlFacts;
using zovk::test::Between;
using zovk::test::Count;
using zovk::test::Find;
using zovk::test::NodePaneHost;

// Uids, not indices. Ranger() takes the first for itself and uses the second both as its parent
// and as the target of weapon slot 1; tests that load Ranger alone leave both links without a
// node.
constexpr int32_t kNPC = 1;
constexpr int32_t kTarget = 2;

// Selecting a node builds its pane, and the tests read the built controls back as ControlFacts
// through NodeControls(). Node data changed through NodeAt() or GiveModel() has to be in place
// before Select, because the rows are filled while the pane is built.
class NPCPane : public NodePaneHost {
protected:
    // An NPC with two weapons, an empty third slot and a weapon in slot 5 that no one sees.
    static testsupport::NodeRecordFields Ranger() {
        testsupport::NodeRecordFields npc = zovk::test::Node(kNPC, LevelNodeKind::NPC);
        npc.name = u"Ranger";
        npc.definition = levelnodes::kNPCDefinition;
        npc.team = 5;
        testsupport::NodeWeaponSlots slots;
        // Slots are indexed from 0 here but labelled from 1 in the pane: indices 0 and 1 become
        // Weapon Slot 1 and 2, the zeros at 2 and 3 are empty slots, and index 4 is the slot 5
        // weapon behind that gap.
        slots.definitions = {zovk::test::kTargetingWeapon, zovk::test::kPlainWeapon, 0, 0, zovk::test::kTargetingWeapon};
        // Zero is a real tag, not a missing one: with the tagged model it reads Gun. Index 1 in
        // fireTags below reads Nose, while fireTags[0] keeps its default and reads No Tag
        // Selected.
        slots.attachTags[0] = 0;
        slots.targets[0] = kTarget;
        slots.fireButtons[0] = 2;
        slots.fireTags[1] = 1;
        slots.enabled[1] = 0;
        npc.weaponSlots = slots;
        npc.parentUID = kTarget;
        npc.position = {1.5f, -2.0f, 30.0f};
        return npc;
    }

    // Calling this again for the uid already selected builds the pane once more, which the scroll
    // and map file tests rely on.
    void Select(int32_t uid) { container.SelectEntityForUID(uid); }

    int32_t Y0() { return Windows().NodePaneWindow->GetTopBorderHeight() + PaneRows::kFirstRow; }
    int32_t X0() { return Windows().NodePaneWindow->GetLeftBorderWidth(); }
};

// The y of each label of a run in order, as steps from the one before.
std::vector<std::pair<std::u16string, int32_t>> LabelSteps(const std::vector<ControlFacts>& controls, int32_t x0,
                                                            int32_t fromY) {
    std::vector<std::pair<std::u16string, int32_t>> steps;
    int32_t y = fromY;
    for (const ControlFacts& control : controls) {
        // Texts at or right of the axis column are left out, so that a name shown as a value, such
        // as Mothership, is not taken for a row label.
        if (control.kind != ControlKind::StaticText || control.x - x0 >= PaneRows::kAxisX) continue;
        // Skipping these leaves y untouched, so the next step spans them: the 78 from Position to
        // Active Area covers the Y and Z rows in between.
        if (control.caption == u"X" || control.caption == u"Y" || control.caption == u"Z") continue;
        steps.emplace_back(control.caption, control.y - y);
        y = control.y;
    }
    return steps;
}

TEST_F(NPCPane, AnOrdinaryNodeShowsItsRowsOnTheGridAndStopsItsWeaponsAtTheFirstEmptySlot) {
    auto target = zovk::test::Node(kTarget, LevelNodeKind::Object);
    target.name = u"Mothership";
    LoadNodes({Ranger(), target});
    // Tag names come from the model, so both nodes get the tagged one. This has to follow
    // LoadNodes, since NodeAt reaches into the loaded nodes, and precede the selection that builds
    // the pane.
    NodeAt(0).modelInfo = &tagged;
    NodeAt(1).modelInfo = &tagged;
    Select(kNPC);
    const std::vector<ControlFacts> controls = NodeControls();
    // Slot 1 holds a targeting weapon and has Attach To Tag and Target Entity; slot 2 holds a
    // plain one and goes from Weapon Definition straight to Fire From Tag. The 90 before Position
    // leaves room for the Add Weapon button and a separator.
    const std::vector<std::pair<std::u16string, int32_t>> expected = {
        {u"Name", 0},          {u"NPC Definition", 30},  {u"Team", 30},
        {u"Weapon Slot 1", 55}, {u"Fire Button", 20},   {u"Weapon Definition", 20},
        {u"Attach To Tag", 20}, {u"Target Entity", 20}, {u"Fire From Tag", 20},
        {u"Weapon Enabled", 20}, {u"Weapon Slot 2", 30}, {u"Fire Button", 20},
        {u"Weapon Definition", 20}, {u"Fire From Tag", 20}, {u"Weapon Enabled", 20},
        {u"Position", 90},     {u"Active Area", 78},   {u"Trigger Region", 30},
        {u"Area Movement", 30}, {u"Area Action", 30},  {u"Parent Entity", 60},
    };
    const auto steps = LabelSteps(Between(controls, u"Name", u"Tag"), X0(), Y0());
    // Fatal, because the loop below indexes steps up to expected.size(). Further labels after
    // Parent Entity would not fail the test.
    ASSERT_GE(steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << i;
    // The list ends at the first definition of 0, so slot 3 has no heading and the weapon stored
    // at index 4 is not reached.
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Weapon Slot 3"), 0);
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Weapon Slot 5"), 0);
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Rotation"), 0);
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Scale"), 0);

    const auto addWeapon = Find(controls, ControlKind::Button, u"Add Weapon");
    const auto slot2Enabled = Between(controls, u"Weapon Slot 2", u"Position");
    ASSERT_TRUE(addWeapon);
    EXPECT_EQ(addWeapon->x, X0() + 160);
    EXPECT_EQ(addWeapon->y, Find(slot2Enabled, ControlKind::CheckBox, u"Enabled")->y + 30);
    EXPECT_EQ(addWeapon->w, 120);
    EXPECT_EQ(addWeapon->h, 18);
    const auto separators = [&] {
        std::vector<int32_t> ys;
        for (const ControlFacts& c : controls) {
            if (c.kind == ControlKind::Separator) ys.push_back(c.y);
        }
        return ys;
    }();
    ASSERT_GE(separators.size(), 2u);
    EXPECT_EQ(separators[1], addWeapon->y + 40);

    // The values as shown.
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Name")->value, u"Ranger");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"NPC Definition")->caption, u"Drone");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Team")->value, u"Neutral");
    const auto slot1 = Between(controls, u"Weapon Slot 1", u"Weapon Slot 2");
    // Stored buttons count from 0 and shown ones from 1, so the 2 in Ranger() reads Fire 3.
    EXPECT_EQ(testsupport::ValueAfterLabel(slot1, u"Fire Button")->value, u"Fire 3");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot1, u"Weapon Definition")->caption, u"Lance");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot1, u"Attach To Tag")->caption, u"Gun");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot1, u"Target Entity")->caption, u"Mothership");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot1, u"Fire From Tag")->caption, u"No Tag Selected");
    EXPECT_EQ(Find(slot1, ControlKind::CheckBox, u"Enabled")->value, u"1");
    // Slot 1 has no delete beside its fire list; the named tag and target have theirs.
    EXPECT_EQ(Count(slot1, ControlKind::Button, u"Delete"), 2);
    EXPECT_EQ(Count(slot1, ControlKind::Button, u"Go to Definition"), 1);
    const auto slot2 = Between(controls, u"Weapon Slot 2", u"Position");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot2, u"Weapon Definition")->caption, u"Pea");
    EXPECT_EQ(testsupport::ValueAfterLabel(slot2, u"Fire From Tag")->caption, u"Nose");
    EXPECT_EQ(Find(slot2, ControlKind::CheckBox, u"Enabled")->value, u"0");
    // One delete belongs to the fire list, which slot 1 lacks, and one to the named fire tag,
    // Nose.
    EXPECT_EQ(Count(slot2, ControlKind::Button, u"Delete"), 2);

    // The transform: position only, signed decimals.
    const auto position = Between(controls, u"Position", u"Parent Entity");
    std::vector<std::u16string> shown;
    for (const ControlFacts& c : position) {
        if (c.kind == ControlKind::SpinBox) shown.push_back(c.value);
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"1.50", u"-2.00", u"30.00"}));
}

TEST_F(NPCPane, TheParentAndVisibilityRowsNameTheParentAndItsTag) {
    auto target = zovk::test::Node(kTarget, LevelNodeKind::Object);
    target.name = u"Mothership";
    auto orphan = Ranger();
    orphan.uid = 3;
    orphan.parentUID = -1;
    orphan.hidden = 1;
    orphan.enabled = 0;
    LoadNodes({Ranger(), target, orphan});
    // The Tag row names a tag of the parent's model, so Mothership at index 1 gets the model here
    // and the NPC itself needs none.
    NodeAt(1).modelInfo = &tagged;
    NodeAt(0).parentTag = 1;
    // 5 is binary 101: the first and third of Use Position, Use Rotation and Use Health are ticked
    // and the middle one is clear.
    NodeAt(0).parentFlags = 5;
    Select(kNPC);
    auto controls = Between(NodeControls(), u"Parent Entity", u"");
    // Offsets are taken from the Parent Entity label, which keeps the table independent of how
    // many weapon slots lie above it.
    const int32_t top = controls.front().y;
    struct Row {
        const char16_t* label;
        int32_t x;
        int32_t dy;
        ControlKind kind;
        const char16_t* caption;
        const char16_t* value;
    };
    // Rows that depend on the parent are indented from 10 to 40 and follow at steps of 24. Hidden
    // starts a new group 30 below Use Health, at 96 + 30 = 126.
    const Row rows[] = {
        {u"Parent Entity", 10, 0, ControlKind::StaticText, u"Mothership", u""},
        {u"Tag", 40, 24, ControlKind::StaticText, u"Nose", u""},
        {u"Use Position", 40, 48, ControlKind::CheckBox, u"Parent's Position", u"1"},
        {u"Use Rotation", 40, 72, ControlKind::CheckBox, u"Parent's Rotation", u"0"},
        {u"Use Health", 40, 96, ControlKind::CheckBox, u"Parent's Health", u"1"},
        {u"Hidden", 10, 126, ControlKind::CheckBox, u"Hidden", u"0"},
        {u"Enabled", 10, 150, ControlKind::CheckBox, u"Enabled", u"1"},
    };
    for (const Row& row : rows) {
        // Hidden and Enabled have a check box with the same caption as the label, so the kind is
        // needed to get the label.
        const auto label = Find(controls, ControlKind::StaticText, row.label);
        ASSERT_TRUE(label) << std::string(row.label, row.label + std::char_traits<char16_t>::length(row.label));
        EXPECT_EQ(label->x, X0() + row.x);
        EXPECT_EQ(label->y, top + row.dy);
        const auto value = testsupport::ValueAfterLabel(controls, row.label);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->kind, row.kind);
        EXPECT_EQ(value->caption, row.caption);
        EXPECT_EQ(value->value, row.value);
        EXPECT_EQ(value->x, X0() + 160);
    }
    EXPECT_EQ(Count(controls, ControlKind::Button, u"Delete"), 2);

    // Without a parent both texts say "None", each still with its delete button.
    Select(3);
    controls = Between(NodeControls(), u"Parent Entity", u"");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Parent Entity")->caption, u"None");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Tag")->caption, u"None");
    EXPECT_EQ(Count(controls, ControlKind::Button, u"Delete"), 2);
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Hidden")->value, u"1");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Enabled")->value, u"0");
}

TEST_F(NPCPane, EightFilledSlotsHaveNoAddButtonAndTheSeparatorFiftyBelowTheLast) {
    auto npc = Ranger();
    // This overwrites the whole array, including the gap in Ranger(), so no empty slot ends the
    // list early. The slots keep their other settings.
    npc.weaponSlots->definitions.fill(zovk::test::kPlainWeapon);
    // No tagged model is given, so fireTags[1] = 1 has no name to show and adds no delete button.
    // The Parent Entity and Tag rows still have one each, though node 2 is not loaded.
    LoadNodes({npc});
    Select(kNPC);
    const auto controls = NodeControls();
    EXPECT_FALSE(Find(controls, ControlKind::Button, u"Add Weapon"));
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Weapon Slot 8"), 1);
    // Seven deletes beside the fire lists of slots 2 to 8, none beside a tag (none named).
    EXPECT_EQ(Count(controls, ControlKind::Button, u"Delete"), 7 + 2);
    const auto last = Between(controls, u"Weapon Slot 8", u"Position");
    const int32_t enabledY = Find(last, ControlKind::CheckBox, u"Enabled")->y;
    std::vector<int32_t> separators;
    for (const ControlFacts& c : controls) {
        if (c.kind == ControlKind::Separator) separators.push_back(c.y);
    }
    ASSERT_GE(separators.size(), 2u);
    // With the Add Weapon button the distance is 30 + 40 = 70; without it the separator moves up
    // by 20.
    EXPECT_EQ(separators[1], enabledY + 50);
}

// Walks one host through five kinds of node. A cloneSource or templateId of -1 means none, and an
// instance without a model is shown as a sprite, with one rotation field and two scale fields
// instead of three and three.
TEST_F(NPCPane, CloneInstanceAndSpriteNodesChangeTheHeaderTheEntityRowAndTheTransform) {
    struct Case {
        const char* name;
        int32_t cloneSource;
        int32_t templateId;
        bool model;
        const char16_t* first;
        int rotationSpins;
        int scaleSpins;
        bool entityRow;
        const char16_t* tabs;
    };
    // A clone whose source is not loaded keeps the clone's transform rows and its empty tab list;
    // it loses the "Clone of" header, and Name comes first.
    const Case cases[] = {
        {"ordinary", -1, -1, true, u"Name", 0, 0, false, u"Model Material Collisions Physics Tags Actions Effects AI"},
        {"clone", kNPC, -1, true, u"Clone of Ranger", 3, 3, false, u""},
        {"clone of a missing node", 77, -1, true, u"Name", 3, 3, false, u""},
        {"instance", -1, zovk::test::kLibraryTemplate, true, u"Name", 3, 3, true, u"Actions AI"},
        {"sprite instance", -1, zovk::test::kLibraryTemplate, false, u"Name", 1, 2, true, u"Actions AI"},
    };
    // Ranger at index 0 is the source that the clone case names by uid 1. Case i then sits at
    // index 1 + i with uid 5 + i: the instance, i = 3, is uid 8 at index 4.
    std::vector<testsupport::NodeRecordFields> nodes{Ranger()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto node = Ranger();
        node.uid = static_cast<int32_t>(5 + i);
        node.cloneSource = cases[i].cloneSource;
        node.templateId = cases[i].templateId;
        nodes.push_back(node);
    }
    LoadNodes(nodes);
    // Carried from case to case, which makes the order of the table matter: the ordinary node has
    // to run while the bar is still shown, and the instances after the clones expect it hidden
    // although they have tabs.
    bool cloned = false;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.model) GiveModel(1 + i);
        Select(static_cast<int32_t>(5 + i));
        cloned = cloned || c.cloneSource >= 0;
        const auto controls = NodeControls();
        ASSERT_FALSE(controls.empty());
        EXPECT_EQ(controls.front().caption, c.first);
        // The name stays 30 below the first row whether the clone's header was left out or not.
        const auto name = Find(controls, ControlKind::StaticText, u"Name");
        EXPECT_EQ(name->y, Y0() + (c.cloneSource >= 0 ? 30 : 0));
        if (c.cloneSource == kNPC) {
            const GuiColour grey = controls.front().control->GetColour();
            EXPECT_FLOAT_EQ(grey.r, 0.8f);
        }
        // An ordinary node has no Rotation label, which leaves both counts at 0. Starting at
        // Rotation also keeps the three position fields out of the count.
        const auto transform = Between(controls, u"Rotation", u"Parent Entity");
        int rotation = 0, scale = 0;
        bool inScale = false;
        for (const ControlFacts& control : transform) {
            // Rotation comes before Scale, so a spin box counts as rotation until the Scale label
            // has passed and as scale from then on.
            if (control.caption == u"Scale") inScale = true;
            if (control.kind == ControlKind::SpinBox) ++(inScale ? scale : rotation);
        }
        EXPECT_EQ(rotation, c.rotationSpins);
        EXPECT_EQ(scale, c.scaleSpins);
        const auto entity = Find(controls, ControlKind::StaticText, u"Entity");
        EXPECT_EQ(entity.has_value(), c.entityRow);
        if (c.entityRow) {
            EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Entity")->caption, u"Cruiser");
            const auto goTo = Find(controls, ControlKind::Button, u"Go to Entity");
            const auto breakLink = Find(controls, ControlKind::Button, u"Break Instance link");
            ASSERT_TRUE(goTo && breakLink);
            EXPECT_EQ(goTo->x, X0() + 280);
            EXPECT_EQ(breakLink->x, X0() + 300);
            EXPECT_EQ(goTo->w, 18);
            EXPECT_EQ(entity->y, name->y + 30);
        }
        // A clone leaves no "Fire From Tag" in its slots, but keeps its room.
        EXPECT_EQ(Count(controls, ControlKind::StaticText, u"Fire From Tag"), c.cloneSource >= 0 ? 0 : 2);
        EXPECT_EQ(TabTitles(), c.tabs);
        // Nothing shows the strip again once a clone hid it.
        EXPECT_EQ(Windows().PropertyTabs->IsBarHidden(), cloned);
    }
}

TEST_F(NPCPane, TheDefinitionRowShowsNoneWithoutAButtonForDefinitionZero) {
    auto npc = Ranger();
    npc.definition = 0;
    npc.team = 0;
    LoadNodes({npc});
    Select(kNPC);
    const auto controls = NodeControls();
    const auto definition = testsupport::ValueAfterLabel(controls, u"NPC Definition");
    EXPECT_EQ(definition->caption, u"None");
    EXPECT_EQ(definition->w, 160);
    // Find gives the first match in control order, so a button on the definition row would turn up
    // here instead and fail the height check, as that row lies above Team.
    const auto goTo = Find(controls, ControlKind::Button, u"Go to Definition");
    // The first one belongs to the first weapon slot, below the team.
    ASSERT_TRUE(goTo);
    EXPECT_GT(goTo->y, testsupport::ValueAfterLabel(controls, u"Team")->y);
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Team")->value, u"Player Team");
}

TEST_F(NPCPane, TheAIPageHasASectionAStateWithOnlyTheFirstOpen) {
    LoadNodes({Ranger()});
    NodeAt(0).states = DefaultLevelNodeStates();
    Select(kNPC);
    const auto controls = testsupport::ControlsOf(Windows().AIPage);
    std::vector<std::u16string> sections;
    for (const ControlFacts& c : controls) {
        if (c.kind == ControlKind::AccordionScope) sections.push_back(static_cast<const CDXScope*>(c.control)->GetTitle());
    }
    EXPECT_EQ(sections, (std::vector<std::u16string>{u"Default", u"State 1", u"State 2", u"State 3"}));
    // Four sections but one State Name label: a closed section holds no such row.
    EXPECT_EQ(Count(controls, ControlKind::StaticText, u"State Name"), 1);
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"A.I. Type")->caption, u"None");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"State Name")->value, u"Default");
    EXPECT_EQ(NPCPaneRecord().CurrentAIState, 0);
}

TEST_F(NPCPane, OpeningAStatesSectionBuildsThePaneAgainWithThatSectionOpen) {
    LoadNodes({Ranger()});
    NodeAt(0).states = DefaultLevelNodeStates();
    Select(kNPC);
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kAITab);
    Windows().PropertyTabs->ShowCurrentPageOnly();
    CDXControl* section = testsupport::GuiDriver::Find(u"AI", u"State 1");
    ASSERT_NE(section, nullptr);
    driver->Click(*section);
    // The click merely marks the page as changed. The rebuild waits for RebuildChangedPanes, after
    // which the mark is gone.
    ASSERT_TRUE(Windows().AIPage->IsLayoutChanged());
    editor.RebuildChangedPanes(container);
    EXPECT_FALSE(Windows().AIPage->IsLayoutChanged());
    const auto controls = testsupport::ControlsOf(Windows().AIPage);
    const auto stateOne = Between(controls, u"State Name", u"");
    ASSERT_FALSE(stateOne.empty());
    EXPECT_EQ(NPCPaneRecord().CurrentAIState, 1);
    EXPECT_EQ(static_cast<const CDXTextBox*>(NPCPaneRecord().stateName)->GetText(), std::u16string(u"State 1"));
    // Nothing changed since: the pane stays as it is.
    const CDXTextBox* built = NPCPaneRecord().stateName;
    // With no page marked as changed this call leaves the pane alone, which shows in the record
    // still holding the same text box.
    editor.RebuildChangedPanes(container);
    EXPECT_EQ(NPCPaneRecord().stateName, built);
    // The node pane itself was built again too, and holds one set of rows.
    EXPECT_EQ(Count(NodeControls(), ControlKind::StaticText, u"Name"), 1);
}

TEST_F(NPCPane, StoredValuesOutOfRangeShowTheFirstItemNoneAndBoundedNames) {
    auto npc = Ranger();
    npc.templateId = 9;  // no template of the library has it
    // Neither -1 nor the -3 below is an index into its list; both rows fall back to the first
    // item, Player Team and Fire 1.
    npc.team = -1;
    npc.weaponSlots->fireButtons[0] = -3;
    LoadNodes({npc});
    // A state's name that fills its field without a terminator.
    std::fill_n(NodeAt(0).states.states[0].name, kStateNameUnits, u'w');
    Select(kNPC);
    const auto controls = NodeControls();
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Entity")->caption, u"None");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Team")->value, u"Player Team");
    EXPECT_EQ(testsupport::ValueAfterLabel(controls, u"Fire Button")->value, u"Fire 1");
    // The text stops after kStateNameUnits units, the size of the field, although no zero ends it
    // there.
    EXPECT_EQ(NPCPaneRecord().stateName->GetText(), std::u16string(kStateNameUnits, u'w'));
}

TEST_F(NPCPane, BuildingThePaneAgainKeepsTheScrollPosition) {
    auto npc = Ranger();
    // Eight targeting slots, with two rows more than a plain weapon has, make the pane long enough
    // to get a scroll bar.
    npc.weaponSlots->definitions.fill(zovk::test::kTargetingWeapon);
    LoadNodes({npc});
    Select(kNPC);
    CDXWindow* window = Windows().NodePaneWindow;
    ASSERT_NE(window->GetScrollBar(), nullptr);
    window->SetScrollPosition(120);
    // Confirms that 120 lies within the scroll range; a position cut down here would make the last
    // check meaningless.
    ASSERT_EQ(window->GetScrollPosition(), 120);
    Select(kNPC);
    EXPECT_EQ(window->GetScrollPosition(), 120);
}

TEST_F(NPCPane, BuildingThePaneLeavesTheLevelMapFileAsItWas) {
    LoadNodes({Ranger()});
    // Taken before the first build. The two selections that follow cover a first build and a build
    // over existing rows.
    const std::string before = folder.Read("game.zvm");
    Select(kNPC);
    Select(kNPC);
    EXPECT_EQ(folder.Read("game.zvm"), before);
}

}  // namespace
