/*
 * Builds the byte records of lights, position markers, sounds and particles, each in a fresh
 * writer handed back to the caller. Fields follow one another with no tags between them, so where
 * a record varies, the map version alone decides which fields are there, and it must be that of
 * the file the record goes into.
 */
#include "tests/support/level_element_writer.h"

namespace testsupport {

BinaryWriter LightRecord(int32_t mapVersion, const LightRecordFields& f) {
    BinaryWriter out;
    out.CountedString(f.name).Int32(f.kind).Int32(f.levelId);
    for (float c : f.colour) out.Float(c);
    out.Vector3(f.position[0], f.position[1], f.position[2]);
    out.Vector3(f.direction[0], f.direction[1], f.direction[2]);
    if (mapVersion >= 35) out.Vector3(f.rotation[0], f.rotation[1], f.rotation[2]);
    const auto slot = static_cast<uint16_t>(f.slot);
    // Low byte first: slot 9 becomes 09 00, and -1 becomes FF FF because the unsigned cast keeps
    // its bits.
    out.Byte(static_cast<uint8_t>(slot)).Byte(static_cast<uint8_t>(slot >> 8));
    for (float c : f.cone) out.Float(c);
    for (uint8_t flag : f.flags) out.Byte(flag);
    out.Byte(f.lit);
    if (mapVersion >= 17) out.Byte(f.castsShadow);
    return out;
}

BinaryWriter GameLightRecord(int32_t mapVersion, const LightRecordFields& fields, const GameLightFields& game) {
    BinaryWriter out = LightRecord(mapVersion, fields);
    // Below version 20 the record equals the plain light record.
    if (mapVersion >= 20) out.Int32(game.attachedUid).Int32(game.tagIndex);
    if (mapVersion >= 21) out.Int32(game.option);
    return out;
}

BinaryWriter PositionRecord(int32_t uid, std::u16string_view name, std::array<float, 3> point) {
    BinaryWriter out;
    out.Int32(uid).CountedString(name).Vector3(point[0], point[1], point[2]);
    return out;
}

BinaryWriter SoundRecord(std::u16string_view name, std::array<float, 3> position, int32_t cue) {
    BinaryWriter out;
    out.CountedString(name).Vector3(position[0], position[1], position[2]).Int32(cue).Byte(1);
    return out;
}

BinaryWriter ParticleSystemRecord(int32_t mapVersion, std::u16string_view name, int32_t definition) {
    BinaryWriter out;
    out.CountedString(name).Vector3(4, 5, 6).Int32(definition).Byte(1);
    if (mapVersion > 13) out.Byte(1).Vector3(0, 0, 10);
    return out;
}

}  // namespace testsupport
