/*
 * Writes a bullet definition as a file of the given version would hold it, the entity record first
 * and the bullet's fields after it. Each version test adds a field or changes its width, so the
 * order of the statements is the layout itself.
 */
#include "tests/support/bullet_record_writer.h"

#include "tests/support/entity_record_writer.h"

namespace testsupport {

namespace {

void Vector(BinaryWriter& w, const std::array<float, 3>& v) { w.Vector3(v[0], v[1], v[2]); }

}  // namespace

BinaryWriter BulletRecord(int32_t version, const BulletRecordFields& f) { return BulletRecord(version, f, {}); }

BinaryWriter BulletRecord(int32_t version, const BulletRecordFields& f, const EntityRecordFields& entity) {
    BinaryWriter w = EntityRecord(version, entity);
    w.CountedString(f.name).Int32(f.templateId).Float(f.range).Float(f.speed).Float(f.damageMultiplier);
    w.Int32(f.soundCueId);
    if (version > 6) w.Int32(f.trailParticleId);
    // From version 13 on, 28 bytes: two vectors of 12 with an id between them.
    if (version > 12) {
        Vector(w, f.trailScale);
        w.Int32(f.impactParticleId);
        Vector(w, f.impactScale);
    }
    // The same value takes four bytes from version 10 on, one byte in versions 7 to 9, and is
    // absent before that.
    if (version > 9) {
        w.Int32(f.homingType);
    } else if (version >= 7) {
        w.Byte(static_cast<uint8_t>(f.homingType));
    }
    if (version > 6) w.Float(f.turnRate);
    if (version > 7) {
        Vector(w, f.scaleChange);
        w.Float(f.scaleChangeDuration).Byte(f.options[0]).Byte(f.options[1]).Byte(f.options[2]);
    }
    if (version >= 3) w.Byte(f.inheritActiveArea).Int32(f.areaActionOverride);
    return w;
}

}  // namespace testsupport
