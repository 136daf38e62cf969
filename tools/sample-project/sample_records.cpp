#include "tools/sample-project/sample_records.h"

#include <bit>
#include <cmath>
#include <utility>

#include "tests/support/bullet_record_writer.h"
#include "tests/support/spline_record_writer.h"
#include "tests/support/weapon_def_writer.h"

namespace sample {

namespace {

constexpr int32_t kTeamMatrixSide = 27;
constexpr int32_t kSplineElement = 4;
using Block = std::array<int32_t, 27>;

// Each point's distance to the next; the last point's segment is empty.
std::vector<float> SegmentLengths(const std::vector<std::array<float, 3>>& points) {
    std::vector<float> lengths(points.size(), 0.0f);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float dx = points[i + 1][0] - points[i][0], dy = points[i + 1][1] - points[i][1];
        const float dz = points[i + 1][2] - points[i][2];
        lengths[i] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    return lengths;
}

}  // namespace

// What every body of the sample shares: flat, at rest, without the fixture values of the writer.
testsupport::EntityRecordFields EntityBody(int32_t uid, std::u16string name, int32_t kind) {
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


testsupport::BinaryWriter Gun(const GunSettings& settings) {
    testsupport::WeaponDefFields gun;
    gun.base = {settings.uid, 1, 1, settings.name, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 0, 0};
    gun.name = settings.name;
    gun.clipMode = 0;
    gun.unlimitedAmmo = 1;
    gun.maxAmmo = gun.clipAmmo = 0;
    gun.fireRange = settings.fireRange;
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
    gun.muzzleParticleId = settings.muzzleParticleId;
    gun.flag = 0;
    gun.intValue = 0;
    gun.streamParticleId = -1;
    gun.minimumStreamTime = gun.maximumStreamTime = 0.0f;
    return testsupport::WeaponDefRecord(gun, kDefinitionsVersion);
}

// A shot flies along its heading, which the pitch turns from into the screen to up it (a quarter
// turn down) or down it (up).
testsupport::BinaryWriter Shot(int32_t uid, std::u16string name, int32_t templateId, int32_t team, float pitch,
                               int32_t trailParticleId) {
    testsupport::BulletRecordFields shot;
    testsupport::EntityRecordFields body = EntityBody(uid, name, 4);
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
    shot.trailParticleId = trailParticleId;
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

// A step of full weighting (word 1, a float) with its target and option (words 5 and 6).
testsupport::NodeStepWords Step(int32_t type, int32_t target, int32_t option) {
    return {type, std::bit_cast<int32_t>(1.0f), 0, 0, 0, target, option, 0, 0, 0};
}

// A "Fire" step for the first fire button, at any angle and range, once in every interval
// drawn between the two times (words 8 and 9).
testsupport::NodeStepWords FireEvery(float shortest, float longest) {
    testsupport::NodeStepWords step = Step(kFire);
    step[8] = std::bit_cast<int32_t>(shortest);
    step[9] = std::bit_cast<int32_t>(longest);
    return step;
}

// A node without the writer's fixture values: enabled, shown, unparented, without weapons.
testsupport::NodeRecordFields Node(int32_t uid, std::u16string name, int32_t kind, std::array<float, 3> position) {
    testsupport::NodeRecordFields node;
    node.uid = uid;
    node.name = std::move(name);
    node.kind = kind;
    node.position = position;
    node.rotation = {0, 0, 0};
    node.scale = {1, 1, 1};
    node.firstWeapon = 0;
    node.weaponSlots = testsupport::NodeWeaponSlots{};
    node.firstStepType = 0;
    node.activeArea = {0, 0, 6, -1};
    node.parentUID = -1;
    node.movementSpline = -1;
    node.eventActions = 0;
    node.hidden = 0;
    node.inputController = 1;
    node.shieldDefinition = -1;
    // As the editor names a new node's states.
    node.stateNames = {u"Default", u"State 1", u"State 2", u"State 3"};
    return node;
}

// A map element of a level, unturned and unscaled, around its record.
testsupport::ElementRecordFields Element(int32_t uid, int32_t kind, int32_t level, std::vector<uint8_t> record,
                                         std::array<float, 3> position) {
    testsupport::ElementRecordFields element;
    element.uid = uid;
    element.kind = kind;
    element.levelId = level;
    element.record = std::move(record);
    element.position = position;
    element.rotation = {0, 0, 0};
    element.scale = {1, 1, 1};
    return element;
}

// A path of the level through the points, not drawn in play.
testsupport::ElementRecordFields Path(int32_t uid, std::u16string name, std::vector<std::array<float, 3>> points,
                                      int32_t level) {
    testsupport::SplineRecordFields spline;
    spline.uid = uid;
    spline.name = std::move(name);
    spline.points = std::move(points);
    spline.segmentLengths = SegmentLengths(spline.points);
    spline.mode = 0;
    spline.renderInGame = 0;
    spline.lineWidth = 1.0f;
    spline.colour = {1, 1, 1, 1};
    return Element(uid, kSplineElement, level, testsupport::SplineRecord(spline).Data(), {0, 0, 0});
}

// Every team meets every other; none meets itself.
std::vector<uint8_t> TeamMatrix() {
    std::vector<uint8_t> matrix(kTeamMatrixSide * kTeamMatrixSide, 1);
    for (int32_t team = 0; team < kTeamMatrixSide; ++team)
        matrix[static_cast<size_t>(team * (kTeamMatrixSide + 1))] = 0;
    return matrix;
}

}  // namespace sample
