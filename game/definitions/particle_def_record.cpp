#include <algorithm>
#include <memory>

#include "Halvorn/Hvn/ModelInfo/model_info.h"
#include "app/data/binary_reader.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/record_room.h"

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

void ReadColour(CBinaryReader& file, gfx::ColourValue& colour) {
    file.ReadFloat(colour.r);
    file.ReadFloat(colour.g);
    file.ReadFloat(colour.b);
    file.ReadFloat(colour.a);
}

}  // namespace

void ParticleKeyframe::Load(CBinaryReader& file, int32_t version) {
    ReadColour(file, colour);
    file.ReadVector3(size);
    file.ReadVector3(spin);
    if (version <= kLastSkippedBlockVersion) file.Skip(kSkippedKeyframeBlockBytes);
    if (version >= kDirectionChangeVersion) {
        file.ReadVector3(directionChange);
        file.ReadFloat(speedChange);
    }
    file.ReadFloat(start);
    file.ReadFloat(end);
    if (version >= kCollisionSizeVersion) file.ReadFloat(collisionSize);
}

void ParticleLayerDef::Load(CBinaryReader& file, int32_t version, RecordRoom<CModelInfo>* room) {
    file.ReadByte(m_modelFlag);
    file.ReadInt32(m_spareInt);
    file.ReadInt32(m_emitterShape);
    file.ReadVector3(m_emitterSize);
    ReadName(file, m_modelFileName);
    ReadName(file, m_secondName);
    file.ReadFloat(m_spareFloat);
    ReleaseModelInfo();
    m_modelInfo = room ? new (room->Take()) CModelInfo(-1) : new CModelInfo(-1);
    m_modelInfoInRoom = room != nullptr;
    m_modelInfo->Load(file, version, 2);
    m_modelInfo->m_id = -1;
    file.ReadVector3(m_spareVector);
    file.ReadInt32(m_spriteGroup);
    file.ReadInt32(m_spriteId);
    file.ReadInt32(m_maximumParticles);
    file.ReadInt32(m_burstCount);
    file.ReadByte(m_oneShot);
    file.ReadFloat(m_emissionInterval);
    file.ReadFloat(m_life);
    file.ReadFloat(m_baseSize);
    ReadColour(file, m_baseColour);
    file.ReadVector3(m_spareVector2);
    file.ReadVector3(m_launchVelocity);
    file.ReadVector3(m_spread);
    if (version >= kSpreadFlagsVersion) {
        file.ReadByte(m_randomSpread);
        file.ReadByte(m_randomSpin);
    }
    file.ReadVector3(m_emitterVectorA);
    file.ReadVector3(m_emitterVectorB);
    ReadColour(file, m_secondColour);
    file.ReadByte(m_spareByte);
    file.ReadFloat(m_sizeVariation);
    if (version >= kTrailVersion) {
        file.ReadFloat(m_trailPointLife);
        file.ReadFloat(m_trailWidth);
    }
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

void ParticleDef::Load(CBinaryReader& file, int32_t version, RecordRoom<CModelInfo>* room) {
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
