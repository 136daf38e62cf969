/*
 * Builds a generator record whose layout follows the record version, which itself depends on the
 * map version. That one resolved version decides both the spawn point layout and whether maxActive
 * is stored.
 */
#include "tests/support/npc_generator_record_writer.h"

#include <cstring>

namespace testsupport {

namespace {

void Double(BinaryWriter& out, double value) {
    uint8_t bytes[sizeof value];
    // Copies the value's bytes as the host holds them.
    std::memcpy(bytes, &value, sizeof value);
    out.Bytes(bytes);
}

void Point(BinaryWriter& out, int32_t recordVersion, const SpawnPointFields& p) {
    out.Vector3(p.position[0], p.position[1], p.position[2]);
    out.Vector3(p.rotation[0], p.rotation[1], p.rotation[2]);
    if (recordVersion < 2) return;
    // A first byte of 40 gives 40 to 51; past 255 the cast wraps to 0.
    for (uint8_t i = 0; i < 12; ++i) out.Byte(static_cast<uint8_t>(p.spareFirst + i));
    out.Vector3(p.spareVector[0], p.spareVector[1], p.spareVector[2]);
}

}  // namespace

BinaryWriter GeneratorRecord(int32_t mapVersion, const GeneratorRecordFields& f) {
    BinaryWriter out;
    // Below map version 48 the recordVersion field is ignored.
    const int32_t version = mapVersion >= 48 ? f.recordVersion : 1;
    if (mapVersion >= 48) out.Int32(version);
    out.CountedString(f.name);
    out.Int32(f.pointCount.value_or(static_cast<int32_t>(f.points.size())));
    for (const SpawnPointFields& point : f.points) Point(out, version, point);
    out.Int32(f.minAtOnce).Int32(f.maxAtOnce);
    Double(out, f.minSpawnTime);
    Double(out, f.maxSpawnTime);
    if (version >= 3) out.Int32(f.maxActive);
    out.Int32(f.maxCanGenerate).Int32(f.templateUID).Int32(f.coordType).Byte(f.enabled);
    return out;
}

}  // namespace testsupport
