#include <algorithm>
#include <memory>

#include "basics/arena.h"
#include "basics/data/binary_reader.h"
#include "engine/model_info/model_info.h"
#include "game/definitions/particle_def.h"

namespace {

constexpr int32_t kLayerCountVersion = 6;
constexpr int32_t kSpreadFlagsVersion = 4;
constexpr int32_t kTrailVersion = 3;
constexpr int32_t kDirectionChangeVersion = 3;
constexpr int32_t kCollisionSizeVersion = 4;
constexpr int32_t kLastSkippedBlockVersion = 1;
constexpr size_t kSkippedKeyframeBlockBytes = 64;
// The fewest bytes a stored layer and keyframe take, so that a count is held to what is left.
constexpr size_t kMinLayerBytes = 175;
constexpr size_t kMinKeyframeBytes = 48;
// The layers made room for at once: a count only bounds what the bytes left could hold.
constexpr int32_t kLayersReservedAtOnce = 8;

// Names are read only for a count of 1 to capacity - 1; any other count leaves them empty.
template <size_t N>
void ReadName(CBinaryReader& file, char16_t (&field)[N]) {
    field[0] = u'\0';
    file.ReadCountedString(field, StringCountRule::Refuse);
}

// The fields below are read by CBinaryReader or, where the bytes hold them whole, by
// CWholeFields: one list of reads for both.
template <typename Fields>
[[gnu::always_inline]] inline void ReadColour(Fields& file, gfx::ColourValue& colour) {
    file.ReadFloat(colour.r);
    file.ReadFloat(colour.g);
    file.ReadFloat(colour.b);
    file.ReadFloat(colour.a);
}

size_t KeyframeBytes(int32_t version) {
    return 16 + 12 + 12 + (version <= kLastSkippedBlockVersion ? kSkippedKeyframeBlockBytes : 0) +
           (version >= kDirectionChangeVersion ? 16 : 0) + 8 + (version >= kCollisionSizeVersion ? 4 : 0);
}

template <typename Fields>
void ReadKeyframe(Fields& file, int32_t version, ParticleKeyframe& keyframe) {
    ReadColour(file, keyframe.colour);
    file.ReadVector3(keyframe.size);
    file.ReadVector3(keyframe.spin);
    if (version <= kLastSkippedBlockVersion) file.Skip(kSkippedKeyframeBlockBytes);
    if (version >= kDirectionChangeVersion) {
        file.ReadVector3(keyframe.directionChange);
        file.ReadFloat(keyframe.speedChange);
    }
    file.ReadFloat(keyframe.start);
    file.ReadFloat(keyframe.end);
    if (version >= kCollisionSizeVersion) file.ReadFloat(keyframe.collisionSize);
}

constexpr size_t kLayerHeadBytes = 1 + 4 + 4 + 12;

template <typename Fields>
void ReadLayerHead(Fields& file, ParticleLayerDef& layer) {
    file.ReadByte(layer.m_modelFlag);
    file.ReadInt32(layer.m_spareInt);
    file.ReadInt32(layer.m_emitterShape);
    file.ReadVector3(layer.m_emitterSize);
}

// What follows the model information up to the keyframes.
size_t LayerLookBytes(int32_t version) {
    return 12 + 4 * 4 + 1 + 3 * 4 + 16 + 3 * 12 + (version >= kSpreadFlagsVersion ? 2 : 0) + 2 * 12 + 16 + 1 + 4 +
           (version >= kTrailVersion ? 8 : 0);
}

template <typename Fields>
void ReadLayerLook(Fields& file, int32_t version, ParticleLayerDef& layer) {
    file.ReadVector3(layer.m_spareVector);
    file.ReadInt32(layer.m_spriteGroup);
    file.ReadInt32(layer.m_spriteId);
    file.ReadInt32(layer.m_maximumParticles);
    file.ReadInt32(layer.m_burstCount);
    file.ReadByte(layer.m_oneShot);
    file.ReadFloat(layer.m_emissionInterval);
    file.ReadFloat(layer.m_life);
    file.ReadFloat(layer.m_baseSize);
    ReadColour(file, layer.m_baseColour);
    file.ReadVector3(layer.m_spareVector2);
    file.ReadVector3(layer.m_launchVelocity);
    file.ReadVector3(layer.m_spread);
    if (version >= kSpreadFlagsVersion) {
        file.ReadByte(layer.m_randomSpread);
        file.ReadByte(layer.m_randomSpin);
    }
    file.ReadVector3(layer.m_emitterVectorA);
    file.ReadVector3(layer.m_emitterVectorB);
    ReadColour(file, layer.m_secondColour);
    file.ReadByte(layer.m_spareByte);
    file.ReadFloat(layer.m_sizeVariation);
    if (version >= kTrailVersion) {
        file.ReadFloat(layer.m_trailPointLife);
        file.ReadFloat(layer.m_trailWidth);
    }
}

}  // namespace

void ParticleKeyframe::Load(CBinaryReader& file, int32_t version) {
    file.ReadWhole(KeyframeBytes(version), [&](auto& fields) { ReadKeyframe(fields, version, *this); });
}

void ParticleLayerDef::Load(CBinaryReader& file, int32_t version, Arena* room) {
    file.ReadWhole(kLayerHeadBytes, [&](auto& fields) { ReadLayerHead(fields, *this); });
    ReadName(file, m_modelFileName);
    ReadName(file, m_secondName);
    file.ReadFloat(m_spareFloat);
    ReleaseModelInfo();
    m_modelInfo = room ? new (room->Allocate(sizeof(CModelInfo), alignof(CModelInfo))) CModelInfo(-1) : new CModelInfo(-1);
    m_modelInfoInRoom = room != nullptr;
    m_modelInfo->Load(file, version, 2);
    m_modelInfo->m_id = -1;
    file.ReadWhole(LayerLookBytes(version), [&](auto& fields) { ReadLayerLook(fields, version, *this); });
    LoadKeyframes(file, version);
    if (version >= kSpreadFlagsVersion) file.ReadInt32(m_physicsMode);
}

// Keyframes follow one another: each starts where the one before ends and keeps the length it
// was stored with. Past the sixteenth they are read and dropped.
void ParticleLayerDef::LoadKeyframes(CBinaryReader& file, int32_t version) {
    int32_t count = 0;
    file.ReadCount(count, kMinKeyframeBytes);
    m_keyframeCount = 0;
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        ParticleKeyframe read;
        read.Load(file, version);
        if (i >= kParticleKeyframes) continue;
        const float length = read.end - read.start;
        read.start = i == 0 ? 0.0f : m_keyframes[i - 1].end;
        read.end = i == 0 ? read.end : read.start + length;
        m_keyframes[i] = read;
        m_keyframeCount = i + 1;
    }
}

void ParticleDef::Load(CBinaryReader& file, int32_t version, Arena* room) {
    file.ReadInt32(m_id);
    ReadName(file, m_name);
    if (version < kLayerCountVersion) {
        if (m_layers.empty()) m_layers.emplace_back();
        m_layers.front().Load(file, version, room);
        return;
    }
    int32_t count = 0;
    file.ReadCount(count, kMinLayerBytes);
    ReleaseLayers();
    m_layers.clear();
    m_layers.reserve(static_cast<size_t>(std::min(count, kLayersReservedAtOnce)));
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) m_layers.emplace_back().Load(file, version, room);
}
