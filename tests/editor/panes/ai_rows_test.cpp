// The A.I. logic rows of a state's movement steps and the active-area rows: which rows each
// A.I. type shows with the words they show, where the steps, weightings and the "Add A.I.
// Type" button stand, and the active area's lists with and without the NPC-like choices.
#include <gtest/gtest.h>

#include <bit>

#include "editor/panes/ai_logic_rows.h"
#include "editor/kit/pane_rows.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/list_box.h"
#include "engine/gui/spin_box.h"
#include "tests/editor/map_host.h"

namespace {

using testsupport::ControlFacts;
using testsupport::ControlsOf;
using zovk::test::MapHost;
using zovk::test::kFormationUID;
using zovk::test::kSplineUID;
using zovk::test::kTriggerUID;
using zovk::test::Node;

// The builders take their cursor by pointer and leave it below the last row. Starting away from 0
// shows that rows stand relative to the cursor passed in; RowY takes this start off again, so the
// numbers in the tests are distances from it.
constexpr int32_t kStartY = 50;

// A step's words are all int32_t, so a float goes in by its bit pattern and not by conversion; a
// plain cast would turn 0.75 into 0.
int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

// Words 2 to 4 a vector (1.5, -2.25, 3), word 8 and 9 a pair (0.75, 1.25), weighting 0.5.
testsupport::NodeStepWords Words(int32_t type, int32_t word5 = 0, int32_t word6 = 0) {
    // Word 0 is the type and word 1 the weighting. Words 5 and 6 are left to the caller, since
    // their meaning depends on the type: for type 29 word 5 is a spline's UID and word 6 the
    // choice at its end. The fixed floats all differ, so a control that reads the wrong word shows
    // a wrong number.
    return {type, Bits(0.5f), Bits(1.5f), Bits(-2.25f), Bits(3.0f), word5, word6, 0, Bits(0.75f), Bits(1.25f)};
}

// The step as it stands in memory, for tests that change a loaded node without loading the map
// again. The type has its own field, so word i lands in parameters[i - 1]: word 5 becomes
// parameters[4].
NodeMovementStep StepOf(const testsupport::NodeStepWords& words) {
    NodeMovementStep step;
    step.aiType = words[0];
    for (size_t i = 1; i < words.size(); ++i) step.parameters[i - 1] = words[i];
    return step;
}

// LoadNPC loads the map once; a test may then overwrite a step or a state name in the live node,
// and BuildFirstState calls the row builder on it. Results are read in two ways: from the controls
// on the page, or through AIRowsPaneRecord, which points at the controls of the latest build.
class AIRows : public MapHost {
protected:
    // An NPC (UID 1, "NodeB") with these steps in its first state, and a second node "NodeC".
    void LoadNPC(const std::vector<testsupport::NodeStepWords>& firstState) {
        testsupport::NodeRecordFields npc = Node(1, LevelNodeKind::NPC);
        // The steps must exist before the loop below writes through them.
        npc.steps.emplace();
        for (size_t i = 0; i < firstState.size(); ++i) (*npc.steps)[i] = firstState[i];
        // The NPC goes first because NPC() finds it by position. The object with UID 2 is what a
        // step's entity word can name besides the NPC itself.
        LoadWithElements({npc, Node(2, LevelNodeKind::Object)});
        container.SelectEntityForUID(1);
    }

    LevelNode& NPC() { return NodeAt(0); }
    void NameState(int32_t state, std::u16string_view name) {
        char16_t* units = NPC().states.states[state].name;
        // The whole array is zeroed first, so a shorter name leaves no tail of the earlier one.
        // The copy below adds no terminator of its own.
        std::fill(units, units + kStateNameUnits, u'\0');
        name.copy(units, kStateNameUnits);
    }

    // The first state's rows built afresh into the AI page from kStartY; the cursor after them.
    int32_t BuildFirstState() {
        // Selecting the NPC already built rows on this page, and so did an earlier call; without
        // the clearing, Page() would return those too.
        Windows().AIPage->ClearControls();
        int32_t y = kStartY;
        AddAILogic(editor.Panes(), container, NPC().states.states[0].steps, &y, Windows().AIPage, 0);
        return y;
    }

    // The controls in the order they were added. Tests lean on that order: the head comes first,
    // the group box last and the add button just before it.
    std::vector<ControlFacts> Page() { return ControlsOf(Windows().AIPage); }

    int32_t RowY(const ControlFacts& facts) const { return facts.y - kStartY; }
};

// In the described text a bare word is a caption, "=" leads a control's value, "<>" encloses a
// button and "[]" a check box with its state.
TEST_F(AIRows, EachTypeShowsItsRowsWithTheWordsTheyShow) {
    // The longest type names are values cut to their 120-pixel text.
    checkCaptions = false;
    // With the option on, the Fire angles would be converted, and 1.50 and -2.25 would no longer
    // be the stored words.
    ShowAnglesInDegrees = false;
    LoadNPC({Words(1)});
    // States 1 and 3 get names for the state-changing types below, whose word 5 is a state index:
    // 1 shows "Dive", 3 shows "Flee", and 4 or -1 shows "None".
    NameState(1, u"Dive");
    NameState(3, u"Flee");
    struct Case {
        testsupport::NodeStepWords words;
        const char* name;
        const char* rows;  // after the head rows, before the "Add A.I. Type" button
    };
    // Several types appear twice to show the fallbacks. Fire's word 5 counts from zero, so 2 shows
    // "Fire 3", while 9 is past the list and shows "Fire 1". A UID of the wrong kind, such as a
    // formation's in a spline step, shows "None". Bounce gets its Direction rows only with word 6
    // at 8, "Custom".
    const Case cases[] = {
        {Words(1, 2, 1), "Fire",
         "Fire Button|=Fire 3|Frequency Min|=0.75|Frequency Max|=1.25|Min Angle|=1.50|Max Angle|=-2.25|"
         "Proximity|=3.00|Avoid Team|[Avoid Team=1]"},
        {Words(1, 9, 0), "Fire",
         "Fire Button|=Fire 1|Frequency Min|=0.75|Frequency Max|=1.25|Min Angle|=1.50|Max Angle|=-2.25|"
         "Proximity|=3.00|Avoid Team|[Avoid Team=0]"},
        {Words(2, 2), "Chase", "Entity|NodeC|Reaction (Min)|=0.75|Reaction (Max)|=1.25|Proximity|=1.50"},
        {Words(3, 77), "Evade", "Entity|None|Reaction (Min)|=0.75|Reaction (Max)|=1.25"},
        {Words(21, 1), "Turn Towards", "Entity|NodeB|Reaction (Min)|=0.75|Reaction (Max)|=1.25"},
        {Words(24, 2), "Match Z", "Entity|NodeC|Reaction (Min)|=0.75|Reaction (Max)|=1.25|Proximity|=1.50"},
        {Words(10), "Move Direction", "Direction|X|=1.50|Y|=-2.25|Z|=3.00"},
        {Words(48), "Step Direction", "Distance|X|=1.50|Y|=-2.25|Z|=3.00"},
        {Words(45), "Step X", "Distance|=0.75"},
        {Words(52), "Step Right", "Distance|=0.75"},
        {Words(15), "Rotate -Yaw", "Speed Multiplier|=0.75"},
        {Words(20), "Rotate +Roll", "Speed Multiplier|=0.75"},
        {Words(25, 0, 3), "Bounce", "Initial Direction|=Random XZ"},
        {Words(25, 0, 8), "Bounce", "Initial Direction|=Custom|Direction|X|=1.50|Y|=-2.25|Z|=3.00"},
        {Words(26, 0, 2), "Scatter", "Plane|=XZ|Distance|Min|=1.50|Max|=-2.25"},
        {Words(27, 0, 4), "Move Random", "Plane|=X|Duration|Min|=1.50|Max|=-2.25"},
        {Words(29, kSplineUID, 2), "Follow Spline", "Spline|Ridge|At end of spline|=Reverse"},
        {Words(29, kFormationUID, 1), "Follow Spline", "Spline|None|At end of spline|=Loop"},
        {Words(29, 0, -1), "Follow Spline", "Spline|None|At end of spline|=Stop"},
        {Words(30, kFormationUID, 2), "Formation", "Formation|Vee|Node|=Furthest"},
        {Words(30, kSplineUID, 3), "Formation", "Formation|None|Node|=Random"},
        {Words(33), "Swing", "Direction|X|=1.50|Y|=-2.25|Z|=3.00|Angle Range|=0.75"},
        {Words(34, 2), "Destroy at Point", "Entity|NodeC|Position|X|=1.50|Y|=-2.25|Z|=3.00"},
        {Words(35), "Destroy on Timer", "Time|=0.75"},
        {Words(36), "Destroy on Distance", "Distance|=0.75"},
        {Words(38, 1), "Change State", "State|Dive"},
        {Words(39, 4), "Change State At Point", "State|None|Position|X|=1.50|Y|=-2.25|Z|=3.00"},
        {Words(40, 0), "Change State On Timer", "State|Roam|Time|=0.75"},
        {Words(41, 3), "Change State On Distance", "State|Flee|Distance|=0.75"},
        {Words(42, -1), "Change State On Proximity", "State|None|Distance|=0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        // Only the step in memory changes; the type the map was loaded with plays no part in the
        // cases.
        NPC().states.states[0].steps[0] = StepOf(c.words);
        BuildFirstState();
        // The group box that ends the page adds nothing to this text, so the button is its last
        // entry.
        EXPECT_EQ(Described(Page()), std::string("A.I. Type|") + c.name + "|<Delete>|" + c.rows + "|<Add A.I. Type>");
    }
}

TEST_F(AIRows, TheValueControlsKeepTheirStepsAndRanges) {
    LoadNPC({Words(0)});
    struct Case {
        int32_t type;
        // The index counts the number fields alone, in row order, and skips lists and check boxes:
        // for type 1, value 2 is Min Angle and value 4 is Proximity.
        size_t value;  // among the step's value controls
        float minimum, maximum, step;
    };
    // The step can differ where the range does not: value 2 of types 10 and 48 moves by 1, value 2
    // of type 33 and value 0 of type 10 by 0.1.
    const Case cases[] = {
        {10, 2, -99999.9f, 99999.9f, 1.0f}, {48, 2, -99999.9f, 99999.9f, 1.0f}, {33, 2, -99999.9f, 99999.9f, 0.1f},
        {10, 0, -99999.9f, 99999.9f, 0.1f}, {1, 4, 0.0f, 99999.9f, 1.0f},        {1, 2, -360.0f, 360.0f, 0.1f},
        {2, 2, 0.0f, 2.0f, 0.1f},           {26, 1, 0.0f, 6.2832f, 0.1f},        {36, 0, 0.0f, 99999.9f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " value " << c.value);
        NPC().states.states[0].steps[0] = StepOf(Words(c.type));
        BuildFirstState();
        // Fetched again on each pass and only after the build, because the page was cleared and
        // the earlier spin box went with it.
        const CDXSpinBox* spin = AIRowsPaneRecord().steps[0].values[c.value];
        ASSERT_NE(spin, nullptr);
        EXPECT_FLOAT_EQ(spin->GetMinimum(), c.minimum);
        EXPECT_FLOAT_EQ(spin->GetMaximum(), c.maximum);
        EXPECT_FLOAT_EQ(spin->GetStep(), c.step);
    }
}

TEST_F(AIRows, TypesWithoutSettingsShowTheHeadOnlyAndAStoredTypeOutOfRangeShowsNone) {
    LoadNPC({Words(0)});
    // The last three types are outside the name table. Type 52 still has a name in the first test
    // and 53 has none, so 53 checks the upper edge, -3 the lower side and 1000000 a value far
    // away.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "None"}, {4, "Move -X"}, {11, "Move Forwards"}, {28, "Deviate2"}, {31, "Rotate Custom"},
        {37, "Custom"}, {44, "Change State On Received Damage"}, {53, "None"}, {-3, "None"}, {1000000, "None"},
    };
    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(type);
        // Words 5 and 6 are 1, which is the NPC's own UID and a valid choice, so a row wrongly
        // added for these types would have something to show.
        NPC().states.states[0].steps[0] = StepOf(Words(type, 1, 1));
        BuildFirstState();
        EXPECT_EQ(Described(Page()), std::string("A.I. Type|") + name + "|<Delete>|<Add A.I. Type>");
    }
}

TEST_F(AIRows, ASingleStepHasNoWeightingAndTheAddButtonStandsTwentyLower) {
    LoadNPC({Words(1)});
    const int32_t end = BuildFirstState();
    const std::vector<ControlFacts> page = Page();
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(RowY(page.front()), 5) << "the head";
    // Settings start 35 below the top and follow 24 apart. Fire has seven of them, so the last,
    // Avoid Team, stands at 35 + 6 * 24 = 179.
    EXPECT_EQ(RowY(*testsupport::ValueAfterLabel(page, u"Fire Button")), 35);
    EXPECT_EQ(RowY(*testsupport::ValueAfterLabel(page, u"Avoid Team")), 35 + 6 * 24);
    for (const ControlFacts& facts : page) EXPECT_NE(facts.kind, ControlKind::SliderBar);
    const ControlFacts& add = page[page.size() - 2];
    ASSERT_EQ(add.caption, u"Add A.I. Type");
    // 35 + 7 * 24 = 203 is where an eighth row would stand; the button is 20 below that, at 223.
    EXPECT_EQ(RowY(add), 35 + 7 * 24 + 20);
    EXPECT_EQ(add.x - Windows().AIPage->GetLeftBorderWidth(), 160);
    EXPECT_EQ(add.w, 120);
    EXPECT_EQ(add.h, 18);
    // Compared as base pointers, because the facts hold a CDXControl. It proves that the record
    // keeps this very button and not another with the same caption.
    EXPECT_EQ(static_cast<const CDXControl*>(AIRowsPaneRecord().addAITypeButton), add.control);
    // The box closes the rows 5 below the button's row.
    const ControlFacts& box = page.back();
    ASSERT_EQ(box.kind, ControlKind::GroupBox);
    EXPECT_EQ(RowY(box), 0);
    // The height equals the distance the cursor moved: 223 for the button's row, 20 for the row
    // and 5 to close, 248 in all.
    EXPECT_EQ(box.h, end - kStartY);
    EXPECT_EQ(end - kStartY, 35 + 7 * 24 + 20 + 20 + 5);
    // It stays left of where the scroll bar stands once the page scrolls.
    EXPECT_EQ(box.w, Windows().AIPage->GetClientWidth() - CDXWindow::kScrollBarWidth - 10);
}

TEST_F(AIRows, FourStepsEachGetAWeightingAndNoAddButton) {
    LoadNPC({Words(2, 2), Words(25, 0, 0), Words(29, kSplineUID, 1), Words(38, 2)});
    const int32_t end = BuildFirstState();
    const std::vector<ControlFacts> page = Page();
    std::vector<int32_t> heads;
    std::vector<int32_t> sliders;
    for (const ControlFacts& facts : page) {
        if (facts.caption == u"A.I. Type") heads.push_back(RowY(facts));
        if (facts.kind == ControlKind::SliderBar) {
            sliders.push_back(RowY(facts));
            EXPECT_EQ(facts.value, u"0.5");
            EXPECT_EQ(facts.w, 100);
            EXPECT_EQ(facts.h, 24);
        }
        EXPECT_NE(facts.caption, u"Add A.I. Type");
    }
    // A block's height depends on its type's rows, yet its end is fixed by its slider: the block
    // closes 45 below the slider and the next head stands 5 further down. So 149 gives 199, 259
    // gives 309 and 399 gives 449.
    EXPECT_EQ(heads, (std::vector<int32_t>{5, 199, 309, 449}));
    EXPECT_EQ(sliders, (std::vector<int32_t>{149, 259, 399, 509}));
    // The last slider follows the same rule: 509 + 45 = 554.
    EXPECT_EQ(end - kStartY, 554);
    const AIRowsPaneVariables& kept = AIRowsPaneRecord();
    // The record must agree with the page: with no button added, no pointer may be left in it.
    EXPECT_EQ(kept.addAITypeButton, nullptr);
    for (const AIStepControls& step : kept.steps) {
        EXPECT_NE(step.typeText, nullptr);
        EXPECT_NE(step.weightingSlider, nullptr);
    }
    // The record's steps keep the order of the state's steps, so index 1 is the Bounce step with
    // its direction list and index 3 the Change State step with its state name.
    EXPECT_NE(kept.steps[1].optionList, nullptr);
    EXPECT_NE(kept.steps[3].nameText, nullptr);
}

TEST_F(AIRows, AStateNameFillingItsUnitsIsShownWithoutReadingPastThem) {
    checkCaptions = false;
    LoadNPC({Words(38, 2)});
    // Every unit is filled, so no terminator is left and the length can only come from the array's
    // size. The step's word 5 is 2, which points at this state.
    std::fill(std::begin(NPC().states.states[2].name), std::end(NPC().states.states[2].name), u'Q');
    BuildFirstState();
    const auto state = testsupport::ValueAfterLabel(Page(), u"State");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->caption, std::u16string(kStateNameUnits, u'Q'));
}

TEST_F(AIRows, AnglesAreShownInDegreesWhenTheOptionIsOn) {
    ShowAnglesInDegrees = true;
    testsupport::NodeStepWords fire = Words(1);
    // Word 2 is Fire's Min Angle, stored in radians: 1.5708 * 180 / pi is 90.0002, shown as 90.
    fire[2] = Bits(1.5708f);
    LoadNPC({fire});
    BuildFirstState();
    EXPECT_EQ(testsupport::ValueAfterLabel(Page(), u"Min Angle")->value, u"90");
}

class ActiveAreaRows : public MapHost {
protected:
    void SetUp() override {
        MapHost::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for here before anything is loaded.
        if (HasFatalFailure() || IsSkipped()) return;
        LoadWithElements({Node(1, LevelNodeKind::NPC)});
    }

    // The rows of the area from kStartY; the cursor's move down.
    int32_t Build(const ActiveArea& area, bool npcLike) {
        Windows().AIPage->ClearControls();
        int32_t y = kStartY;
        // The area is handed over directly and never stored in the node, so a case needs no map of
        // its own.
        AddActiveArea(editor.Panes(), container, area, &y, Windows().AIPage, npcLike);
        return y - kStartY;
    }
};

TEST_F(ActiveAreaRows, TheListsShowTheAreaAndTheNPCChoicesComeWithTheFlag) {
    struct Case {
        ActiveArea area;
        bool npcLike;
        const char* rows;
        int32_t down;
    };
    // The same stored number can read differently by flag. Movement 1 is "Player Relative" and
    // action 5 "Turn 90" for NPC-like nodes; without the flag those items are missing and the
    // first item shows. Action 6 is still "Stop" there, so items are matched by their value and
    // not by their place. The cursor moves 40 for the first list and 30 for each further row: 40 +
    // 3 * 30 = 130, or 100 without the trigger row.
    const Case cases[] = {
        {{0, 1, 5, -1}, true, "Active Area|=None", 40},
        {{2, 1, 5, kTriggerUID}, true,
         "Active Area|=Trigger|Trigger Region|Gate|Area Movement|=Player Relative|Area Action|=Turn 90", 130},
        {{2, 1, 5, -1}, false, "Active Area|=Trigger|Trigger Region|None|Area Movement|=Fixed|Area Action|=No Action",
         130},
        {{2, 2, 6, 999}, false,
         "Active Area|=Trigger|Trigger Region|None|Area Movement|=Camera Relative|Area Action|=Stop", 130},
        // A stored kind that is neither none nor trigger shows the first item and the area's lists.
        {{1, 0, 3, -1}, false, "Active Area|=None|Area Movement|=Fixed|Area Action|=Bounce", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(Build(c.area, c.npcLike), c.down);
        EXPECT_EQ(Described(ControlsOf(Windows().AIPage)), c.rows);
    }
}

TEST_F(ActiveAreaRows, ListsStandAtTheValueColumnWithTheirItemCounts) {
    for (const bool npcLike : {true, false}) {
        SCOPED_TRACE(npcLike);
        Build({2, 0, 0, kTriggerUID}, npcLike);
        const AIRowsPaneVariables& kept = AIRowsPaneRecord();
        ASSERT_NE(kept.areaMovementList, nullptr);
        ASSERT_NE(kept.areaActionList, nullptr);
        ASSERT_NE(kept.triggerRegionText, nullptr);
        EXPECT_EQ(kept.activeAreaList->GetItemCount(), 2);
        EXPECT_EQ(kept.areaMovementList->GetItemCount(), npcLike ? 3 : 2);
        // The flag adds one item to the movement list and one to the action list; the list of area
        // kinds is the same for both.
        EXPECT_EQ(kept.areaActionList->GetItemCount(), npcLike ? 7 : 6);
        const ControlFacts list = testsupport::FactsOf(*kept.areaActionList);
        EXPECT_EQ(list.x - Windows().AIPage->GetLeftBorderWidth(), 160);
        // The action list is the fourth row, three rows of 30 below the first.
        EXPECT_EQ(list.y - kStartY, 90);
        EXPECT_EQ(list.w, 120);
        EXPECT_EQ(list.h, 18);
    }
    // This build follows one that kept an action list, so a null pointer here shows that the
    // record was reset and does not still point at a cleared control.
    Build({0, 0, 0, -1}, true);
    EXPECT_EQ(AIRowsPaneRecord().areaActionList, nullptr) << "no area, no action list kept";
}

TEST_F(AIRows, TheRowsAsDrawn) {
    ShowAnglesInDegrees = true;
    LoadNPC({Words(29, kSplineUID, 1), Words(26, 0, 1)});
    CDXWindow::SetTabIndex(Windows().PropertyTabs, kAITab);
    Windows().PropertyTabs->ShowCurrentPageOnly();
    // The selection built the NPC's own AI page; these rows stand alone.
    Windows().AIPage->ClearControls();
    // Below the tab strip, as the NPC pane puts them.
    int32_t y = Windows().AIPage->GetTopBorderHeight() + PaneRows::kFirstRow + PaneRows::kTabStripHeight;
    AddAILogic(editor.Panes(), container, NPC().states.states[0].steps, &y, Windows().AIPage, 0);
    // The cursor carries on from the logic rows, so the order of these two calls decides which
    // block stands on top.
    AddActiveArea(editor.Panes(), container, {2, 1, 4, kTriggerUID}, &y, Windows().AIPage, true);
    EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().AIPage}), "ai-rows", Check()));
}

}  // namespace
