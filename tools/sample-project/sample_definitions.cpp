#include "tools/sample-project/sample_definitions.h"

#include <string>
#include <vector>

#include "tests/support/bullet_record_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/entity_record_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/shield_record_writer.h"
#include "tests/support/weapon_def_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_ids.h"
#include "tools/sample-project/sample_bodies.h"

namespace sample {

namespace {

constexpr int32_t kDefinitionsVersion = 28;
constexpr int32_t kEntityLibraryVersion = 9;
// Entity actions.
constexpr int32_t kMovePlusX = 1, kMoveMinusX = 2, kMovePlusY = 3, kMoveMinusY = 4, kFire1 = 19, kShields = 28,
                  kPauseGame = 49;
constexpr size_t kFirstButtonEntry = 12;
// Button 11, whose key is P, is a game controller's Start.
constexpr size_t kPauseButton = 10;
// The upgrade's modifier: the weapon's chamber time.
constexpr int32_t kChamberTimeModifier = 5;
// Five enemy hits take all of the ship's health.
constexpr float kEnemyShotDamage = 20.0f;
constexpr float kQuarterTurn = 1.5707964f;
// Shots start clear of their gunner's body (a cell's half) and their own (a quarter of that).
constexpr float kMuzzleOffset = 24.0f;

using Block = std::array<int32_t, 27>;

// What every body of the sample shares: flat, at rest, without the fixture values of the writer.
testsupport::EntityRecordFields Body(int32_t uid, std::u16string name, int32_t kind) {
    testsupport::EntityRecordFields body;
    body.uid = uid;
    body.name = std::move(name);
    body.sourceNode = -1;
    body.kind = kind;
    body.rotationOffset = body.rotation = body.position = body.velocity = {0, 0, 0};
    body.scale = {1, 1, 1};
    body.effectNumber = -1;
    body.spareByte = 0;
    body.spareInt = 0;
    body.unused = 0;
    // A hit turns nothing: the ship and the enemies keep facing down the screen's axis.
    body.collisionResponse = 0;
    body.movementType = 0;
    body.acceleration = body.brake = 1;
    body.damping = 0;
    body.angularVelocity = body.additiveVelocity = {0, 0, 0};
    body.turnRate = body.angularAcceleration = body.angularBraking = 0;
    body.additiveForwardVelocity = 0;
    body.controlOptions = {1, 1, 1, 0};
    body.minimumTurnSpeed = 0;
    body.controlFlag = 1;
    body.alternativeControls = 0;
    body.areaMinimum = body.areaMaximum = {0, 0, 0};
    body.areaSettings = {0, 0, 6, -1};
    body.killScore = 0;
    body.storedIntA = body.storedIntB = 0;
    body.storedVectorA = body.storedVectorB = {0, 0, 0};
    body.removeWhenKilled = 0;
    body.storedFlagA = body.restartFlag = 0;
    body.disableOutOfView = body.enableWhenInView = 0;
    body.stepSize = 20;
    body.stepInterval = 0.5f;
    body.controlBlock = {};
    return body;
}

// The ship: the arrows move it at a steady speed, the first button fires, the second raises
// the shield and the eleventh pauses the game.
testsupport::BinaryWriter Ship() {
    testsupport::PlayerRecordFields ship;
    ship.entity = Body(kShipDefinition, u"Skyship", 1);
    ship.entity.health = 100;
    ship.entity.maxSpeed = 160;
    ship.entity.team = kPlayerTeam;
    ship.entity.controlBlock = {kMovePlusX, kMoveMinusX, kMovePlusY, kMoveMinusY};
    ship.entity.controlBlock[kFirstButtonEntry] = kFire1;
    ship.entity.controlBlock[kFirstButtonEntry + 1] = kShields;
    ship.entity.controlBlock[kFirstButtonEntry + kPauseButton] = kPauseGame;
    ship.definitionName = u"Skyship";
    ship.team = kPlayerTeam;
    ship.playerNumber = 1;
    ship.timeInvulnerable = 2.0f;
    ship.invulnerabilityLeft = 0.0f;
    ship.lives = 3;
    ship.score = 0;
    ship.respawnMode = 3;
    return testsupport::PlayerRecord(kDefinitionsVersion, ship);
}

// An enemy whose steps come from its level node.
testsupport::BinaryWriter Enemy(int32_t uid, std::u16string name, int32_t health, float speed, int32_t score) {
    testsupport::NPCRecordFields enemy;
    enemy.entity = Body(uid, name, 2);
    enemy.entity.health = health;
    enemy.entity.maxSpeed = speed;
    enemy.entity.killScore = score;
    enemy.entity.removeWhenKilled = 1;
    enemy.entity.team = kEnemyTeam;
    enemy.definitionName = std::move(name);
    enemy.movement.formationSlot = -1;
    enemy.movement.stateNames = {u"Fly", u"", u"", u""};
    enemy.movement.states = {};
    enemy.movementType = 0;
    return testsupport::NPCRecord(kDefinitionsVersion, enemy);
}

// What tells one gun from another: who carries it decides where its shots start and how hard
// they hit.
struct GunSettings {
    int32_t uid;
    std::u16string name;
    float speed;
    float damage;
    int32_t maxActiveBullets;
    double chamberTime;
    float muzzleOffset;  // along y, up the screen
    int32_t bulletId;
};

testsupport::BinaryWriter Gun(const GunSettings& settings) {
    testsupport::WeaponDefFields gun;
    gun.base = {settings.uid, 1, 1, settings.name, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, 0};
    gun.name = settings.name;
    gun.clipMode = 0;
    gun.unlimitedAmmo = 1;
    gun.maxAmmo = gun.clipAmmo = 0;
    gun.fireRange = 400.0f;
    gun.speed = settings.speed;
    gun.damage = settings.damage;
    gun.maxActiveBullets = settings.maxActiveBullets;
    // Held down, a gun fires on at its chamber time.
    gun.bulletsPerPress = 0;
    gun.chamberTime = settings.chamberTime;
    gun.reloadTime = 0.0;
    gun.positionOffset = {0, settings.muzzleOffset, 0};
    gun.bulletId = settings.bulletId;
    gun.movementType = 0;
    Block block{};
    block[kFirstButtonEntry] = kFire1;
    gun.controlBlock = block;
    gun.templateId = -1;
    gun.rotationOffset = {0, 0, 0};
    gun.scale = {1, 1, 1};
    gun.fireSoundId = kFireCue;
    gun.reloadSoundId = -1;
    gun.muzzleParticleId = kSparkParticles;
    gun.flag = 0;
    gun.intValue = 0;
    gun.streamParticleId = -1;
    gun.minimumStreamTime = gun.maximumStreamTime = 0.0f;
    return testsupport::WeaponDefRecord(gun, kDefinitionsVersion);
}

testsupport::BinaryWriter Blaster() {
    return Gun({kBlasterDefinition, u"Blaster", 360.0f, 20.0f, 8, 0.15, kMuzzleOffset, kLaserDefinition});
}

// The enemies' gun shoots slower and fewer shots than the ship's, from under the enemy.
testsupport::BinaryWriter EnemyGun() {
    return Gun({kEnemyGunDefinition, u"Pulse Gun", 140.0f, kEnemyShotDamage, 2, 0.5, -kMuzzleOffset, kPlasmaDefinition});
}

// A shot flies along its heading, which the pitch turns from into the screen to up it (a quarter
// turn down) or down it (up).
testsupport::BinaryWriter Shot(int32_t uid, std::u16string name, int32_t templateId, int32_t team, float pitch) {
    testsupport::BulletRecordFields shot;
    testsupport::EntityRecordFields body = Body(uid, name, 4);
    body.health = 1;
    body.maxSpeed = 320;
    body.team = team;
    body.rotationOffset = {0, pitch, 0};
    shot.name = std::move(name);
    shot.templateId = templateId;
    shot.range = 400.0f;
    shot.speed = 320.0f;
    shot.damageMultiplier = 1.0f;
    shot.soundCueId = -1;
    shot.trailParticleId = -1;
    shot.trailScale = shot.impactScale = {1, 1, 1};
    shot.impactParticleId = kExplosionParticles;
    shot.homingType = 0;
    shot.turnRate = 0.0f;
    shot.scaleChange = {0, 0, 0};
    shot.scaleChangeDuration = 0.0f;
    shot.options = {0, 0, 0};
    shot.inheritActiveArea = 0;
    shot.areaActionOverride = -1;
    return testsupport::BulletRecord(kDefinitionsVersion, shot, body);
}

testsupport::BinaryWriter Bubble() {
    testsupport::ShieldRecordFields bubble;
    bubble.uid = kBubbleShield;
    bubble.name = u"Bubble";
    bubble.initialActiveTime = 2.0f;
    bubble.restoreWithOwner = 1;
    bubble.spareFlag = 0;
    bubble.alwaysOn = 0;
    bubble.activeTimeLeft = 0.0f;
    bubble.pressDuration = 3.0f;
    bubble.coolDownTime = 4.0f;
    bubble.power = 100.0f;
    bubble.drainTime = 3.0f;
    bubble.timeBeforeRefill = 2.0f;
    bubble.refillTime = 5.0f;
    bubble.canRepair = 0;
    bubble.spareRepairWord = 0;
    bubble.timeBeforeRepair = bubble.repairTime = bubble.spareRepairValue = 0.0f;
    bubble.spareWord = 0;
    bubble.modelTemplate = kShieldTemplate;
    bubble.scale = {1.5f, 1.5f, 1.5f};
    bubble.rotationOffset = {0, 0, 0};
    bubble.cueIds = {kUpgradeCue, -1, -1};
    bubble.particleIds = {-1, kSparkParticles, -1};
    bubble.leakMinimum = bubble.leakMaximum = 0.0f;
    bubble.strength = 50.0f;
    return testsupport::ShieldRecord(kDefinitionsVersion, bubble);
}

testsupport::EntityTemplateFields SpriteTemplate(int32_t id, std::u16string name, int32_t sprite, float radius,
                                                 uint8_t spriteFlags) {
    testsupport::EntityTemplateFields entry;
    entry.id = id;
    entry.name = std::move(name);
    entry.modelFileName = u"None";
    entry.collisionMeshName = u"None";
    entry.spareValue = 0;
    entry.body = SpriteBody(kTemplateModelInfoBase + id, radius, spriteFlags);
    entry.rotation = {0, 0, 0};
    entry.scale = {1, 1, 1};
    entry.spriteGroup = kGameSpriteGroup;
    entry.spriteId = sprite;
    entry.spriteReferences = {{kGameSpriteGroup, sprite}};
    return entry;
}

// The cruiser's body is its model, whose unit size its node scales up.
testsupport::EntityTemplateFields CruiserTemplate() {
    testsupport::EntityTemplateFields entry;
    entry.id = kCruiserTemplate;
    entry.name = u"Cruiser";
    entry.modelFileName = kCruiserModel;
    entry.collisionMeshName = u"None";
    entry.spareValue = 0;
    entry.body = ModelBody(kTemplateModelInfoBase + kCruiserTemplate, kCruiserModel, kCruiserTexture, 1.0f,
                           kEnemyTeam, kRammingDamage);
    entry.rotation = {0, 0, 0};
    entry.scale = {1, 1, 1};
    return entry;
}

// The shield has no collision shape of its own: a body round its owner's would push the ship in
// every physics step. The ship's damage passes through the shield instead.
testsupport::EntityTemplateFields ShieldTemplate(float radius) {
    testsupport::EntityTemplateFields entry = SpriteTemplate(kShieldTemplate, u"Shield", kExplosionSprite, radius, 2);
    entry.body.collisionShapes.clear();
    return entry;
}

}  // namespace

void WriteGameDefinitions(const std::filesystem::path& folder) {
    testsupport::DefinitionsFileFields file;
    file.version = kDefinitionsVersion;
    file.storedValue = 0;
    file.players = {Ship()};
    file.npcs = {Enemy(kSaucerDefinition, u"Saucer", 20, 60.0f, 100), Enemy(kDartDefinition, u"Dart", 10, 90.0f, 150),
                 Enemy(kCruiserDefinition, u"Cruiser", 60, 20.0f, 300)};
    file.weapons = {Blaster(), EnemyGun()};
    file.bullets = {Shot(kLaserDefinition, u"Laser", kLaserTemplate, kPlayerTeam, -kQuarterTurn),
                    Shot(kPlasmaDefinition, u"Plasma", kPlasmaTemplate, kEnemyTeam, kQuarterTurn)};
    file.upgrades = {testsupport::UpgradeRecord({kRapidFireUpgrade, u"Rapid Fire", 8.0f, kChamberTimeModifier})};
    file.shields = {Bubble()};
    WriteOutputFile(folder / (std::string(kGameName) + ".zvd"), testsupport::DefinitionsFile(file).Data());
}

void WriteEntityLibrary(const std::filesystem::path& folder) {
    constexpr float kCellRadius = kSpriteCell / 2.0f;
    testsupport::EntityFileFields file;
    file.version = kEntityLibraryVersion;
    file.templates = {SpriteTemplate(kShipTemplate, u"Ship", kShipSprite, kCellRadius, 0),
                      SpriteTemplate(kSaucerTemplate, u"Saucer", kEnemySprite, kCellRadius, 0),
                      SpriteTemplate(kLaserTemplate, u"Laser", kBulletSprite, kCellRadius / 4, 0),
                      ShieldTemplate(kCellRadius * 1.5f),
                      SpriteTemplate(kPlasmaTemplate, u"Plasma", kPlasmaSprite, kCellRadius / 4, 0),
                      CruiserTemplate()};
    WriteOutputFile(folder / (std::string(kGameName) + ".zve"), testsupport::EntityFile(file).Data());
}

}  // namespace sample
