/*
 * Builds particle definition files from the outside in: header and count, then each definition
 * with its layers, and in each layer a model-information record and the keyframes. The file
 * version is handed down unchanged and selects the fields at each level. The embedded model
 * information is the exception, as it follows its own record version.
 */
#include "tests/support/particle_def_writer.h"

namespace testsupport {

namespace {

template <size_t N>
BinaryWriter& Floats(BinaryWriter& out, const std::array<float, N>& values) {
    for (float value : values) out.Float(value);
    return out;
}

// The length can disagree with the units that follow, which are the whole name in any case.
BinaryWriter& Name(BinaryWriter& out, const std::u16string& name, std::optional<int32_t> length) {
    out.Int32(length.value_or(static_cast<int32_t>(name.size())));
    return out.Units(name);
}

}  // namespace

// Clearing both names replaces the ship defaults, while the single default collision shape stays.
// This is also the default for a layer's modelInfo.
ModelInfoRecord ParticleLayerRecord::ParticleModelInfo() {
    ModelInfoRecord info;
    info.id = 9;
    info.modelFileName.clear();
    info.collisionMeshName.clear();
    info.sphereRadius = 1.0f;
    return info;
}

ParticleKeyframeRecord KeyframeSpanning(float start, float end) {
    ParticleKeyframeRecord keyframe;
    keyframe.start = start;
    keyframe.end = end;
    return keyframe;
}

ParticleDefRecord ParticleDefOf(int32_t id, std::u16string name, std::vector<ParticleLayerRecord> layers) {
    ParticleDefRecord definition;
    definition.id = id;
    definition.name = std::move(name);
    definition.layers = std::move(layers);
    return definition;
}

void WriteParticleKeyframe(BinaryWriter& out, const ParticleKeyframeRecord& record, int32_t version) {
    Floats(out, record.colour);
    Floats(out, record.size);
    Floats(out, record.spin);
    // Versions 0 and 1 have 64 filler bytes here, ahead of the times. Version 2 has neither these
    // nor the version 3 fields, so its times directly follow the spin.
    if (version <= 1) out.Bytes(std::vector<uint8_t>(64, 0xEE));
    if (version >= 3) Floats(out, record.directionChange).Float(record.speedChange);
    out.Float(record.start).Float(record.end);
    if (version >= 4) out.Float(record.collisionSize);
}

void WriteParticleLayer(BinaryWriter& out, const ParticleLayerRecord& record, int32_t version) {
    out.Byte(record.modelFlag).Int32(record.spareInt).Int32(record.emitterShape);
    Floats(out, record.emitterSize);
    Name(out, record.modelFileName, record.modelFileNameLength);
    Name(out, record.secondName, std::nullopt);
    out.Float(record.spareFloat);
    // Works on a copy, since older file versions change the record and the caller's must stay as
    // it was.
    ModelInfoRecord info = record.modelInfo;
    if (version < 2) {
        // Without a record version the record holds the oldest layout's 24 event effects.
        info.recordVersion.reset();
        // The oldest layout stores no effect count, so the number of effects must be right by
        // itself. A list the test supplies is kept at its own length.
        if (info.eventEffects.empty()) info.eventEffects = NumberedEventEffects(24);
    }
    // From file version 2 on, the record version goes out as the test set it, 10 by default, and
    // is not derived from the file version.
    WriteModelInfo(out, info);
    Floats(out, record.spareVector);
    out.Int32(record.spriteGroup).Int32(record.spriteId).Int32(record.maximumParticles).Int32(record.burstCount);
    out.Byte(record.oneShot).Float(record.emissionInterval).Float(record.life).Float(record.baseSize);
    Floats(out, record.baseColour);
    Floats(out, record.spareVector2);
    Floats(out, record.launchVelocity);
    Floats(out, record.spread);
    if (version >= 4) out.Byte(record.randomSpread).Byte(record.randomSpin);
    Floats(out, record.emitterVectorA);
    Floats(out, record.emitterVectorB);
    Floats(out, record.secondColour);
    out.Byte(record.spareByte).Float(record.sizeVariation);
    if (version >= 3) out.Float(record.trailPointLife).Float(record.trailWidth);
    // The count precedes the keyframes in every version, and each keyframe is laid out by the same
    // file version as its layer.
    out.Int32(record.keyframeCount.value_or(static_cast<int32_t>(record.keyframes.size())));
    for (const ParticleKeyframeRecord& keyframe : record.keyframes) WriteParticleKeyframe(out, keyframe, version);
    if (version >= 4) out.Int32(record.physicsMode);
}

std::vector<uint8_t> ParticlePreviewPattern(int32_t id) {
    std::vector<uint8_t> pixels(kParticlePreviewBytes);
    // The cast keeps the low byte. Id 3 gives 3, 10, 17 and so on, reaching 255 at index 36 and
    // wrapping to 6 at index 37. Ids that differ by a multiple of 256 give the same pattern.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(id));
    return pixels;
}

void WriteParticleDef(BinaryWriter& out, const ParticleDefRecord& record, int32_t version) {
    out.Int32(record.id);
    Name(out, record.name, record.nameLength);
    // Before version 6 no layer count is stored and layerCount has no effect, though every listed
    // layer is still written.
    if (version >= 6) out.Int32(record.layerCount.value_or(static_cast<int32_t>(record.layers.size())));
    for (const ParticleLayerRecord& layer : record.layers) WriteParticleLayer(out, layer, version);
    // A preview set by the test goes out at its own length, without padding or cutting to
    // kParticlePreviewBytes, so a short one shifts whatever follows.
    out.Bytes(record.preview.empty() ? ParticlePreviewPattern(record.id) : record.preview);
}

BinaryWriter ParticleDefFile(int32_t version, const std::vector<ParticleDefRecord>& definitions,
                             std::optional<uint32_t> count) {
    BinaryWriter out;
    // An override changes this number alone; the loop still writes the whole list.
    out.Header(kParticleDefMagic, version).UInt32(count.value_or(static_cast<uint32_t>(definitions.size())));
    for (const ParticleDefRecord& definition : definitions) WriteParticleDef(out, definition, version);
    return out;
}

}  // namespace testsupport
