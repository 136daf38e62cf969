#include "tools/sample-project/sample_definitions.h"

#include <string>
#include <vector>

#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/entity_record_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/shield_record_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_ids.h"
#include "tools/sample-project/sample_bodies.h"
#include "tools/sample-project/sample_records.h"

namespace sample {

namespace {

constexpr int32_t kEntityLibraryVersion = 9;
// Entity actions.
constexpr int32_t kMovePlusX = 1, kMoveMinusX = 2, kMovePlusY = 3, kMoveMinusY = 4, kShields = 28, kPauseGame = 49;
// Button 11, whose key is P, is a game controller's Start.
constexpr size_t kPauseButton = 10;
// The upgrade's modifier: the weapon's chamber time.
constexpr int32_t kChamberTimeModifier = 5;
// Five enemy hits take all of the ship's health.
constexpr float kEnemyShotDamage = 20.0f;
constexpr float kQuarterTurn = 1.5707964f;
// Shots start clear of their gunner's body (a cell's half) and their own (a quarter of that).
constexpr float kMuzzleOffset = 24.0f;

// The ship: the arrows move it at a steady speed, the first button fires, the second raises
// the shield and the eleventh pauses the game.
testsupport::BinaryWriter Ship() {
    testsupport::PlayerRecordFields ship;
    ship.entity = EntityBody(kShipDefinition, u"Skyship", 1);
    ship.entity.health = 100;
    // Gone from the field once hit, leaving its burst; it comes back when it respawns.
    ship.entity.removeWhenKilled = 1;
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
    enemy.entity = EntityBody(uid, name, 2);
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

testsupport::BinaryWriter Blaster() {
    return Gun({kBlasterDefinition, u"Blaster", 360.0f, 20.0f, 8, 0.15, kMuzzleOffset, kLaserDefinition});
}

// The enemies' gun shoots slower and fewer shots than the ship's, from under the enemy.
testsupport::BinaryWriter EnemyGun() {
    return Gun({kEnemyGunDefinition, u"Pulse Gun", 140.0f, kEnemyShotDamage, 2, 0.5, -kMuzzleOffset, kPlasmaDefinition});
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
    testsupport::EntityTemplateFields entry = SpriteTemplate(kShieldTemplate, u"Shield", kShieldSprite, radius, 2);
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
