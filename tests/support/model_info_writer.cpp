/*
 * Turns model-information records into bytes by appending to the caller's BinaryWriter, field
 * after field in stored order. WriteModelInfo drives the rest: it settles the record version, then
 * passes it to the collision shape and event effect writers, whose layouts depend on it, while
 * parameters and tag points have one layout. Nothing is checked against the data, so a count or
 * kind that a test sets goes out as given.
 */
#include "tests/support/model_info_writer.h"

#include <cstring>

namespace testsupport {

namespace {

// Zero means the kind has no fixed-size block, and WriteShaderParam uses it as the test for moving
// on to the text kinds.
size_t StoredValueBytes(int32_t kind) {
    switch (kind) {
    case 1:
        return 16;
    case 2:
    case 3:
    case 4:
        return 64;
    case 5:
        return 128;
    default:
        return 0;
    }
}

void Vector(BinaryWriter& out, const std::array<float, 3>& v) { out.Vector3(v[0], v[1], v[2]); }

// An override changes only the stored number. With two entries and a count of 5, the 5 is written
// and two entries follow it.
int32_t CountOf(const std::optional<int32_t>& count, size_t size) {
    return count ? *count : static_cast<int32_t>(size);
}

}  // namespace

std::vector<uint8_t> Int32Values(const std::vector<int32_t>& values) {
    std::vector<uint8_t> bytes(values.size() * 4);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The copy keeps the host's byte order.
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

std::vector<uint8_t> FloatValues(const std::vector<float>& values) {
    std::vector<uint8_t> bytes(values.size() * 4);
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

void WriteShaderParam(BinaryWriter& out, const ShaderParamRecord& record) {
    out.Int32(CountOf(record.nameLength, record.name.size())).Bytes(record.name);
    out.Int32(record.kind);
    if (const size_t size = StoredValueBytes(record.kind)) {
        std::vector<uint8_t> values = record.values;
        // Fits the values to the kind's size in both directions: for kind 4, 12 given bytes gain
        // 52 zeros, and 80 given bytes are cut to 64.
        values.resize(size, 0);
        out.Bytes(values);
    } else if (record.kind == 7) {
        out.Int32(CountOf(record.textLength, record.text.size())).Bytes(record.text);
    } else if (record.kind == 6 || record.kind == 8) {
        // This length counts 16-bit units, not bytes, whereas the kind 7 length above counts
        // chars.
        out.Int32(CountOf(record.textLength, record.textureName.size())).Units(record.textureName);
    }
    // Written for every kind. A kind outside 1 to 8 has no value part, so these fields directly
    // follow the kind.
    out.Int32(record.elementCount).Byte(record.automatic).Byte(record.applied);
}

void WriteTagPoint(BinaryWriter& out, const TagPointRecord& record) {
    out.Int32(CountOf(record.nameLength, record.name.size())).Units(record.name);
    out.Int32(record.type);
    Vector(out, record.position);
    Vector(out, record.rotation);
    out.Int32(record.bone).Int32(record.keptValue).UInt32(record.vertexIndex).UInt32(record.faceIndex);
    out.Int32(record.meshContainerNumber);
}

void WriteEventEffect(BinaryWriter& out, const EventEffectRecord& record, int32_t version) {
    out.Int32(record.eventIndex).Int32(record.particleDefinition);
    Vector(out, record.particleRotation);
    // Version 0 has 64 filler bytes between rotation and scale. A reader that fails to skip them
    // takes 0xEE bytes as the scale.
    if (version == 0) out.Bytes(std::vector<uint8_t>(64, 0xEE));
    Vector(out, record.particleScale);
    // The two version 8 vectors go in before the older bank vector, so in versions 2 to 7 bank
    // comes straight after the scale.
    if (version >= 8) {
        Vector(out, record.rotationOffset);
        Vector(out, record.secondScale);
    }
    if (version >= 2) Vector(out, record.bank);
    out.Int32(record.soundCue).Int32(record.animation).Int32(record.tagPoint);
    if (version >= 7) {
        out.Byte(record.useOuterGlow).Byte(record.useInnerGlow);
        out.Float(record.outerGlowDuration).Float(record.innerGlowDuration);
        for (int32_t value : record.keptValues) out.Int32(value);
        out.Int32(record.spriteGroup).Int32(record.spriteIndex);
    }
    // At version 6 this byte directly follows the tag point; from 7 on the glow and sprite fields
    // stand between them.
    if (version >= 6) out.Byte(record.selfRighting);
    if (version < 8) return;
    out.Byte(record.useMicroPause).Byte(record.useCameraShake).Byte(record.cameraRoll);
    // Version 8 alone has a fourth byte after the three flags; from version 9 on the shake
    // duration follows them at once.
    if (version == 8) out.Byte(0xEE);
    out.Float(record.cameraShakeDuration).Float(record.cameraShakeSeverity);
    out.Byte(record.useSlowMotion).Float(record.slowMotionDuration).Float(record.slowMotionSpeed);
    out.Int32(record.cameraShot).Byte(record.keptByte);
    for (float value : record.keptFloats) out.Float(value);
    out.Float(record.keptFloat);
}

void WriteCollisionShape(BinaryWriter& out, const CollisionShapeRecord& record, int32_t version) {
    out.Int32(record.primitive);
    Vector(out, record.offset);
    Vector(out, record.rotation);
    // Version 0 puts filler on both sides of the scale, 128 bytes in all, so the kept value moves
    // as well.
    if (version == 0) out.Bytes(std::vector<uint8_t>(64, 0xEE));
    Vector(out, record.scale);
    if (version == 0) out.Bytes(std::vector<uint8_t>(64, 0xEE));
    out.Int32(record.keptValue);
}

void WriteModelInfo(BinaryWriter& out, const ModelInfoRecord& record) {
    // A record without a version takes the version 0 layout and stores no version word. Setting
    // the version to 0 gives the same layout behind a zero word.
    const int32_t version = record.recordVersion.value_or(0);
    if (record.recordVersion) out.Int32(*record.recordVersion);
    out.Int32(record.id);
    out.CountedString(record.modelFileName).CountedString(record.collisionMeshName).CountedString(record.effectName);
    out.Int32(CountOf(record.mainParameterCount, record.mainParameters.size()));
    for (const ShaderParamRecord& parameter : record.mainParameters) WriteShaderParam(out, parameter);
    out.Int32(CountOf(record.materialBlockCount, record.materialBlocks.size()));
    for (const MaterialBlockRecord& block : record.materialBlocks) {
        out.Int32(block.level).Int32(block.material).CountedString(block.effectName);
        out.Int32(CountOf(block.parameterCount, block.parameters.size()));
        for (const ShaderParamRecord& parameter : block.parameters) WriteShaderParam(out, parameter);
    }
    out.Byte(record.physicsEnabled);
    for (float value : record.physics) out.Float(value);
    out.Byte(record.physics2D);
    Vector(out, record.defaultForce);
    for (float value : record.thrustForces) out.Float(value);
    out.Int32(CountOf(record.collisionShapeCount, record.collisionShapes.size()));
    for (const CollisionShapeRecord& shape : record.collisionShapes) WriteCollisionShape(out, shape, version);
    out.Int32(record.collisionGroup).Float(record.sphereRadius);
    if (version >= 4) {
        for (float value : record.damage) out.Float(value);
    }
    out.Byte(record.useSpriteMask).Byte(record.spriteFlags);
    if (version >= 10) out.Int32(record.visualDirections).Int32(record.directionMethod);
    out.Int32(CountOf(record.tagPointCount, record.tagPoints.size()));
    for (const TagPointRecord& tag : record.tagPoints) WriteTagPoint(out, tag);
    // Below version 5 no count is stored and eventEffectCount has no effect, but the listed
    // effects are still written.
    if (version >= 5) out.Int32(CountOf(record.eventEffectCount, record.eventEffects.size()));
    for (const EventEffectRecord& effect : record.eventEffects) WriteEventEffect(out, effect, version);
}

std::vector<EventEffectRecord> NumberedEventEffects(int count) {
    // The count must not be negative, as the cast would turn it into a huge size.
    std::vector<EventEffectRecord> effects(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) effects[static_cast<size_t>(i)].eventIndex = i;
    return effects;
}

}  // namespace testsupport
