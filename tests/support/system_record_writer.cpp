/*
 * Writes the fixed-size base record of a system. The name field takes 64 units whatever the name's
 * length, so the sizes add up to 6 + 128 + 4 + 48 + 8 = 194 bytes, which is kSystemRecordBytes.
 */
#include "tests/support/system_record_writer.h"

namespace testsupport {

namespace {

void Vector(BinaryWriter& w, const std::array<float, 3>& v) { w.Vector3(v[0], v[1], v[2]); }

}  // namespace

BinaryWriter SystemRecord(const SystemRecordFields& fields) {
    BinaryWriter w;
    w.Int32(fields.uid).Byte(fields.active).Byte(fields.enabled);
    w.FixedName(fields.name, kSystemRecordNameUnits);
    w.Int32(fields.storedIntA);
    Vector(w, fields.storedVector);
    Vector(w, fields.position);
    Vector(w, fields.rotation);
    Vector(w, fields.scale);
    w.Int32(fields.storedIntB).Int32(fields.storedIntC);
    return w;
}

}  // namespace testsupport
