/*
 * Writes level map files of many versions with the support writers, loads them through the
 * container and checks what arrives. ElementsOfEveryKind and TwoLevelMap build the input, and the
 * Expect functions hold the matching results, with the version from which each field is stored and
 * the default that stands in before it. The later tests feed missing, foreign, damaged and cut
 * files, and check which part of the map is kept, what is logged and that the read ends. The
 * global level objects and rules, which a load also sets, are checked along the way.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_shot.h"
#include "engine/render/render_globals.h"
#include "platform/os/text.h"
#include "tests/flow/level/level_container_fixture.h"
#include "tests/support/camera_shot_writer.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/spline_record_writer.h"
#include "tests/support/system_record_writer.h"
#include "tests/support/timer_record_writer.h"
#include "tests/support/trigger_record_writer.h"

namespace {

using namespace testsupport;
using levels::LevelContainer;
using levels::ProbeRecord;

constexpr const char* kDamaged = "Unexpected end of Level Map file.";

// One element of every kind, each with a record its reader takes at that version.
std::vector<ElementRecordFields> ElementsOfEveryKind(int32_t version) {
    // Old maps store as many disable targets as enable targets.
    TriggerRecordFields trigger;
    trigger.disableTargets = {6};
    TimerRecordFields timer;
    timer.enableTargets = {5};
    // Picks the object record for an element kind. Kinds 3 and 5 use the probe format, because the
    // fixture replaces their classes; kind 6 falls to the default and has no record.
    const auto kindRecord = [&](int32_t kind) -> std::vector<uint8_t> {
        switch (kind) {
            case 1:
                // The game light's own fields follow the engine's record.
                return GameLightRecord(version, {}, {12, 1, 3}).Data();
            case 2: {
                BinaryWriter shot = CameraShotRecord(version, u"Intro");
                // From version 31 a game camera shot has three more integers after the engine's
                // record. The first is the UID it follows, which ExpectElements looks for as 5;
                // older shots keep -1.
                if (version >= 31) shot.Int32(5).Int32(-1).Int32(0);
                return shot.Data();
            }
            case 3:
                return ProbeRecord({31, 32});
            case 4:
                return SplineRecord().Data();
            case 5:
                return ProbeRecord({51});
            case 7:
                return TriggerRecord(version, trigger).Data();
            case 8:
                return PositionRecord(81, u"Spawn", {1, 2, 3}).Data();
            case 9:
                return SoundRecord(u"Hum", {4, 5, 6}, 3).Data();
            case 10:
                return ParticleSystemRecord(version, u"Smoke", 2).Data();
            case 11:
                return TimerRecord(version, timer).Data();
            case 12:
                return CheckpointRecord(version).Data();
            default:
                return {};
        }
    };
    std::vector<ElementRecordFields> elements;
    for (int32_t kind = 1; kind <= 12; ++kind) {
        ElementRecordFields element;
        element.uid = 100 + kind;
        element.kind = kind;
        // Odd kinds go to level 2 and even kinds to level 1: kind 7 gives 7 % 2 + 1 = 2.
        element.levelId = kind % 2 + 1;
        element.record = kindRecord(kind);
        element.position = {static_cast<float>(kind), 0, 0};
        elements.push_back(element);
    }
    return elements;
}

LevelMapFields TwoLevelMap(int32_t version) {
    LevelMapFields map;
    map.version = version;
    map.elements = ElementsOfEveryKind(version);
    NodeRecordFields mirrored;
    // A negative scale is how the file stores mirroring; the reader should turn -2 into flipX = 1
    // and a scale of 2.
    mirrored.scale = {-2, 3, 4};
    mirrored.cloneSource = 7;
    NodeRecordFields generator;
    generator.uid = 11;
    generator.kind = 5;
    generator.name = u"Hive";
    // Of the three values the probe keeps the last, 63, which shows that the whole record was
    // read.
    generator.generatorRecord = ProbeRecord({61, 62, 63});
    NodeRecordFields player;
    player.uid = 12;
    player.kind = 2;
    player.firstStepType = 1;
    LevelRecordFields first;
    first.nodes = {mirrored, generator, player};
    // Both levels carry the same nodes, so ExpectNodes serves for either, and a first level read
    // to the wrong length would spoil the second.
    LevelRecordFields second = first;
    second.id = 2;
    second.name = u"Depths";
    map.levels = {first, second};
    return map;
}

// Each version test gives the stored value from the version that has the field, and the node's
// default before it. At version 38, for instance, the clone source is still -1; at 39 it is the
// stored 7.
void ExpectNodes(const CLevelMap& level, int32_t version) {
    ASSERT_EQ(level.m_nodes.size(), 3u);
    EXPECT_EQ(level.m_nodeCount, 3);
    const LevelNode& mirrored = level.m_nodes[0];
    EXPECT_EQ(mirrored.uid, 10);
    EXPECT_EQ(std::u16string(mirrored.name), u"Ship");
    EXPECT_EQ(mirrored.levelId, level.m_levelId);
    EXPECT_EQ(mirrored.team, 2);
    EXPECT_EQ(mirrored.weaponDefinitions[0], 7);
    EXPECT_EQ(mirrored.flipX, 1);
    EXPECT_EQ(mirrored.flipY, 0);
    EXPECT_FLOAT_EQ(mirrored.scale.x, 2.0f);
    EXPECT_EQ(mirrored.cloneSource, version >= 39 ? 7 : -1);
    EXPECT_EQ(mirrored.hidden, version >= 33 ? 1 : 0);
    EXPECT_EQ(mirrored.inputController, version >= 36 ? 3 : 1);
    EXPECT_EQ(mirrored.shieldDefinition, version >= 47 ? 8 : -1);
    EXPECT_EQ(mirrored.parentUID, version >= 20 ? 44 : -1);
    EXPECT_EQ(mirrored.movementSpline, version >= 29 ? 45 : -1);
    EXPECT_EQ(mirrored.weaponEnabled[7], version >= 25 ? 0 : 1);
    EXPECT_EQ(mirrored.activeArea.triggerUID, -1);
    EXPECT_EQ(mirrored.activeArea.action, 3);
    EXPECT_EQ(mirrored.eventActions[1].selfUpgrade, version >= 26 ? 101 : -1);

    const LevelNode& generator = level.m_nodes[1];
    ASSERT_NE(generator.generator, nullptr);
    EXPECT_EQ(static_cast<const levels::ProbeRecordSystem*>(generator.generator)->last, 63);
    EXPECT_EQ(std::u16string(generator.name), u"Hive");

    const LevelNode& player = level.m_nodes[2];
    EXPECT_EQ(player.hidden, 0) << "an enabled player is never hidden";
    // Up to version 33 the reader itself sets this parameter of the player's first step to 1; from
    // 34 it stays 0.
    EXPECT_EQ(player.states.states[0].steps[0].parameters[5], version <= 33 ? 1 : 0);
}

void ExpectSettings(const CLevelMap& level, int32_t version) {
    const LevelSettings& s = level.m_settings;
    EXPECT_EQ(std::u16string(s.name), level.m_levelId == 1 ? u"Caverns" : u"Depths");
    EXPECT_EQ(s.musicCue, 12);
    EXPECT_EQ(s.oneContactPerFrame, 1);
    EXPECT_FLOAT_EQ(s.chainTime, version >= 28 ? 4.5f : 2.0f);
    EXPECT_FLOAT_EQ(s.levelClearedTime, version >= 18 ? 4.0f : 3.0f);
    EXPECT_FLOAT_EQ(s.bloomBlur, version >= 19 ? 2.0f : 1.5f);
    EXPECT_EQ(s.scanLinesOn, version >= 38 ? 1 : 0);
    EXPECT_EQ(s.startPage, version >= 40 ? 5 : kNoLevelPage);
    EXPECT_EQ(s.spriteLayerCount, version >= 41 ? 3 : 1);
    EXPECT_EQ(s.generatedLayerCount, version >= 42 ? 2 : 1);
    EXPECT_EQ(std::u16string(s.videoName), version >= 29 ? u"intro.ogv" : u"");
    EXPECT_EQ(s.spriteLayerMovement[0], version >= 29 ? 2 : 0);
    // Versions 29 to 41 store the movement of the first sprite layer alone, so the second keeps 0
    // there; from 42 it is read as well.
    EXPECT_EQ(s.spriteLayerMovement[1], version >= 42 ? 1 : 0);
    EXPECT_FLOAT_EQ(s.generatedLayerDensity[3], version >= 43 ? 9.0f : 5.0f);
    EXPECT_EQ(level.m_settingH, version >= 40 ? 5 : 0);
    EXPECT_EQ(s.postProcessEffect[1], -1) << "\"None\" names no effect";
    EXPECT_FLOAT_EQ(s.postProcessParameters[1][2], 6.0f);
}

void ExpectWavesAndMatrix(const CLevelMap& level, int32_t version) {
    // Before version 24 the file holds no waves and they keep their numbered default names. From
    // 24 the names are read, so the last wave's empty stored name replaces "Wave 24".
    EXPECT_EQ(std::u16string(level.m_waves[0].name), version >= 24 ? u"Swarm" : u"Wave 1");
    EXPECT_EQ(std::u16string(level.m_waves[23].name), version >= 24 ? u"" : u"Wave 24");
    EXPECT_EQ(level.m_waves[0].memberCount, version >= 24 ? 2 : 0);
    EXPECT_EQ(level.m_waves[5].popUpId, version >= 32 ? 505 : -1);
    // Older maps fill just the first 144 entries of the matrix, newer ones all 729. The last
    // stored entry shows the file's 7, while in an old map entry 144 keeps the default 1 and entry
    // 728 the default 0.
    const size_t stored = version < 49 ? 144 : 27 * 27;
    EXPECT_EQ(level.m_teamMatrix[stored - 1], 7);
    if (stored < level.m_teamMatrix.size()) {
        EXPECT_EQ(level.m_teamMatrix[stored], 1);
        EXPECT_EQ(level.m_teamMatrix[26 * 27 + 26], 0);
    }
}

void ExpectElements(const CNewLevelEditor& container, int32_t version) {
    ASSERT_EQ(container.GetElementCount(), 12);
    // GetSphere is not const; the cast only lets this check read the elements through a const
    // container.
    auto& editable = const_cast<CNewLevelEditor&>(container);
    for (int32_t kind = 1; kind <= 12; ++kind) {
        SCOPED_TRACE(kind);
        const SPHEREELEMENT& element = *editable.GetSphere(kind - 1);
        EXPECT_EQ(element.uid, 100 + kind);
        EXPECT_EQ(element.kind, kind);
        EXPECT_EQ(element.levelId, kind % 2 + 1);
        EXPECT_FLOAT_EQ(element.position.x, static_cast<float>(kind));
        EXPECT_FLOAT_EQ(element.scale.z, 3.0f);
        // Without the game's light manager a light element has no light; a line carries no object.
        EXPECT_EQ(element.HasObject(), kind != 1 && kind != 6);
    }
    // The game camera's shot belongs to the element's level and reads what it follows.
    const auto* shot = dynamic_cast<const GameCameraShot*>(editable.GetSphere(1)->cameraShot);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(std::u16string(shot->m_name), u"Intro");
    EXPECT_EQ(shot->m_ownerId, 1);
    EXPECT_EQ(shot->followedUid, version >= 31 ? 5 : -1);
    // Index 6 is kind 7, whose element is on level 2; the system made for it must take over that
    // level.
    EXPECT_EQ(editable.GetSphere(6)->system->GetLevelId(), 2);
    EXPECT_EQ(std::u16string(editable.GetSphere(9)->ObjectName()), u"Smoke");
}

class LevelMapReading : public LevelContainer {};

TEST_F(LevelMapReading, EveryVersionReadsItsLevelsNodesAndElements) {
    // Many of the versions come in pairs around a change of format, such as 15 and 16, 23 and 24,
    // 41 and 42 or 48 and 49. The same container loads them one after another, so leftovers of an
    // earlier map would show too.
    for (int32_t version : {12, 15, 16, 20, 23, 24, 28, 30, 32, 33, 36, 38, 39, 41, 42, 45, 48, 49, 50}) {
        SCOPED_TRACE(version);
        // The log gathers text over the whole test, so it is emptied to keep one version's message
        // from failing the next.
        log.clear();
        Load(LevelMapFile(TwoLevelMap(version)));
        EXPECT_FALSE(Logged(kDamaged)) << log;
        ASSERT_EQ(container.GetLevelCount(), 2);
        EXPECT_EQ(container.GetCurrentLevelIndex(), 1);
        EXPECT_TRUE(container.HasSeveralLevels());
        EXPECT_EQ(container.GetUIDCounter(), 90);
        EXPECT_EQ(container.GetSelectedNode(), -1);
        for (int32_t k = 0; k < 2; ++k) {
            const CLevelMap& level = *container.GetLevelMap(k);
            EXPECT_EQ(level.m_levelId, k + 1);
            ExpectNodes(level, version);
            ExpectSettings(level, version);
            ExpectWavesAndMatrix(level, version);
        }
        ExpectElements(container, version);
        // The generators, of the kind 3 element and of the nodes, are not in this count. It stays
        // at 8 on each pass, so the previous map's systems have gone.
        EXPECT_EQ(systems.GetCount(), 8) << "the systems of kinds 4, 5 and 7 to 12";
    }
}

TEST_F(LevelMapReading, TheLastLevelIsCurrentAndGivesTheRules) {
    LevelMapFields map = TwoLevelMap(50);
    // These values differ from the first level's, so rules taken from the wrong level would show.
    map.levels[1].chainTime = 9.0f;
    map.levels[1].teamMatrixFill = 0;
    Load(LevelMapFile(map));
    EXPECT_EQ(g_pCurrentLevelObjects, &container);
    EXPECT_FLOAT_EQ(g_CurrentLevelRules.chainTime, 9.0f);
    EXPECT_TRUE(g_CurrentLevelRules.screenSpaceCollision);
    EXPECT_EQ(g_CurrentLevelRules.teamMatrix[1 * 27 + 2], 0);
    EXPECT_EQ(container.FindLevelNodeKind(11), 5);
    // UID 101 is kind 1 and so on level 2, the current one; UID 102 is kind 2 on level 1 and is
    // not found.
    EXPECT_EQ(container.FindMapElementKind(101), 1) << "an element of the current level";
    EXPECT_EQ(container.FindMapElementKind(102), std::nullopt) << "an element of another level";
}

// The layer drawing walks as many of the eight layer slots as a level's count says.
TEST_F(LevelMapReading, LayerCountsStayInsideTheEightLayers) {
    for (const auto& [stored, kept] : {std::pair{200, 8}, std::pair{-3, 0}, std::pair{8, 8}}) {
        SCOPED_TRACE(stored);
        LevelMapFields map;
        map.levels[0].spriteLayerCount = stored;
        Load(LevelMapFile(map));
        EXPECT_EQ(container.GetCurrentLevel()->m_settings.spriteLayerCount, kept);
    }
}

TEST_F(LevelMapReading, TheEditorCameraLooksFromTheStoredEye) {
    LevelMapFields map;
    map.eye = {0, 0, -10};
    map.target = {10, 0, -10};
    Load(LevelMapFile(map));
    EXPECT_FLOAT_EQ(camera.GetPosition()->z, -10.0f);
}

TEST_F(LevelMapReading, OneLevelClearsTheSeveralLevelsFlag) {
    // The larger map is loaded first, so that the flag, the second level and the twelve elements
    // have something to be cleared from.
    Load(LevelMapFile(TwoLevelMap(50)));
    ASSERT_TRUE(container.HasSeveralLevels());
    Load(LevelMapFile(LevelMapFields{}));
    EXPECT_FALSE(container.HasSeveralLevels());
    EXPECT_EQ(container.GetLevelCount(), 1);
    EXPECT_EQ(container.GetElementCount(), 0);
}

TEST_F(LevelMapReading, AMissingFileGivesTheDefaultMapWithoutAMessage) {
    container.LoadMap(folder.Wide() + u"/absent.zvm");
    ASSERT_EQ(container.GetLevelCount(), 1);
    const CLevelMap& level = *container.GetLevelMap(0);
    EXPECT_EQ(std::u16string(level.m_settings.name), u"Level 1");
    EXPECT_EQ(level.m_levelId, 1);
    ASSERT_EQ(container.GetElementCount(), 1);
    EXPECT_EQ(container.GetSphere(0)->uid, 2);
    EXPECT_EQ(container.GetSphere(0)->kind, 1);
    EXPECT_EQ(container.GetUIDCounter(), 4);
    // A missing file is an ordinary case here, so the log must stay empty, unlike after a damaged
    // map.
    EXPECT_EQ(log, "");
    EXPECT_FLOAT_EQ(BackgroundColour[0], 5.0f / 17.0f);
}

TEST_F(LevelMapReading, AWrongMagicLeavesTheContainerAsItWas) {
    // A good map is loaded first. The magic must be checked before the old content is dropped, or
    // the two levels and twelve elements would be gone after the refusal.
    Load(LevelMapFile(TwoLevelMap(50)));
    BinaryWriter wrong;
    wrong.Header("ZelvoraMop000.001", 50).Int32(0);
    Load(wrong);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"is not a valid Quillmoor file"), std::u16string::npos);
    EXPECT_EQ(container.GetLevelCount(), 2);
    EXPECT_EQ(container.GetElementCount(), 12);
}

TEST_F(LevelMapReading, AMapWithoutItsTrailerKeepsWhatWasRead) {
    LevelMapFields map = TwoLevelMap(50);
    // All the content is there and just the closing part is missing, so the message appears
    // although both levels were read.
    map.trailer = false;
    Load(LevelMapFile(map));
    EXPECT_TRUE(Logged(std::string("Error: ") + kDamaged + " (" + os::Utf16ToUtf8(folder.Wide() + u"/game.zvm") + ")\n"))
        << log;
    EXPECT_EQ(container.GetLevelCount(), 2);
    // A complete load ends with no selection, -1, as the version test shows; here the read stops
    // before that and the file's 3 remains.
    EXPECT_EQ(container.GetSelectedNode(), 3) << "the selection read stays";
    EXPECT_EQ(g_pCurrentLevelObjects, &container);
}

// Each damage stops the read where the rest could no longer be followed, with the message,
// and keeps what was read before it.
TEST_F(LevelMapReading, DamageThatCannotBeFollowedEndsTheRead) {
    struct Case {
        const char* what;
        void (*damage)(LevelMapFields&);
        // The level being read when the damage is met counts as kept: damage in levels[0] leaves 1
        // and in levels[1] leaves 2. With a false level count both real levels are read and a
        // third is begun at the end of the file, which gives 3.
        int32_t levelsKept;
    } cases[] = {
        {"event actions past the table", [](LevelMapFields& m) { m.levels[1].nodes[0].eventActionCount = 62; }, 2},
        {"a negative event-action count", [](LevelMapFields& m) { m.levels[0].nodes[2].eventActionCount = -1; }, 1},
        {"a wave of 25 members", [](LevelMapFields& m) { m.levels[0].firstWaveMemberCount = 25; }, 1},
        {"a post-process name of 300", [](LevelMapFields& m) { m.levels[1].firstPostProcessLength = 300; }, 2},
        {"a negative post-process name", [](LevelMapFields& m) { m.levels[0].firstPostProcessLength = -4; }, 1},
        {"a level count past the file", [](LevelMapFields& m) { m.levelCount = 1000000; }, 3},
        {"a node count past the file", [](LevelMapFields& m) { m.levels[1].nodeCount = 1 << 30; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The map is built anew for each case, so one damage does not carry over into the next.
        LevelMapFields map = TwoLevelMap(50);
        c.damage(map);
        Load(LevelMapFile(map));
        EXPECT_TRUE(Logged(std::string(kDamaged) + " (" + os::Utf16ToUtf8(folder.Wide() + u"/game.zvm") + ")\n")) << log;
        EXPECT_EQ(container.GetLevelCount(), c.levelsKept);
        // The read ends before the file's selection is reached, so no node is selected.
        EXPECT_EQ(container.GetSelectedNode(), -1);
    }
}

// A record reader's own message names the map it was read from.
TEST_F(LevelMapReading, ARecordsMessageNamesTheMapFile) {
    LevelMapFields map = TwoLevelMap(50);
    map.levels[0].firstWaveMemberCount = 25;
    Load(LevelMapFile(map));
    EXPECT_TRUE(Logged("Error: Loading Wave with 25 members, more than a wave holds. (" +
                       os::Utf16ToUtf8(folder.Wide() + u"/game.zvm") + ")\n"))
        << log;
}

TEST_F(LevelMapReading, AGeneratorWithoutItsClassEndsTheRead) {
    CSystemManager noGenerators{levels::KindsWithProbes(false)};
    g_pSystemManager = &noGenerators;
    Load(LevelMapFile(TwoLevelMap(50)));
    EXPECT_TRUE(Logged(kDamaged));
    // Elements are read in order of kind, and kind 3 is the first that needs the generator class.
    // Its element is already counted when the read stops, and the levels, which come after the
    // elements, are never reached.
    EXPECT_EQ(container.GetElementCount(), 3) << "the light, the shot and the generator's element";
    EXPECT_EQ(container.GetLevelCount(), 0);
    // The container must let go of its objects while this local manager is alive and still the
    // global one. The fixture's manager is put back for TearDown.
    container.CleanUpEditor();
    g_pSystemManager = &systems;
}

// The element the file ends in is kept as far as it was read, and the level count that the
// file no longer gives is 1.
TEST_F(LevelMapReading, AMapThatEndsInsideItsOnlyElementKeepsItAndMakesOneLevel) {
    LevelMapFields map;
    // Index 10 is kind 11, the timer, with UID 111.
    map.elements = {ElementsOfEveryKind(50)[10]};
    const std::vector<uint8_t> whole = LevelMapFile(map).Data();
    // The header, an empty model-information block, the element count, then 20 of the
    // element's bytes: its UID, kind and level and the start of its timer.
    constexpr size_t kElementStart = 21 + 8 + 4;
    // The element starts at byte 33 and the file ends at byte 53, past the UID and kind checked
    // below but inside the timer.
    BinaryWriter cut;
    cut.Bytes(std::span(whole.data(), kElementStart + 20));
    Load(cut);
    EXPECT_TRUE(Logged(kDamaged)) << log;
    ASSERT_EQ(container.GetElementCount(), 1);
    EXPECT_EQ(container.GetSphere(0)->uid, 111);
    EXPECT_EQ(container.GetSphere(0)->kind, 11);
    EXPECT_EQ(container.GetLevelCount(), 1);
}

TEST_F(LevelMapReading, ACutFileNeverReadsPastItsEnd) {
    const std::vector<uint8_t> whole = LevelMapFile(TwoLevelMap(50)).Data();
    // The step of 97 is odd, so the cuts fall at shifting offsets within the four-byte values: 97,
    // 194 and 291 leave 1, 2 and 3 bytes over. The full length is never used, so each file really
    // is cut.
    for (size_t length = 0; length < whole.size(); length += 97) {
        SCOPED_TRACE(length);
        log.clear();
        BinaryWriter cut;
        cut.Bytes(std::span(whole.data(), length));
        Load(cut);
        // The header takes 21 bytes. A shorter file, here the empty one, does not get as far as
        // being a damaged map, so it just has to load without harm.
        if (length >= 21) {
            EXPECT_TRUE(Logged(kDamaged));
        }
    }
}

}  // namespace
