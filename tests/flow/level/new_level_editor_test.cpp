/*
 * Puts a level container through its editor-side work: making numbered names, finding elements and
 * nodes by UID, choosing the rotation that a pane edits and starting over with Initialise. The
 * fixture adds elements and nodes straight to the container's current level, and the tests then
 * query the container and, where a lookup fails, its log. Elements carry a system made by the
 * system manager while nodes belong to the level map, so the two kinds of item are found by
 * separate lookups.
 */
#include "flow/level/new_level_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/level/numbered_name.h"
#include "game/kinds/input_map.h"
#include "game/systems/npc_generator.h"
#include "game/systems/system.h"
#include "tests/flow/level/level_container_fixture.h"
#include "tests/flow/editor_link/recording_editor_link.h"

namespace {

using levels::LevelContainer;

class LevelEditor : public LevelContainer {
protected:
    // An element of the kind whose system is named so, in the current level.
    SPHEREELEMENT& AddNamedSystem(int32_t kind, const char16_t* name) {
        // AddSphere returns an index and leaves the element without an object, so the system is
        // created and attached here, with its type derived from the element's kind.
        SPHEREELEMENT& element = *container.GetSphere(container.AddSphere(kind, {0, 0, 0}, {0, 0, 0}));
        element.system = systems.CreateSystem(SystemTypeOfElement(kind));
        element.system->SetName(name);
        return element;
    }
    LevelNode& AddNode(int32_t uid, const char16_t* name, int32_t kind = 4) {
        LevelNode& node = container.GetCurrentLevel()->m_nodes.emplace_back();
        node.uid = uid;
        node.kind = kind;
        // copy writes no terminator. The limit keeps the last unit free, and the name ends because
        // the rest of a fresh node's name is expected to be zero.
        std::u16string_view(name).copy(node.name, kNodeNameUnits - 1);
        return node;
    }
};

TEST_F(LevelEditor, InitialiseLeavesOneEmptyLevel) {
    ASSERT_EQ(container.GetLevelCount(), 1);
    EXPECT_EQ(std::u16string(container.GetLevelMap(0)->m_settings.name), u"Empty");
    EXPECT_EQ(container.GetElementCount(), 0);
    // The counter holds the UID that the next element takes: from here the first AddSphere gives
    // out 1 and leaves the counter at 2.
    EXPECT_EQ(container.GetUIDCounter(), 1);
    EXPECT_EQ(container.GetSelectedNode(), -1);
    EXPECT_EQ(container.GetSelectedMapElementIndex(), -1);
    EXPECT_EQ(container.ShowRotationRows, 1);
    // Both ends are tried: 1 is one past the only level and -1 lies before the first, and each
    // gives null.
    EXPECT_EQ(container.GetLevelMap(1), nullptr);
    EXPECT_EQ(container.GetLevelMap(-1), nullptr);
    EXPECT_FLOAT_EQ(camera.GetPosition()->y, 80.0f);
    EXPECT_EQ(g_pCurrentLevelObjects, &container);
}

// The level a new container plays until a map is read is safe to play: its name ends, its
// layer counts stay inside the eight layers and it names no page, cue or template.
TEST_F(LevelEditor, TheEmptyLevelIsSafeToPlay) {
    const LevelSettings& s = container.GetCurrentLevel()->m_settings;
    EXPECT_EQ(s.name[kLevelNameUnits - 1], u'\0');
    EXPECT_EQ(s.cubeMapName[0], u'\0');
    EXPECT_EQ(s.spriteLayerCount, 1);
    EXPECT_EQ(s.generatedLayerCount, 1);
    EXPECT_EQ(s.startPage, kNoLevelPage);
    EXPECT_EQ(s.musicCue, -1);
    EXPECT_EQ(s.modelBackgroundTemplate, -1);
    // Only one sprite layer is counted, so this last one is unused. It has to name no sprite all
    // the same, in case the count is raised later.
    EXPECT_EQ(s.spriteLayerSprite[7], -1);
    EXPECT_FLOAT_EQ(g_CurrentLevelRules.chainTime, 2.0f);
}

// For kind 7 the highest number is 7: the prefix matches whatever its case, "Trigger_x" carries no
// number, and "Trigger_40" sits on an element of kind 12 and does not count. That gives Trigger_8.
// Kind 12 starts at 1 because its one element lacks the Checkpoint_ prefix, and kind 11 because it
// has no elements at all.
TEST_F(LevelEditor, CreateNameTakesOnePastTheHighestNumberOfItsKind) {
    AddNamedSystem(7, u"Trigger_1");
    AddNamedSystem(7, u"trigger_7");
    AddNamedSystem(7, u"Trigger_x");
    AddNamedSystem(12, u"Trigger_40");
    struct Case {
        int32_t kind;
        const char16_t* expected;
    } cases[] = {{7, u"Trigger_8"}, {11, u"Timer_1"}, {12, u"Checkpoint_1"}, {6, u"untouched"}, {13, u"untouched"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Filled in beforehand so that a kind for which CreateName makes no name shows up as a
        // buffer left alone.
        char16_t name[kCreatedNameUnits] = u"untouched";
        container.CreateName(name, c.kind);
        EXPECT_EQ(std::u16string(name), c.expected);
    }
}

TEST_F(LevelEditor, CreateLevelNameTakesOnePastTheHighestLevelNumber) {
    // The seven units cover all of the old name "Empty", and the zeros behind it end the new one.
    // The lower-case "level 9" still counts, so the next name is number 10.
    std::u16string_view(u"level 9").copy(container.GetCurrentLevel()->m_settings.name, 63);
    char16_t name[kCreatedNameUnits] = {};
    container.CreateLevelName(name, kCreatedNameUnits);
    EXPECT_EQ(std::u16string(name), u"Level 10");
}

TEST_F(LevelEditor, NumberedNamesHoldHugeNumbersAndFitTheirBuffer) {
    // A number too large for the type stops one short of INT32_MAX, which leaves room to add one
    // for the next name without overflow.
    EXPECT_EQ(NumberAfterPrefix(u"Light_99999999999999", u"Light_"), INT32_MAX - 1);
    // Text shorter than the prefix does not match, and -1 reports that just as it does for a null
    // name.
    EXPECT_EQ(NumberAfterPrefix(u"Ligh", u"Light_"), -1);
    EXPECT_EQ(NumberAfterPrefix(nullptr, u"Light_"), -1);
    char16_t small[8] = {};
    WriteNumberedName(small, 8, u"CameraShot_", 12);
    // Eight units hold seven characters and the terminator, so the name is cut before its number
    // rather than written past the buffer.
    EXPECT_EQ(std::u16string(small), u"CameraS");
}

TEST_F(LevelEditor, ElementLookupsGiveTheFirstOfOneUID) {
    SPHEREELEMENT& first = AddNamedSystem(8, u"Spawn");
    SPHEREELEMENT& second = AddNamedSystem(9, u"Hum");
    // Forces a duplicate UID. Both lookups have to settle on the element with the lower index.
    second.uid = first.uid;
    EXPECT_EQ(container.GetSphereFromUID(first.uid), &first);
    EXPECT_EQ(container.GetSphereIndexFromUID(first.uid), 0);
    EXPECT_EQ(container.GetSphere(-1), nullptr);
    EXPECT_EQ(container.GetSphere(container.GetElementCount()), nullptr);
    EXPECT_EQ(container.GetSphereFromUID(77), nullptr);
    // Checked before the index lookup below, so that call cannot be where the message came from.
    EXPECT_TRUE(Logged("Error: Invalid Sphere UID.  UID was not found.\n"));
    EXPECT_EQ(container.GetSphereIndexFromUID(77), -1);
}

TEST_F(LevelEditor, MapItemNamesComeFromNodesThenObjects) {
    AddNode(1, u"Hero");
    SPHEREELEMENT& timer = AddNamedSystem(11, u"Clock");
    SPHEREELEMENT& bare = *container.GetSphere(container.AddSphere(6, {0, 0, 0}, {0, 0, 0}));
    // The element now shares UID 1 with the node, so the lookup has to choose: the node's name
    // wins, and the element's shows only once the nodes are cleared.
    timer.uid = 1;
    EXPECT_EQ(std::u16string(container.GetMapItemName(1)), u"Hero");
    container.GetCurrentLevel()->m_nodes.clear();
    EXPECT_EQ(std::u16string(container.GetMapItemName(1)), u"Clock");
    EXPECT_EQ(container.GetMapItemName(bare.uid), nullptr) << "an element without an object has no name";
    // From here no level is current and the elements' systems are deleted, so timer.system must
    // not be used again. The name lookup has to log and give null instead of reading the level
    // that is gone.
    container.CleanUpEditor();
    EXPECT_EQ(container.GetMapItemName(1), nullptr);
    EXPECT_TRUE(Logged("Error: GetMapItemName - No map.\n"));
    EXPECT_EQ(systems.GetCount(), 0) << "the clean-up deletes the elements' systems";
    EXPECT_EQ(g_pCurrentLevelObjects, nullptr);
}

TEST_F(LevelEditor, NodeQueriesAnswerForTheCurrentLevel) {
    // With nothing selected the entity UID reads 0, whereas the selected indexes read -1.
    EXPECT_EQ(container.GetEntityUID(), 0) << "nothing selected";
    EXPECT_EQ(container.GetSelectedMapElement(), nullptr);
    LevelNode& node = AddNode(5, u"Rock");
    EXPECT_EQ(container.GetNodeIndexFromUID(5), 0);
    EXPECT_EQ(container.FindLevelNodeKind(5), 4);
    // A missing node gives an empty optional, so it cannot be mistaken for one of the kind
    // numbers.
    EXPECT_EQ(container.FindLevelNodeKind(6), std::nullopt);
    // The address itself is compared: the query hands out the node's own field, so a write through
    // it changes the node.
    EXPECT_EQ(container.GetScaleForUID(5), &node.scale);
    EXPECT_EQ(container.GetRotationForUID(6), nullptr);
}

TEST_F(LevelEditor, InitialiseForgetsThePaneVariablesThenBuildsTheBackgroundSettingsOfTheEditorFloor) {
    zovk::test::RecordingEditorLink editor;
    g_pEditorLink = &editor;
    container.Initialise();
    // Comparing the whole list checks the order and also that the editor was asked for nothing
    // else.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"clear pane variables", "background settings"}));
    EXPECT_EQ(editor.levels, &container);
}

TEST_F(LevelEditor, AGeneratorNodeTurnsByTheSpawnPointTheGeneratorPaneShowsAboveTheFirst) {
    LevelNode& hive = AddNode(9, u"Hive", static_cast<int32_t>(LevelNodeKind::NPCGenerator));
    auto* generator = new NPCGenerator;
    hive.generator = generator;
    SpawnPoint points[3];
    // Each point's x rotation equals its index, so the value read back tells which point was
    // chosen.
    for (int32_t i = 0; i < 3; ++i) points[i].rotation = {static_cast<float>(i), 0, 0};
    generator->SetSpawnPoints(points, 3);
    LevelNode& rock = AddNode(10, u"Rock");
    zovk::test::RecordingEditorLink editor;
    EXPECT_EQ(container.GetRotationForUID(9), &hive.rotation) << "without an editor floor";
    g_pEditorLink = &editor;
    const struct {
        int32_t spawnPoint;
        const CVector3* hive;
    } cases[] = {{0, &hive.rotation}, {2, &generator->GetSecondSpawnPoint(2)}, {5, &generator->GetSecondSpawnPoint(0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spawnPoint);
        editor.spawnPoint = c.spawnPoint;
        EXPECT_EQ(container.GetRotationForUID(9), c.hive);
        EXPECT_EQ(container.GetRotationForUID(10), &rock.rotation) << "only a generator node has spawn points";
    }
    // The last case left the pane at 5, so this reads point 0 and its x of 0. Setting the pane to
    // 2 then gives 2.
    EXPECT_FLOAT_EQ(container.GetRotationForUID(9)->x, 0.0f);
    editor.spawnPoint = 2;
    EXPECT_FLOAT_EQ(container.GetRotationForUID(9)->x, 2.0f);
}

TEST_F(LevelEditor, TheMouseIsMappedWhenAnyControlReadsIt) {
    g_InputMap = InputMap{};
    EXPECT_FALSE(container.IsMouseMapped());
    // One mapped entry is enough, and it need not be the first: the query has to look through the
    // entries.
    g_InputMap.entries[20].device = static_cast<int32_t>(MappedDevice::Mouse);
    EXPECT_TRUE(container.IsMouseMapped());
    // The map is a global, so it is emptied again for whatever test runs next.
    g_InputMap = InputMap{};
}

TEST_F(LevelEditor, AddSphereTakesAUIDAndTheCurrentLevel) {
    // Changed first so that the element's level id can be seen to come from the current level at
    // the moment of adding.
    container.GetCurrentLevel()->m_levelId = 6;
    const int32_t index = container.AddSphere(9, {1, 2, 3}, {0, 0, 1});
    const SPHEREELEMENT& element = *container.GetSphere(index);
    EXPECT_EQ(element.uid, 1);
    EXPECT_EQ(element.levelId, 6);
    EXPECT_EQ(element.kind, 9);
    EXPECT_FALSE(element.HasObject());
    EXPECT_EQ(container.GetUIDCounter(), 2);
    EXPECT_EQ(container.FindMapElementKind(1), 9);
}

}  // namespace
