/*
 * Writes the files of a project whose one level scales with a number of blocks. The files refer to
 * each other by number: a node in the level map names a definition, a body and a sprite, a gun
 * names its shot, and a shot names its template and its trail. The enums below hold most of those
 * numbers, so a change to one reaches several files. WriteShooterProject runs one writer for each
 * kind of file, and WriteLevelMap calls AddBlock for each block to add its paths, generators,
 * formation and wave under UIDs of the block's own.
 */
#include "bench/shooter_project.h"

#include <array>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_formation_record_writer.h"
#include "tests/support/npc_generator_record_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/particle_def_writer.h"
#include "tests/support/project_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tests/support/wave_record_writer.h"
#include "tools/sample-project/sample_bodies.h"
#include "tools/sample-project/sample_records.h"

namespace bench {

namespace {

using sample::kEnemyTeam;
using sample::kPlayerTeam;

constexpr int32_t kLevel = 1;
constexpr int32_t kEntityLibraryVersion = 9;
constexpr int32_t kParticleFileVersion = 6;
// Values without a number count on from the one before: kNeedler is 21, kTracerGun 22, kNeedle 31
// and kTracer 32. Guns point at shots, and nodes at ships, raiders and guns, by these values.
enum Definition : int32_t { kShip = 1, kRaider = 10, kCannon = 20, kNeedler, kTracerGun, kBolt = 30, kNeedle, kTracer };
enum Template : int32_t { kBoltTemplate = 0, kNeedleTemplate, kTracerTemplate };
enum ModelInfo : int32_t { kShipBody = 1, kRaiderBody };
// A body is made for a node that shows something: its sprite, one frame as wide as the body.
enum Sprite : int32_t { kShipSprite = 1, kRaiderSprite, kShotSprite };
constexpr int32_t kSpriteGroup = 1;
enum NodeKind : int32_t { kPlayerNode = 2, kNPCNode = 3, kGeneratorNode = 5 };
constexpr int32_t kFormationElement = 5;
constexpr int32_t kTrailParticles = 2;
constexpr float kQuarterTurn = 1.5707964f;
// Options of the movement steps: the first goes with following a spline, the second with taking a
// place in a formation.
constexpr int32_t kSplineEndLoop = 1, kFirstFreeSlot = 0;
constexpr int32_t kArrowKeys = 1, kSpaceChoice = 5;

// The field: rows of NPCs above the ship, each looping across its width.
// Each row flies in a plane of its own, so that its streams fall past the rows below it.
constexpr float kHalfWidth = 200.0f, kRowHeight = 40.0f, kRowSpacing = 8.0f, kLoopDepth = 4.0f;
// A block with full generators holds 2 * 20 + 5 + 5 = 50 raiders. The 5 wings and 2 of the wave
// fire tracers, which makes 7 tracer guns and 43 needlers.
constexpr int32_t kRowsPerBlock = 2, kGeneratedPerRow = 20, kFormationWings = 5, kWaveMembers = 5, kTracersPerWave = 2;
// Streams 2.8 units apart (28 units a second, a shot in every 0.1 s or so) that live 4 s: about
// 25 shots of each NPC in flight.
constexpr float kNeedleSpeed = 28.0f, kNeedleRange = 110.0f, kNeedleInterval = 0.1f;
// Frame doubles these into sprite sizes of 8, 6 and 1 pixels, which the painted picture has to
// match.
constexpr float kShipRadius = 4.0f, kRaiderRadius = 3.0f, kShotRadius = 0.5f;
// The game's body of a sphere grows with its scale's length, root 3 for a scale of 1: shots start
// clear of their gunner's body, and raiders spawn clear of the one before.
constexpr float kMuzzleOffset = 7.0f;
// At the raiders' top speed of 40 this puts 12 units between two of them, against 2 * 3 * 1.73 =
// 10.4 for bodies that touch. A row's 20 take about 6 s to appear.
constexpr double kSpawnInterval = 0.3;

// The UIDs of a block's objects lie in 1000 * (block + 1) and up.
struct BlockUIDs {
    // Block 0 starts at 1000 and block 2 at 3000. The groups below sit ten apart, so rows, wings
    // or wave members beyond ten in a block would run into the next group's UIDs.
    explicit BlockUIDs(int32_t block) : base((block + 1) * 1000) {}
    int32_t RowPath(int32_t row) const { return base + row; }
    int32_t Generator(int32_t row) const { return base + 10 + row; }
    int32_t Formation() const { return base + 20; }
    int32_t FormationPath() const { return base + 21; }
    int32_t Wing(int32_t i) const { return base + 30 + i; }
    int32_t WaveMember(int32_t i) const { return base + 40 + i; }
    int32_t base;
};
// Below 1000, where no block's range reaches.
constexpr int32_t kShipUID = 1;

// Rows count on across blocks: block 0 lies at z 0 and 8, block 1 at 16 and 24. The formations fly
// halfway between a block's two rows, at 4 and 20.
float RowZ(int32_t block, int32_t row) { return kRowSpacing * static_cast<float>(block * kRowsPerBlock + row); }

testsupport::BinaryWriter Ship() {
    testsupport::PlayerRecordFields ship;
    ship.entity = sample::EntityBody(kShip, u"Ship", 1);
    // The needles wear it down without ever ending the level.
    ship.entity.health = 1000000000;
    ship.entity.maxSpeed = 160;
    ship.entity.team = kPlayerTeam;
    // Ties the first button to fire. The project file puts space on that button, so the key the
    // benchmark holds down works the cannon.
    ship.entity.controlBlock[sample::kFirstButtonEntry] = sample::kFire1;
    ship.definitionName = u"Ship";
    ship.team = kPlayerTeam;
    ship.playerNumber = 1;
    // With no invulnerable time at the start, tracer hits cost health from the first frames, and
    // the benchmark counts hits by lost health.
    ship.timeInvulnerable = 0.0f;
    ship.invulnerabilityLeft = 0.0f;
    ship.lives = 3;
    ship.score = 0;
    ship.respawnMode = 3;
    return testsupport::PlayerRecord(sample::kDefinitionsVersion, ship);
}

// Two of the ship's bolts destroy one.
testsupport::BinaryWriter Raider() {
    testsupport::NPCRecordFields raider;
    raider.entity = sample::EntityBody(kRaider, u"Raider", 2);
    // Two of the cannon's hits at 10 damage each, so the two numbers belong together.
    raider.entity.health = 20;
    raider.entity.maxSpeed = 40;
    raider.entity.killScore = 100;
    raider.entity.removeWhenKilled = 1;
    raider.entity.team = kEnemyTeam;
    raider.definitionName = u"Raider";
    raider.movement.formationSlot = -1;
    raider.movement.stateNames = {u"Loop", u"", u"", u""};
    // The definition carries no movement of its own; the nodes bring theirs as steps from
    // MoveAndFire.
    raider.movement.states = {};
    raider.movementType = 0;
    return testsupport::NPCRecord(sample::kDefinitionsVersion, raider);
}

void WriteDefinitions(const std::filesystem::path& folder, const std::string& name) {
    testsupport::DefinitionsFileFields file;
    file.version = sample::kDefinitionsVersion;
    file.storedValue = 0;
    file.players = {Ship()};
    file.npcs = {Raider()};
    // Needles only meet what they touch; the tracers wear the ship down.
    const auto needler = [](int32_t uid, std::u16string gun, int32_t shot, float damage) {
        // The negative offset starts the shot below the gunner, on the ship's side. The damage is
        // 0 for needles and 1 for tracers, so the ship's lost health equals the number of tracers
        // that hit it; any other damage would break that count.
        return sample::Gun({uid, std::move(gun), kNeedleSpeed, damage, 30, kNeedleInterval, -kMuzzleOffset, shot,
                            kNeedleRange, -1});
    };
    // The cannon's offset is 2 * 4 + 1 = 9, which clears the ship's body (4 * 1.73 = 6.9) and the
    // bolt's (0.9) together.
    file.weapons = {sample::Gun({kCannon, u"Cannon", 400.0f, 10.0f, 30, 0.05, 2.0f * kShipRadius + 1.0f, kBolt, 400.0f, -1}),
                    needler(kNeedler, u"Needler", kNeedle, 0.0f), needler(kTracerGun, u"Tracer Gun", kTracer, 1.0f)};
    // Bolts fly up the field and the raiders' shots down it, hence the opposite quarter turns. A
    // trail is named for bolts and tracers but not for needles, the shot most of the guns fire.
    file.bullets = {sample::Shot(kBolt, u"Bolt", kBoltTemplate, kPlayerTeam, -kQuarterTurn, kTrailParticles),
                    sample::Shot(kNeedle, u"Needle", kNeedleTemplate, kEnemyTeam, kQuarterTurn),
                    sample::Shot(kTracer, u"Tracer", kTracerTemplate, kEnemyTeam, kQuarterTurn, kTrailParticles)};
    file.upgrades = {};
    file.shields = {};
    testsupport::DefinitionsFile(file).WriteToFile(folder, name + ".zvd");
}

// The sample's sprite body, in three dimensions: the rows' planes stay apart.
testsupport::ModelInfoRecord Body(int32_t id, float radius, int32_t team) {
    testsupport::ModelInfoRecord body = sample::SpriteBody(id, radius, 0, team);
    body.physics2D = 0;
    return body;
}

// A shot's template: no model, the shot's sprite, a small sphere of its team.
testsupport::EntityTemplateFields ShotTemplate(int32_t id, std::u16string name, int32_t team) {
    testsupport::EntityTemplateFields entry;
    entry.id = id;
    entry.name = std::move(name);
    entry.modelFileName = u"None";
    entry.collisionMeshName = u"None";
    entry.spareValue = 0;
    // Gives the bodies the ids 100 to 102, apart from the map's own kShipBody and kRaiderBody.
    entry.body = Body(100 + id, kShotRadius, team);
    entry.rotation = {0, 0, 0};
    entry.scale = {1, 1, 1};
    entry.spriteGroup = kSpriteGroup;
    entry.spriteId = kShotSprite;
    entry.spriteReferences = {{kSpriteGroup, kShotSprite}};
    return entry;
}

void WriteEntityLibrary(const std::filesystem::path& folder, const std::string& name) {
    testsupport::EntityFileFields file;
    file.version = kEntityLibraryVersion;
    // The shots in the definitions file find their templates by these ids.
    file.templates = {ShotTemplate(kBoltTemplate, u"Bolt", kPlayerTeam),
                      ShotTemplate(kNeedleTemplate, u"Needle", kEnemyTeam),
                      ShotTemplate(kTracerTemplate, u"Tracer", kEnemyTeam)};
    testsupport::EntityFile(file).WriteToFile(folder, name + ".zve");
}

// Both sprite numbers are -1, so a layer names no sprite. The cap of 16 leaves room for the
// callers' numbers: the burst emits 8 at once, and a trail particle that lives 0.25 s, with one
// emitted every 0.05 s, makes about 5 alive together.
testsupport::ParticleLayerRecord Layer(float life, int32_t burst, uint8_t oneShot, float interval) {
    testsupport::ParticleLayerRecord layer;
    layer.spriteGroup = -1;
    layer.spriteId = -1;
    layer.life = life;
    layer.burstCount = burst;
    layer.maximumParticles = 16;
    layer.oneShot = oneShot;
    layer.emissionInterval = interval;
    return layer;
}

// The bodies' bursts (the sample's explosion and spark numbers) and the shots' trails.
void WriteParticles(const std::filesystem::path& folder, const std::string& name) {
    const std::vector<testsupport::ParticleDefRecord> definitions = {
        testsupport::ParticleDefOf(sample::kExplosionParticles, u"Burst", {Layer(0.4f, 8, 1, 1.0f)}),
        testsupport::ParticleDefOf(sample::kSparkParticles, u"Spark", {Layer(0.2f, 2, 1, 1.0f)}),
        testsupport::ParticleDefOf(kTrailParticles, u"Trail", {Layer(0.25f, 1, 0, 0.05f)}),
    };
    testsupport::ParticleDefFile(kParticleFileVersion, definitions).WriteToFile(folder, name + ".zvt");
}

testsupport::SheetFrameRecord Frame(int32_t record, int32_t sprite, float radius, int32_t x) {
    testsupport::SheetFrameRecord frame;
    frame.recordNumber = record;
    frame.x = x;
    frame.spriteId = sprite;
    // The cast cuts off fractions: 0.5 gives 1 pixel, but a radius under 0.5 would give an empty
    // frame.
    frame.width = frame.height = static_cast<int32_t>(2.0f * radius);
    return frame;
}

void WriteSprites(const std::filesystem::path& folder, const std::string& name) {
    testsupport::SpriteSheet sheet;
    // The array's last element is the terminating zero, which the - 1 leaves out of the name.
    sheet.textures.emplace_back(std::u16string(std::begin(kShooterSpriteTexture), std::end(kShooterSpriteTexture) - 1));
    // The x positions are the constants the picture is painted with; the ship's frame starts at 0.
    sheet.records = {Frame(0, kShipSprite, kShipRadius, 0), Frame(1, kRaiderSprite, kRaiderRadius, kShooterRaiderFrameX),
                     Frame(2, kShotSprite, kShotRadius, kShooterShotFrameX)};
    testsupport::BinaryWriter file;
    file.Bytes(sheet.Bytes());
    file.WriteToFile(folder, name + ".pas");
    // The HUD's sheet, which the level does without: a project that has none logs its absence.
    testsupport::BinaryWriter hud;
    hud.Bytes(testsupport::SpriteSheet{}.Bytes());
    hud.WriteToFile(folder, name + "ex.pas");
}

// Space holds the ship's cannon.
void WriteProjectFile(const std::filesystem::path& folder, const std::string& name, bool showFrameStats) {
    testsupport::ProjectFileFields fields;
    fields.name = std::u16string(name.begin(), name.end());
    fields.lists = {};
    fields.wrapLevels = 0;
    fields.showFrameStats = showFrameStats ? 1 : 0;
    fields.useFixedResolution = 0;
    fields.alternateCameraAxis = 0;
    fields.scaleMovement = 0;
    fields.controlSchemes = {kArrowKeys, 0, 0};
    fields.buttonKeys = {kSpaceChoice, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    fields.inputOptions = {};
    // Equal project and design sizes, the same as the benchmark's device.
    fields.projectWidth = fields.designWidth = 800;
    fields.projectHeight = fields.designHeight = 600;
    testsupport::ProjectFile(fields).WriteToFile(folder, name + ".qdp");
}

using NodeStates = std::array<testsupport::NodeStepWords, 16>;

// The first state moves by its step and fires the first slot's gun at the stream's rate.
NodeStates MoveAndFire(testsupport::NodeStepWords movement) {
    // Of the sixteen steps two are filled, the movement and the firing; the rest stay empty.
    NodeStates states{};
    states[0] = movement;
    states[1] = sample::FireEvery(kNeedleInterval, kNeedleInterval);
    return states;
}

// Shared by the generators' templates and the raiders placed directly, so both kinds have the same
// body, sprite and definition and differ in gun and movement. The gun goes into slot 0, the one
// MoveAndFire fires. The slots must be assigned before they are reached through the arrow.
testsupport::NodeRecordFields Armed(testsupport::NodeRecordFields node, int32_t gun) {
    node.spriteId = kRaiderSprite;
    node.modelInfoId = kRaiderBody;
    node.definition = kRaider;
    node.team = kEnemyTeam;
    node.weaponSlots = testsupport::NodeWeaponSlots{};
    node.weaponSlots->definitions[0] = gun;
    return node;
}

testsupport::NodeRecordFields Raider(int32_t uid, std::u16string name, std::array<float, 3> position,
                                     testsupport::NodeStepWords movement, int32_t gun) {
    testsupport::NodeRecordFields node = Armed(sample::Node(uid, std::move(name), kNPCNode, position), gun);
    node.steps = MoveAndFire(movement);
    return node;
}

// A row's generator sends raiders round the row's loop, one at each spawn interval, as many as
// the row holds, and a new one for each that dies.
testsupport::NodeRecordFields Generator(const BlockUIDs& uids, int32_t block, int32_t row) {
    const std::array<float, 3> start{-kHalfWidth, kRowHeight, RowZ(block, row)};
    // The template the generator copies stands aside, out of the field.
    const std::array<float, 3> aside{-kHalfWidth - 100.0f, kRowHeight, RowZ(block, row)};
    testsupport::NodeRecordFields hive = Armed(sample::Node(uids.Generator(row), u"Hive", kGeneratorNode, aside), kNeedler);
    // Refers to the row's path by UID; AddBlock adds the Loop element that carries it.
    hive.steps = MoveAndFire(sample::Step(sample::kFollowSpline, uids.RowPath(row), kSplineEndLoop));
    testsupport::GeneratorRecordFields generator;
    generator.name = u"Hive";
    // Raiders appear at the first point of the row's loop, so they join the path where it begins.
    generator.points = {{start, {0, 0, 0}, 0, {0, 0, 0}}};
    generator.minAtOnce = generator.maxAtOnce = 1;
    // Equal bounds leave no spread, so the spawn times don't vary from run to run.
    generator.minSpawnTime = generator.maxSpawnTime = kSpawnInterval;
    generator.maxActive = kGeneratedPerRow;
    // High enough not to run out: at one raiders' spawn every 0.3 s it lasts 300000 s, about 83
    // hours.
    generator.maxCanGenerate = 1000000;
    generator.templateUID = -1;
    generator.coordType = 0;
    generator.enabled = 1;
    hive.generatorRecord = testsupport::GeneratorRecord(sample::kMapVersion, generator).Data();
    return hive;
}

// A loop across the field at height y, closed so that going round again follows on.
testsupport::ElementRecordFields Loop(int32_t uid, std::u16string name, float z) {
    // The path goes 400 across, 4 up, 400 back and 4 down, 808 units in all, so a round takes
    // about 20 s at the top speed of 40.
    const float y = kRowHeight;
    return sample::Path(uid, std::move(name),
                        {{-kHalfWidth, y, z}, {kHalfWidth, y, z}, {kHalfWidth, y + kLoopDepth, z},
                         {-kHalfWidth, y + kLoopDepth, z}, {-kHalfWidth, y, z}},
                        kLevel);
}

// The formation's wings hold their slots in a line about its lead, which loops at the block's
// first row, half a row up.
std::array<float, 3> WingSlot(int32_t wing) { return {8.0f * static_cast<float>(wing - kFormationWings / 2), 0, 0}; }

testsupport::ElementRecordFields Formation(const BlockUIDs& uids, int32_t block) {
    testsupport::FormationRecordFields formation;
    formation.uid = uids.Formation();
    formation.name = u"Line";
    formation.slots.clear();
    // The slots lie at x offsets of -16, -8, 0, 8 and 16, so the middle wing sits on the lead's
    // own position. An even number of wings would make the line lopsided.
    for (int32_t wing = 0; wing < kFormationWings; ++wing) formation.slots.push_back({wing, 1, WingSlot(wing), {0, 0, 0}});
    formation.areaAction = 0;
    formation.leadMovement.formationSlot = -1;
    formation.leadMovement.stateNames = {u"Loop", u"", u"", u""};
    formation.leadMovement.states = {};
    // The first step of the first state. The lead follows the formation's own path, and the wings
    // move with it through their slots.
    testsupport::MovementStepFields& lead = formation.leadMovement.states[0][0];
    lead.type = sample::kFollowSpline;
    lead.weighting = 1.0f;
    lead.target = uids.FormationPath();
    lead.option = kSplineEndLoop;
    // Placed at the first point of the formation's loop. The z must stay equal to formationZ in
    // AddBlock, where the loop and the wings are put.
    return sample::Element(formation.uid, kFormationElement, kLevel,
                           testsupport::FormationRecord(sample::kMapVersion, formation).Data(),
                           {-kHalfWidth, kRowHeight, RowZ(block, 0) + kRowSpacing / 2});
}

// Needs level.waves to hold a vector already, which Level sees to. Elements and nodes meet by UID
// alone, so a path, formation or wave member must be given the same BlockUIDs call on both sides.
void AddBlock(int32_t block, testsupport::LevelMapFields& map, testsupport::LevelRecordFields& level) {
    const BlockUIDs uids(block);
    for (int32_t row = 0; row < kRowsPerBlock; ++row) {
        map.elements.push_back(Loop(uids.RowPath(row), u"Row", RowZ(block, row)));
        level.nodes.push_back(Generator(uids, block, row));
    }
    const float formationZ = RowZ(block, 0) + kRowSpacing / 2;
    map.elements.push_back(Loop(uids.FormationPath(), u"Line Loop", formationZ));
    map.elements.push_back(Formation(uids, block));
    for (int32_t wing = 0; wing < kFormationWings; ++wing) {
        const std::array<float, 3> slot = WingSlot(wing);
        // Wings start where their slots will be, at x from -216 to -184, and so don't have to fly
        // into line first.
        level.nodes.push_back(Raider(uids.Wing(wing), u"Wing", {slot[0] - kHalfWidth, kRowHeight, formationZ},
                                     sample::Step(sample::kFormationStep, uids.Formation(), kFirstFreeSlot), kTracerGun));
    }
    testsupport::WaveRecordFields wave;
    // The wave has no entity, upgrade or pop-up of its own, marked by -1; it is just a list of
    // raiders.
    wave.name = u"Tracers";
    wave.waveEntityUID = -1;
    wave.upgradeId = -1;
    wave.popUpId = -1;
    wave.members.clear();
    const float waveZ = RowZ(block, 0);
    for (int32_t i = 0; i < kWaveMembers; ++i) {
        // Spreads the five along the lower side of the loop, at x -200, -120, -40, 40 and 120. The
        // index becomes a float before the division, so no fraction is lost.
        const float x = -kHalfWidth + 2.0f * kHalfWidth * static_cast<float>(i) / kWaveMembers;
        // Wave members share the first row's path with that row's generated raiders. The first two
        // carry tracer guns and the other three needlers.
        level.nodes.push_back(Raider(uids.WaveMember(i), u"Tracer", {x, kRowHeight, waveZ},
                                     sample::Step(sample::kFollowSpline, uids.RowPath(0), kSplineEndLoop),
                                     i < kTracersPerWave ? kTracerGun : kNeedler));
        wave.members.push_back(uids.WaveMember(i));
    }
    level.waves->push_back(wave);
}

testsupport::LevelRecordFields Level() {
    testsupport::LevelRecordFields level;
    level.id = kLevel;
    level.name = u"Crossfire";
    // The ship stands at the origin, 40 below the rows and in the plane of the first block's first
    // row, so that block's wave fires down the ship's own plane.
    testsupport::NodeRecordFields ship = sample::Node(kShipUID, u"Ship", kPlayerNode, {0, 0, 0});
    ship.spriteId = kShipSprite;
    ship.modelInfoId = kShipBody;
    ship.definition = kShip;
    ship.team = kPlayerTeam;
    ship.weaponSlots = testsupport::NodeWeaponSlots{};
    ship.weaponSlots->definitions[0] = kCannon;
    level.nodes = {ship};
    // Holds an empty list rather than nothing, because AddBlock appends through it.
    level.waves = std::vector<testsupport::WaveRecordFields>{};
    level.oneContactPerFrame = 1;
    // Without gravity the shots keep straight courses, on which the spacing of the streams
    // depends.
    level.gravityOn = 0;
    level.groundPlane = 0;
    level.musicCue = -1;
    level.layerSprites.fill(-1);
    level.spriteLayerCount = 1;
    // Never complete: the level plays on for as long as the run lasts.
    level.completionMasks = {0, 0, 0};
    level.levelClearedTime = 1.0e9f;
    level.postProcessing = {0, 0, 0, 0};
    level.chainTime = 0.0f;
    level.startPage = -1;
    level.endPage = -1;
    level.videoName = u"None";
    level.postProcessNames = {u"", u"", u"", u""};
    level.teamMatrix = sample::TeamMatrix();
    return level;
}

void WriteLevelMap(const std::filesystem::path& folder, const std::string& name, int32_t blocks) {
    testsupport::LevelMapFields map;
    map.version = sample::kMapVersion;
    // The two bodies the level's nodes refer to; the shots' bodies come with their templates in
    // the entity library.
    map.modelInfos = {Body(kShipBody, kShipRadius, kPlayerTeam), Body(kRaiderBody, kRaiderRadius, kEnemyTeam)};
    map.nextModelInfoId = kRaiderBody + 1;
    map.levels.clear();
    testsupport::LevelRecordFields level = Level();
    // With 0 blocks the level holds the ship alone.
    for (int32_t block = 0; block < blocks; ++block) AddBlock(block, map, level);
    map.levels.push_back(level);
    map.eye = {0, 0, -400};
    map.target = {0, 0, 0};
    map.selectedNode = map.selectedElement = -1;
    // One past the ranges in use: 4 blocks give 5000, while block 3's last UID is 4044.
    map.nextUID = (blocks + 1) * 1000;
    testsupport::LevelMapFile(map).WriteToFile(folder, name + ".zvm");
}

}  // namespace

void WriteShooterProject(const std::filesystem::path& folder, const std::string& name, int32_t blocks,
                         const ShooterProjectOptions& options) {
    // The folder has to exist before the writers put files into it. They take the same name, so
    // the files belong to one project, and don't read each other's output, so their order is free.
    std::filesystem::create_directories(folder);
    WriteProjectFile(folder, name, options.showFrameStats);
    WriteDefinitions(folder, name);
    WriteEntityLibrary(folder, name);
    WriteParticles(folder, name);
    WriteSprites(folder, name);
    WriteLevelMap(folder, name, blocks);
}

}  // namespace bench
