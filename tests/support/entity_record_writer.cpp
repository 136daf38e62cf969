/*
 * Writes one entity record in file order, with the version deciding which optional fields appear.
 * EntityRecord writes the identity, placement and health fields itself, then calls Movement and
 * AreaAndBlock, which append to the same writer, so the order of those calls is part of the
 * layout. Values are stored as given and are not converted between versions.
 */
#include "tests/support/entity_record_writer.h"

namespace testsupport {

namespace {

constexpr size_t kNameUnits = 64;

void Vector(BinaryWriter& w, const Floats3& v) { w.Vector3(v[0], v[1], v[2]); }

void Movement(BinaryWriter& w, int32_t version, const EntityRecordFields& f) {
    Vector(w, f.velocity);
    w.Float(f.maxSpeed).Int32(f.movementType).Float(f.acceleration).Float(f.brake).Float(f.damping);
    Vector(w, f.angularVelocity);
    w.Float(f.turnRate).Float(f.angularAcceleration).Float(f.angularBraking);
    // The additive vector is stored in every version, but its switch before it and the forward
    // speed after it only from version 14. The two tests cannot be merged without moving the
    // vector.
    if (version >= 14) w.Int32(f.additiveVelocityOn);
    Vector(w, f.additiveVelocity);
    if (version >= 14) w.Float(f.additiveForwardVelocity).Bytes(f.controlOptions);
    if (version >= 15) w.Float(f.minimumTurnSpeed).Byte(f.controlFlag);
    if (version >= 18) w.Byte(f.alternativeControls);
}

void AreaAndBlock(BinaryWriter& w, int32_t version, const EntityRecordFields& f) {
    w.Bytes(f.secondArea);
    Vector(w, f.areaMinimum);
    Vector(w, f.areaMaximum);
    for (int32_t setting : f.areaSettings) w.Int32(setting);
    w.Int32(f.killScore).Int32(f.storedIntA);
    Vector(w, f.storedVectorA);
    Vector(w, f.storedVectorB);
    w.Int32(f.storedIntB).Byte(f.removeWhenKilled).Byte(f.storedFlagA);
    // This byte sits between two that every version stores, so it shifts what follows. With the
    // default fields, the run from removeWhenKilled on is 0 1 0 at version 15, 0 1 0 1 at 16 and 0
    // 1 1 0 1 at 19.
    if (version >= 19) w.Byte(f.restartFlag);
    w.Byte(f.disableOutOfView);
    if (version >= 16) w.Byte(f.enableWhenInView);
    if (version >= 27) w.Float(f.stepSize).Float(f.stepInterval);
    for (int32_t word : f.controlBlock) w.Int32(word);
    w.Int32(f.team);
}

}  // namespace

BinaryWriter EntityRecord(int32_t version, const EntityRecordFields& f) {
    BinaryWriter w;
    w.Int32(f.uid).Byte(f.active).Byte(f.enabled).FixedName(f.name, kNameUnits);
    w.Int32(f.sourceNode).Int32(f.kind);
    Vector(w, f.rotationOffset);
    Vector(w, f.position);
    Vector(w, f.rotation);
    Vector(w, f.scale);
    w.Int32(f.effectNumber).Byte(f.spareByte).Int32(f.spareInt).Int32(f.health).Int32(f.unused);
    // The two ranges overlap: version 4 stores only the obsolete value, versions 5 to 10 store
    // both, and version 11 on stores only the collision response.
    if (version <= 10) w.Int32(f.obsolete);
    if (version >= 5) w.Int32(f.collisionResponse);
    Movement(w, version, f);
    AreaAndBlock(w, version, f);
    return w;
}

}  // namespace testsupport
