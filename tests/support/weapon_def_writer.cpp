/*
 * Writes a weapon definition as the base record, the counted name, the ammunition fields and then
 * the look fields, in that order. The version decides which fields exist and how wide some are.
 * Helpers append to one shared writer, so the order of calls is the file layout.
 */
#include "tests/support/weapon_def_writer.h"

#include <cstring>

namespace testsupport {

namespace {

void Vector(BinaryWriter& w, const std::array<float, 3>& v) { w.Vector3(v[0], v[1], v[2]); }

void Double(BinaryWriter& w, double value) {
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    w.Bytes(bytes);
}

void Ammunition(BinaryWriter& w, const WeaponDefFields& f, int32_t version) {
    if (version >= 23) {
        w.Int32(f.clipMode).Byte(f.unlimitedAmmo);
    } else {
        // The older form drops unlimitedAmmo and puts a recognisable filler after the one-byte
        // mode. Both forms take five bytes, so the fields after them keep their offsets.
        w.Byte(static_cast<uint8_t>(f.clipMode)).Int32(0x5A5A5A5A);
    }
    w.Int32(f.maxAmmo).Int32(f.clipAmmo).Float(f.fireRange).Float(f.speed).Float(f.damage);
    w.Int32(f.maxActiveBullets).Int32(f.bulletsPerPress);
    Double(w, f.chamberTime);
    Double(w, f.reloadTime);
    Vector(w, f.positionOffset);
    w.Int32(f.bulletId);
}

void Look(BinaryWriter& w, const WeaponDefFields& f, int32_t version) {
    w.Int32(f.movementType);
    for (size_t i = 0; i < 27; ++i) {
        w.Int32(f.controlBlock ? (*f.controlBlock)[i] : f.controlWordBase + static_cast<int32_t>(i));
    }
    w.Int32(f.templateId);
    Vector(w, f.rotationOffset);
    // Filler blocks depend on version separately from the fields: versions 4 and 5 carry both of
    // them as well as the flag and intValue.
    if (version <= 5) w.Bytes(std::string(64, 'N'));
    Vector(w, f.scale);
    w.Int32(f.fireSoundId).Int32(f.reloadSoundId).Int32(f.muzzleParticleId);
    if (version < 9) w.Bytes(std::string(24, 'D'));
    if (version >= 4) w.Byte(f.flag).Int32(f.intValue);
    if (version >= 9) w.Int32(f.streamParticleId).Float(f.minimumStreamTime).Float(f.maximumStreamTime);
}

}  // namespace

BinaryWriter WeaponDefRecord(const WeaponDefFields& fields, int32_t version) {
    BinaryWriter w = SystemRecord(fields.base);
    const int32_t length = fields.nameLength >= 0 ? fields.nameLength : static_cast<int32_t>(fields.name.size());
    w.Int32(length).Units(fields.name);
    Ammunition(w, fields, version);
    Look(w, fields, version);
    return w;
}

}  // namespace testsupport
