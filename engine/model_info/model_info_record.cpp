#include <algorithm>

#include "engine/model_info/model_info.h"
#include "engine/model_info/shared_effect_table.h"

namespace {

constexpr int32_t kEffectNameCapacity = 256;
// The fewest bytes each stored record takes, so that a count can be held to what is left.
constexpr size_t kMinShaderParamBytes = 14;
constexpr size_t kMinMaterialBlockBytes = 16;
constexpr size_t kMinCollisionShapeBytes = 44;
constexpr size_t kOldCollisionShapeExtraBytes = 128;
constexpr size_t kMinTagPointBytes = 52;
constexpr size_t kMinEventEffectBytes = 56;
// Record versions up to 2 hold 24 event effects, 3 and 4 hold 28; later ones count theirs.
constexpr int32_t kOldEventEffects = 24;
constexpr int32_t kMiddleEventEffects = 28;
// What an editor left in a sprite-flags byte it never set.
constexpr uint8_t kUnsetSpriteFlags = 0xCD;

// 0 empties the name; 1 to 63 units are read; any other count reads nothing.
void ReadModelName(CBinaryReader& file, char16_t (&field)[kModelNameCapacity]) {
    file.ReadCountedString(field, StringCountRule::RefuseButEmptyOnZero);
}

// The shared effect an effect name selects, 0 for none. The name read is terminated; one
// refused leaves the field empty, so the rest of it is never filled.
int32_t ReadEffectIndex(CBinaryReader& file) {
    char16_t name[kEffectNameCapacity];
    name[0] = u'\0';
    file.ReadCountedString(name, StringCountRule::Refuse);
    return FindSharedEffectIndex(name);
}

}  // namespace

bool CModelInfo::Load(CBinaryReader& file, int32_t fileVersion, int32_t recordKind) {
    const size_t refusedBefore = file.RefusedCounts();
    int32_t version = 0;
    if (ModelInfoRecordHasVersion(fileVersion, recordKind)) file.ReadInt32(version);
    file.ReadInt32(m_id);
    ReadModelName(file, m_modelFileName);
    ReadModelName(file, m_collisionMeshName);
    if (const int32_t index = ReadEffectIndex(file)) m_mainEffectIndex = index;
    int32_t mainCount = 0;
    file.ReadCount(mainCount, kMinShaderParamBytes);
    LoadParameters(file, m_mainParameters, mainCount);
    AutoSetDefaultEditableParameters(mainCount);
    int32_t blockCount = 0;
    file.ReadCount(blockCount, kMinMaterialBlockBytes);
    for (int32_t i = 0; i < blockCount && file.BeginRecord(); ++i) LoadMaterialBlock(file);
    LoadPhysics(file, version);
    uint8_t spriteFlags = 0;
    file.ReadByte(m_useSpriteMask);
    if (file.ReadByte(spriteFlags)) m_spriteFlags = spriteFlags == kUnsetSpriteFlags ? 0 : spriteFlags;
    if (version >= 10) {
        file.ReadInt32(m_visualDirections);
        file.ReadInt32(m_directionMethod);
    }
    LoadTagPoints(file);
    LoadEventEffects(file, version);
    // A list count cut to the bytes left lets the fields after the list be read from the
    // wrong place, so the record is not whole even when the reader did not run out.
    return !file.IsShort() && file.RefusedCounts() == refusedBefore;
}

void CModelInfo::LoadParameters(CBinaryReader& file, ShaderParam** table, int32_t count) {
    int entry = 0;
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        ShaderParam* slot = table && entry < kParameterEntries ? AllocShaderParam() : nullptr;
        if (!slot) {
            ShaderParam::Skip(file);
            continue;
        }
        slot->Load(file);
        table[entry++] = slot;
    }
}

void CModelInfo::LoadMaterialBlock(CBinaryReader& file) {
    int32_t level = -1;
    int32_t material = -1;
    file.ReadInt32(level);
    file.ReadInt32(material);
    const int32_t effectIndex = ReadEffectIndex(file);
    int32_t count = 0;
    file.ReadCount(count, kMinShaderParamBytes);
    const bool placed = level >= 0 && level < kMeshLevels && material >= 0 && material < kMaterialsPerLevel;
    if (placed && effectIndex != 0) m_materialEffectIndices[level][material] = effectIndex;
    LoadParameters(file, placed && count > 0 ? MaterialEntries(level, material) : nullptr, count);
}

void CModelInfo::LoadPhysics(CBinaryReader& file, int32_t recordVersion) {
    file.ReadByte(m_physicsEnabled);
    for (float* value : {&m_mass, &m_density, &m_restitution, &m_staticFriction, &m_dynamicFriction, &m_linearDamping,
                         &m_angularDamping}) {
        file.ReadFloat(*value);
    }
    file.ReadByte(m_physics2D);
    file.ReadVector3(m_defaultForce);
    for (float& thrust : m_thrustForces) file.ReadFloat(thrust);
    LoadCollisionShapes(file, recordVersion);
    file.ReadInt32(m_collisionGroup);
    file.ReadFloat(m_sphereRadius);
    if (recordVersion >= 4) {
        file.ReadFloat(m_collisionDamage);
        file.ReadFloat(m_damageAtMinSpeed);
        file.ReadFloat(m_damageAtMaxSpeed);
    }
}

void CModelInfo::LoadCollisionShapes(CBinaryReader& file, int32_t recordVersion) {
    const size_t shapeBytes = kMinCollisionShapeBytes + (recordVersion == 0 ? kOldCollisionShapeExtraBytes : 0);
    int32_t count = 0;
    file.ReadCount(count, shapeBytes);
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        CollisionShape scratch;
        (i < kCollisionShapeCapacity ? m_collisionShapes[i] : scratch).Load(file, recordVersion);
    }
    m_collisionShapeCount = std::min(count, kCollisionShapeCapacity);
}

void CModelInfo::LoadTagPoints(CBinaryReader& file) {
    int32_t count = 0;
    file.ReadCount(count, kMinTagPointBytes);
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        CTagPoint scratch;
        (i < kTagPointCapacity ? m_tagPoints[i] : scratch).Load(file);
    }
    m_tagPointCount = std::min(count, kTagPointCapacity);
}

void CModelInfo::LoadEventEffects(CBinaryReader& file, int32_t recordVersion) {
    int32_t count = recordVersion <= 2 ? kOldEventEffects : kMiddleEventEffects;
    if (recordVersion >= 5) file.ReadCount(count, kMinEventEffectBytes);
    // Read over the effect the event has; only one that differs from it is kept.
    for (int32_t i = 0; i < count && file.BeginRecord(); ++i) {
        const CEventEffect* had = GetEventEffect(i);
        CEventEffect read = had ? *had : CEventEffect();
        read.Load(file, recordVersion);
        if (had && !(read == *had)) *EditEventEffect(i) = read;
    }
}
