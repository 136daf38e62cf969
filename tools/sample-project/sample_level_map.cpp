#include "tools/sample-project/sample_level_map.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/camera_shot_writer.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/model_info_writer.h"
#include "tests/support/npc_formation_record_writer.h"
#include "tests/support/npc_generator_record_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/timer_record_writer.h"
#include "tests/support/wave_record_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_ids.h"
#include "tools/sample-project/sample_bodies.h"
#include "tools/sample-project/sample_records.h"

namespace sample {

namespace {

constexpr int32_t kLevelCount = 3;

enum NodeKind : int32_t { kSceneryNode = 1, kPlayerNode = 2, kNPCNode = 3, kGeneratorNode = 5 };
enum ElementKind : int32_t {
    kLightElement = 1,
    kCameraShotElement = 2,
    kSplineElement = 4,
    kFormationElement = 5,
    kTimerElement = 11
};
constexpr int32_t kDirectionalLight = 0;
// The models' unit sizes scaled up to about a sprite cell's.
constexpr float kCruiserScale = 18.0f;
constexpr float kDerelictScale = 16.0f;
constexpr int32_t kScrollDown = 4;
constexpr int32_t kCompletedByTimer = 2;
constexpr int32_t kCompleteLevelAction = 4;
// Each sector is held for this long, and longer the further in it lies.
constexpr float kSectorSeconds = 30.0f;
// "At end of spline": 1 goes round the path again.
constexpr int32_t kSplineEndLoop = 1;
constexpr int32_t kFirstFreeSlot = 0;
// An enemy fires once in every 1 to 2.5 seconds in the last sector, a second less often in each
// sector before it.
constexpr float kEnemyFireShortest = 1.0f, kEnemyFireLongest = 2.5f;

// The UIDs of level L's objects lie in L * 100 and up, unique within the map.
struct LevelUIDs {
    explicit LevelUIDs(int32_t level) : base(level * 100) {}
    int32_t Player() const { return base + 1; }
    int32_t SplineNPC(int32_t i) const { return base + 10 + i; }
    int32_t FormationNPC(int32_t i) const { return base + 20 + i; }
    int32_t Cruiser() const { return base + 30; }
    int32_t Derelict() const { return base + 31; }
    int32_t Spline(int32_t i) const { return base + 40 + i; }
    int32_t Formation() const { return base + 50; }
    int32_t Generator() const { return base + 60; }
    int32_t SectorTimer() const { return base + 70; }
    int32_t CameraShot() const { return base + 80; }
    int32_t Light() const { return base + 90; }
    int32_t base;
};

using testsupport::NodeStepWords;
using NodeStates = std::array<NodeStepWords, 16>;

// The first state moves by its step and fires now and then; the other states are empty.
NodeStates FirstStateOnly(NodeStepWords movement, int32_t level) {
    NodeStates states{};
    states[0] = movement;
    const float slower = static_cast<float>(kLevelCount - level);
    states[1] = FireEvery(kEnemyFireShortest + slower, kEnemyFireLongest + slower);
    return states;
}

// An enemy's gun in its first slot, fired by the first button.
testsupport::NodeWeaponSlots EnemyGunSlots() {
    testsupport::NodeWeaponSlots slots;
    slots.definitions[0] = kEnemyGunDefinition;
    return slots;
}

testsupport::NodeRecordFields PlayerNode(const LevelUIDs& uids) {
    testsupport::NodeRecordFields ship = Node(uids.Player(), u"Ship", kPlayerNode, {0, -120, 0});
    ship.spriteId = kShipSprite;
    ship.modelInfoId = kShipBody;
    ship.definition = kShipDefinition;
    ship.team = kPlayerTeam;
    ship.weaponSlots->definitions[0] = kBlasterDefinition;
    ship.shieldDefinition = kBubbleShield;
    return ship;
}

testsupport::NodeRecordFields Enemy(int32_t uid, std::u16string name, std::array<float, 3> position,
                                    NodeStepWords step, int32_t level) {
    testsupport::NodeRecordFields enemy = Node(uid, std::move(name), kNPCNode, position);
    enemy.spriteId = kEnemySprite;
    enemy.modelInfoId = kSaucerBody;
    enemy.definition = kSaucerDefinition;
    enemy.team = kEnemyTeam;
    enemy.steps = FirstStateOnly(step, level);
    enemy.weaponSlots = EnemyGunSlots();
    return enemy;
}

// The cruiser takes its model from its entity-library template, off the ship's line of fire.
testsupport::NodeRecordFields CruiserNode(const LevelUIDs& uids, int32_t level) {
    testsupport::NodeRecordFields cruiser = Node(uids.Cruiser(), u"Cruiser", kNPCNode, {180, 200, 0});
    cruiser.templateId = kCruiserTemplate;
    cruiser.scale = {kCruiserScale, kCruiserScale, kCruiserScale};
    cruiser.definition = kCruiserDefinition;
    cruiser.team = kEnemyTeam;
    cruiser.steps = FirstStateOnly(Step(kMoveDown), level);
    cruiser.weaponSlots = EnemyGunSlots();
    return cruiser;
}

// A wreck drifting behind the play field, its deck turned towards the camera.
testsupport::NodeRecordFields DerelictNode(const LevelUIDs& uids) {
    testsupport::NodeRecordFields derelict = Node(uids.Derelict(), u"Derelict", kSceneryNode, {-250, 40, 80});
    derelict.modelInfoId = kDerelictBody;
    derelict.rotation = {-0.9f, -1.2f, 0.3f};
    derelict.scale = {kDerelictScale, kDerelictScale, kDerelictScale};
    return derelict;
}

testsupport::NodeRecordFields GeneratorNode(const LevelUIDs& uids, int32_t level) {
    testsupport::NodeRecordFields hive = Node(uids.Generator(), u"Hive", kGeneratorNode, {0, 220, 0});
    hive.spriteId = kEnemySprite;
    hive.modelInfoId = kDartBody;
    hive.definition = kDartDefinition;
    hive.team = kEnemyTeam;
    hive.steps = FirstStateOnly(Step(kMoveDown), level);
    hive.weaponSlots = EnemyGunSlots();
    testsupport::GeneratorRecordFields generator;
    generator.name = u"Hive";
    generator.points = {{{-150, 220, 0}, {0, 0, 0}, 0, {0, 0, 0}},
                        {{0, 230, 0}, {0, 0, 0}, 0, {0, 0, 0}},
                        {{150, 220, 0}, {0, 0, 0}, 0, {0, 0, 0}}};
    generator.minAtOnce = 1;
    generator.maxAtOnce = 1 + level / 2;
    generator.minSpawnTime = 1.5;
    generator.maxSpawnTime = 3.0;
    // Enough to keep coming for the whole sector.
    generator.maxActive = 3 + level;
    generator.maxCanGenerate = 40;
    generator.templateUID = -1;
    generator.coordType = 0;
    generator.enabled = 1;
    hive.generatorRecord = testsupport::GeneratorRecord(kMapVersion, generator).Data();
    return hive;
}

// Two paths that sweep down across the screen from either side.
std::vector<testsupport::ElementRecordFields> Splines(const LevelUIDs& uids, int32_t level) {
    std::vector<testsupport::ElementRecordFields> elements;
    for (int32_t side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        elements.push_back(Path(uids.Spline(side), side == 0 ? u"Left Sweep" : u"Right Sweep",
                                {{x * 240, 200, 0}, {x * 80, 80, 0}, {-x * 80, 0, 0}, {-x * 240, -200, 0}}, level));
    }
    return elements;
}

// The first sector's vee is placed near the origin, where its lead starts as well. Later sectors
// place theirs low on the left, each wing at its own slot, and its lead follows a short path
// from the middle of the slots: only a lead that starts there keeps the vee where it was placed.
bool FormationPlacedInPlace(int32_t level) { return level > 1; }

std::array<std::array<float, 3>, 3> FormationSlots(int32_t level) {
    if (!FormationPlacedInPlace(level)) return {{{0, 0, 0}, {-40, 30, 0}, {40, 30, 0}}};
    return {{{-250, -70, 0}, {-300, -40, 0}, {-200, -40, 0}}};
}

std::array<float, 3> FormationWingStart(int32_t level, int32_t wing) {
    if (!FormationPlacedInPlace(level)) return {-40.0f + 40.0f * static_cast<float>(wing), 180, 0};
    return FormationSlots(level)[static_cast<size_t>(wing)];
}

// The path of an in-place vee's lead: from the middle of its slots a little to the right.
testsupport::ElementRecordFields FormationPath(const LevelUIDs& uids, int32_t level) {
    return Path(uids.Spline(2), u"Vee Drift", {{-250, -50, 0}, {-230, -50, 0}, {-210, -50, 0}, {-190, -50, 0}}, level);
}

testsupport::ElementRecordFields Formation(const LevelUIDs& uids, int32_t level) {
    testsupport::FormationRecordFields formation;
    formation.uid = uids.Formation();
    formation.name = u"Vee";
    formation.slots.clear();
    for (int32_t slot = 0; slot < 3; ++slot) {
        formation.slots.push_back({slot, 1, FormationSlots(level)[static_cast<size_t>(slot)], {0, 0, 0}});
    }
    formation.areaAction = 0;
    formation.leadMovement.formationSlot = -1;
    formation.leadMovement.stateNames = {FormationPlacedInPlace(level) ? u"Drift" : u"Descend", u"", u"", u""};
    formation.leadMovement.states = {};
    testsupport::MovementStepFields& lead = formation.leadMovement.states[0][0];
    lead.type = FormationPlacedInPlace(level) ? kFollowSpline : kMoveDown;
    lead.weighting = 1.0f;
    if (FormationPlacedInPlace(level)) {
        lead.target = uids.Spline(2);
        lead.option = kSplineEndLoop;
    }
    return Element(formation.uid, kFormationElement, level, testsupport::FormationRecord(kMapVersion, formation).Data(),
                   {0, 160, 0});
}

// The countdown that completes the level.
testsupport::ElementRecordFields SectorTimer(const LevelUIDs& uids, int32_t level) {
    testsupport::TimerRecordFields timer;
    timer.uid = uids.SectorTimer();
    timer.name = u"Sector";
    timer.time = kSectorSeconds + 10.0f * static_cast<float>(level - 1);
    timer.increment = 0;
    timer.enableTargets = timer.disableTargets = {};
    timer.action = kCompleteLevelAction;
    timer.resetMode = 0;
    timer.popUp = timer.upgrade = -1;
    timer.loop = 0;
    timer.enabled = 1;
    return Element(timer.uid, kTimerElement, level, testsupport::TimerRecord(kMapVersion, timer).Data(), {0, 0, 0});
}

// The level's sun shines from over the ship's left shoulder into the field.
testsupport::ElementRecordFields Sun(const LevelUIDs& uids, int32_t level) {
    testsupport::LightRecordFields sun;
    sun.name = u"Sun";
    sun.kind = kDirectionalLight;
    sun.levelId = level;
    sun.colour = {1, 1, 1, 1};
    sun.position = {0, 0, -400};
    sun.direction = {0.5f, -0.5f, 0.7071068f};
    sun.rotation = {0, 0, 0};
    sun.slot = 0;
    sun.cone = {0, 1, 0, 0};
    sun.flags = {1, 1, 0, 0};
    sun.lit = 1;
    sun.castsShadow = 0;
    return Element(uids.Light(), kLightElement, level, testsupport::GameLightRecord(kMapVersion, sun).Data(),
                   sun.position);
}

// The level's one shot stands still in front of the play plane and looks straight at it, far
// enough back to show the whole field.
testsupport::ElementRecordFields CameraShot(const LevelUIDs& uids, int32_t level) {
    constexpr float kViewDistance = 640.0f;
    constexpr float kFacingThePlane = 1.5707964f;
    testsupport::CameraShotFields shot;
    shot.name = u"Field";
    shot.distance = kViewDistance;
    shot.position = {0, 0, -kViewDistance};
    shot.angles = {kFacingThePlane, 0, 0};
    shot.startingShot = 1;
    return Element(uids.CameraShot(), kCameraShotElement, level,
                   testsupport::CameraShotRecord(kMapVersion, shot).Data(), shot.position);
}

testsupport::LevelRecordFields Level(int32_t level) {
    static const std::array<const char16_t*, kLevelCount> kNames{u"Outer Reach", u"Ion Drift", u"Skyfall"};
    const LevelUIDs uids(level);
    testsupport::LevelRecordFields record;
    record.id = level;
    record.name = kNames[static_cast<size_t>(level - 1)];
    record.nodes = {PlayerNode(uids)};
    testsupport::WaveRecordFields wave;
    wave.name = u"Sweepers";
    wave.waveEntityUID = -1;
    wave.upgradeId = kRapidFireUpgrade;
    wave.popUpId = -1;
    for (int32_t i = 0; i < 2; ++i) {
        record.nodes.push_back(Enemy(uids.SplineNPC(i), u"Sweeper", {i == 0 ? -240.0f : 240.0f, 200, 0},
                                     Step(kFollowSpline, uids.Spline(i), kSplineEndLoop), level));
        wave.members.push_back(uids.SplineNPC(i));
    }
    for (int32_t i = 0; i < 3; ++i) {
        record.nodes.push_back(Enemy(uids.FormationNPC(i), u"Wing", FormationWingStart(level, i),
                                     Step(kFormationStep, uids.Formation(), kFirstFreeSlot), level));
    }
    record.nodes.push_back(GeneratorNode(uids, level));
    record.nodes.push_back(CruiserNode(uids, level));
    record.nodes.push_back(DerelictNode(uids));
    record.waves = std::vector<testsupport::WaveRecordFields>{wave};
    record.oneContactPerFrame = 1;
    record.gravityOn = 0;
    // The ship and the enemies fly in the plane; a ground would push them out of it.
    record.groundPlane = 0;
    record.musicCue = kMusicCue;
    record.backgroundColour = {8 / 255.0f, 10 / 255.0f, 40 / 255.0f, 1.0f};
    record.layerSprites.fill(-1);
    record.layerSprites[0] = kBackdropSprite;
    record.spriteLayerCount = 1;
    record.spriteLayerMovement0 = kScrollDown;
    record.spriteLayerSpeed0 = 30.0f + 15.0f * level;
    // Unturned, so that the backdrop covers the screen and its scrolling copies meet edge to edge.
    record.spriteLayerRotation0 = {0.0f, 0.0f, 0.0f};
    record.completionMasks = {kCompletedByTimer, 0, 0};
    record.levelClearedTime = 3.0f;
    // Only models take the ambient light; the sun lights their sides that face it. No post-processing.
    record.ambientColour = {0.35f, 0.35f, 0.35f, 1};
    record.ambientIntensity = 1.0f;
    record.postProcessing = {0, 0, 0, 0};
    record.chainTime = 0.0f;
    record.startPage = -1;
    record.endPage = -1;
    record.videoName = u"None";
    record.postProcessNames = {u"", u"", u"", u""};
    record.teamMatrix = TeamMatrix();
    return record;
}

}  // namespace

void WriteLevelMap(const std::filesystem::path& folder) {
    constexpr float kCellRadius = kSpriteCell / 2.0f;
    testsupport::LevelMapFields map;
    map.version = kMapVersion;
    map.modelInfos = {SpriteBody(kShipBody, kCellRadius, 0, kPlayerTeam),
                      SpriteBody(kSaucerBody, kCellRadius, 0, kEnemyTeam, kRammingDamage),
                      SpriteBody(kDartBody, kCellRadius, 0, kEnemyTeam, kRammingDamage),
                      ModelBody(kDerelictBody, kDerelictModel, kHullTexture, 0.0f)};
    map.nextModelInfoId = kNextLevelModelInfo;
    map.levels.clear();
    for (int32_t level = 1; level <= kLevelCount; ++level) {
        const LevelUIDs uids(level);
        for (const testsupport::ElementRecordFields& spline : Splines(uids, level)) map.elements.push_back(spline);
        if (FormationPlacedInPlace(level)) map.elements.push_back(FormationPath(uids, level));
        map.elements.push_back(Formation(uids, level));
        map.elements.push_back(SectorTimer(uids, level));
        map.elements.push_back(CameraShot(uids, level));
        map.elements.push_back(Sun(uids, level));
        map.levels.push_back(Level(level));
    }
    // The camera looks at the play plane from in front, far enough to see the whole field.
    map.eye = {0, 0, -400};
    map.target = {0, 0, 0};
    map.selectedNode = map.selectedElement = -1;
    map.nextUID = (kLevelCount + 1) * 100;
    WriteOutputFile(folder / (std::string(kGameName) + ".zvm"), testsupport::LevelMapFile(map).Data());
}

}  // namespace sample
