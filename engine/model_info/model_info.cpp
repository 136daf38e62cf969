/*
 * Keeps a model's shader parameters, collision shapes, tag points and event effects, and answers
 * queries about them. Parameters live in a store of fixed size, and the main table holds plain
 * pointers into it. The setters take a slot from the store when an entry has none, while the
 * getters give a neutral value for an entry that is empty or out of range. The parameter store,
 * material tables and event effects are allocated only when something first needs to write to
 * them.
 */
#include "engine/model_info/model_info.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/model_info/name_compare.h"
#include "platform/os/text_cut.h"

namespace {

// Event 0 is the entity's destruction: an explosion and its sound unless the record says otherwise.
constexpr int32_t kDestroyedParticleDefinition = 3;
constexpr int32_t kDestroyedSoundCue = 23;

// A null name becomes an empty one, and a long name is cut to kNameCapacity - 1 characters to
// leave room for the ending zero.
void CopyName(ShaderParam& slot, const char* name) {
    const size_t length = name ? strnlen(name, ShaderParam::kNameCapacity - 1) : 0;
    std::copy_n(name ? name : "", length, slot.m_name);
    slot.m_name[length] = '\0';
}

// An event's effect before its record is read: cleared, then playing nothing.
CEventEffect UnsetEventEffect() {
    CEventEffect effect;
    // Clear leaves the glow, shake and slow-motion values at 0, unlike in a newly constructed
    // effect. Only the fields set below get their "none" or unit value back.
    effect.Clear();
    effect.m_particleDefinition = -1;
    effect.m_particleScale = CVector3(1.0f, 1.0f, 1.0f);
    effect.m_soundCue = -1;
    effect.m_animation = -1;
    effect.m_tagPoint = -1;
    effect.m_spriteGroup = -1;
    effect.m_spriteIndex = -1;
    return effect;
}

// Every event's effect before its record is read, worked out once and shared.
const std::array<CEventEffect, kEventEffectCount>& UnsetEventEffects() {
    // Built on the first call and only once, even if several threads arrive together.
    static const std::array<CEventEffect, kEventEffectCount> table = [] {
        std::array<CEventEffect, kEventEffectCount> effects;
        const CEventEffect unset = UnsetEventEffect();
        for (int32_t i = 0; i < kEventEffectCount; ++i) {
            effects[i] = unset;
            effects[i].m_eventIndex = i;
        }
        // This has to follow the loop, which overwrites every entry with the unset effect.
        effects[0].m_particleDefinition = kDestroyedParticleDefinition;
        effects[0].m_soundCue = kDestroyedSoundCue;
        return effects;
    }();
    return table;
}

// Gives the reference back only while the manager exists and the count is above 0, but nulls the
// caller's pointer in every case, so a second call does nothing.
void ReleaseTexture(CTexture*& texture) {
    if (texture && g_pTextureManager && texture->GetRefCount() > 0) g_pTextureManager->ReleaseTexture(texture);
    texture = nullptr;
}

}  // namespace

// A file of version 5 has a version for record kinds 1 and 2 but not for kind 0; an unknown kind
// never has one.
bool ModelInfoRecordHasVersion(int32_t fileVersion, int32_t recordKind) {
    switch (recordKind) {
    case 0:
        return fileVersion >= 16;
    case 1:
        return fileVersion >= 4;
    case 2:
        return fileVersion >= 2;
    default:
        return false;
    }
}

CModelInfo::CModelInfo(int32_t id) : m_id(id) {
    // Index 0 is the shape held in place, so this does not make the other 15.
    m_collisionShapes[0].m_primitive = kCollisionSphere;
}

void CModelInfo::SetModelFileName(const char16_t* name) {
    os::CopyCutUtf16(m_modelFileName, name);
}

// Reuses a free slot among those already handed out before taking the next new one. A reused slot
// stays kParamFree until the caller sets its kind; a second call before that would return the same
// slot.
ShaderParam* CModelInfo::AllocShaderParam() {
    for (int32_t i = 0; i < m_parameterCount; ++i) {
        if (m_parameterStore[i].m_kind == kParamFree) return &m_parameterStore[i];
    }
    if (m_parameterCount >= kShaderParamSlots) {
        LogSystemMessage("Error: %s\n", "No free ShaderParam slots.");
        return nullptr;
    }
    // All slots are made at once and the store is not grown here, so pointers handed out earlier
    // stay valid as the count rises.
    if (!m_parameterStore) m_parameterStore = std::make_unique<ShaderParam[]>(kShaderParamSlots);
    return &m_parameterStore[m_parameterCount++];
}

// Looks through the main entries only, so a name used just by a material is not found.
bool CModelInfo::HasParameter(const char* name) const {
    if (!name) return false;
    for (const ShaderParam* parameter : m_mainParameters) {
        if (parameter && parameter->m_kind > kParamFree && NamesEqualIgnoringCase(parameter->m_name, name)) return true;
    }
    return false;
}

const ShaderParam* CModelInfo::MainEntry(int entry) const {
    return entry >= 0 && entry < kParameterEntries ? m_mainParameters[entry] : nullptr;
}

ShaderParam* CModelInfo::MainEntry(int entry) {
    // Shares the range check of the const overload. Casting const away is valid because this
    // overload is called on a non-const object.
    return const_cast<ShaderParam*>(std::as_const(*this).MainEntry(entry));
}

const ShaderParam* CModelInfo::MaterialEntry(int level, int material, int entry) const {
    const bool inside = level >= 0 && level < kMeshLevels && material >= 0 && material < kMaterialsPerLevel &&
                        entry >= 0 && entry < kParameterEntries;
    // Reading never creates the tables: until MaterialEntries has made them, each entry reads as
    // null.
    return inside && m_materialParameters ? m_materialParameters->entries[level][material][entry] : nullptr;
}

// Returns the first of one material's kParameterEntries pointers. The first valid call makes the
// tables for every level and material together.
ShaderParam** CModelInfo::MaterialEntries(int level, int material) {
    if (level < 0 || level >= kMeshLevels || material < 0 || material >= kMaterialsPerLevel) return nullptr;
    if (!m_materialParameters) m_materialParameters = std::make_unique<MaterialTables>();
    return m_materialParameters->entries[level][material];
}

// Null means a bad entry or a full store. An entry that already has a slot keeps it, so setting it
// again overwrites instead of using up another.
ShaderParam* CModelInfo::SlotForEntry(int entry) {
    if (entry < 0 || entry >= kParameterEntries) return nullptr;
    if (!m_mainParameters[entry]) m_mainParameters[entry] = AllocShaderParam();
    return m_mainParameters[entry];
}

bool CModelInfo::SetParameterInts(int entry, const char* name, int32_t kind, const int32_t* values, int32_t count) {
    ShaderParam* slot = SlotForEntry(entry);
    if (!slot) return false;
    CopyName(*slot, name);
    slot->m_kind = kind;
    // Elements past kMaxElements are dropped, and null values or a negative count keep none. The
    // entry still takes its name and kind, and the call still returns true.
    const int32_t kept = values ? std::clamp(count, 0, ShaderParam::kMaxElements) : 0;
    if (kept > 0) std::memcpy(slot->m_values, values, sizeof(int32_t) * static_cast<size_t>(kept));
    slot->m_elementCount = kept;
    return true;
}

bool CModelInfo::SetParameterFloats(int entry, const char* name, int32_t kind, const float* values, int32_t count) {
    ShaderParam* slot = SlotForEntry(entry);
    if (!slot) return false;
    CopyName(*slot, name);
    slot->m_kind = kind;
    const int32_t kept = values ? std::clamp(count, 0, ShaderParam::kMaxElements) : 0;
    // Copies the floats' bytes unchanged into the same storage that integers use, so a reader has
    // to go by the kind to interpret them.
    if (kept > 0) std::memcpy(slot->m_values, values, sizeof(float) * static_cast<size_t>(kept));
    slot->m_elementCount = kept;
    return true;
}

bool CModelInfo::SetParameterString(int entry, const char* name, int32_t kind, const char* text) {
    ShaderParam* slot = SlotForEntry(entry);
    if (!slot) return false;
    CopyName(*slot, name);
    slot->m_kind = kind;
    slot->SetText(text);
    // A string counts as one element whatever its length.
    slot->m_elementCount = 1;
    return true;
}

// Uses MainEntry rather than SlotForEntry, so flagging an empty entry does nothing instead of
// taking a slot for it.
void CModelInfo::SetParameterApplied(int entry, bool flag) {
    if (ShaderParam* slot = MainEntry(entry)) slot->m_applied = flag;
}

void CModelInfo::SetParameterAutomatic(int entry, bool flag) {
    if (ShaderParam* slot = MainEntry(entry)) slot->m_automatic = flag;
}

int32_t CModelInfo::GetParameterCount(int entry) const {
    const ShaderParam* slot = MainEntry(entry);
    return slot ? slot->m_elementCount : 0;
}

int32_t CModelInfo::GetParameterType(int entry) const {
    const ShaderParam* slot = MainEntry(entry);
    return slot ? slot->m_kind : 0;
}

bool CModelInfo::IsParameterApplied(int entry) const {
    const ShaderParam* slot = MainEntry(entry);
    return slot && slot->m_applied;
}

const char* CModelInfo::GetMaterialParameterName(int level, int material, int entry) const {
    const ShaderParam* slot = MaterialEntry(level, material, entry);
    // The name points into the slot, so it changes when the slot is renamed.
    return slot ? slot->m_name : "";
}

int32_t CModelInfo::GetMaterialParameterType(int level, int material, int entry) const {
    const ShaderParam* slot = MaterialEntry(level, material, entry);
    return slot ? slot->m_kind : 0;
}

int32_t CModelInfo::GetMaterialParameterCount(int level, int material, int entry) const {
    const ShaderParam* slot = MaterialEntry(level, material, entry);
    return slot ? slot->m_elementCount : 0;
}

CTexture* CModelInfo::GetMaterialParameterTexture(int level, int material, int entry) const {
    const ShaderParam* slot = MaterialEntry(level, material, entry);
    return slot ? slot->m_texture : nullptr;
}

// Returns the slot's own bytes, not a copy. How many elements are valid comes from
// GetMaterialParameterCount, since bytes past that count may be left from an earlier value.
const uint8_t* CModelInfo::GetMaterialParameterValue(int level, int material, int entry) const {
    const ShaderParam* slot = MaterialEntry(level, material, entry);
    return slot ? slot->m_values : nullptr;
}

void CModelInfo::ClearParameters() {
    for (ShaderParam*& entry : m_mainParameters) {
        if (!entry) continue;
        // The texture goes back before Clear, while the slot still holds the pointer to it.
        ReleaseTexture(entry->m_texture);
        entry->Clear();
        entry = nullptr;
    }
}

void CModelInfo::ReleaseTextures() {
    // Slot by slot rather than entry by entry: a slot two entries share, or one no entry
    // reaches any more, still gives its reference back exactly once.
    for (int32_t i = 0; i < m_parameterCount; ++i) ReleaseTexture(m_parameterStore[i].m_texture);
    // Lowered only after the loop, which uses it as its bound. The store itself stays allocated,
    // and new slots are handed out from its start again.
    m_parameterCount = 0;
}

// With a count of 0 this gives kCollisionNone, even though the constructor made the first shape a
// sphere.
int32_t CModelInfo::GetCollisionPrimitive() const {
    return m_collisionShapeCount > 0 ? m_collisionShapes[0].m_primitive : kCollisionNone;
}

CVector3 CModelInfo::GetCollisionOffset() const {
    return m_collisionShapeCount > 0 ? m_collisionShapes[0].m_offset : CVector3(0.0f, 0.0f, 0.0f);
}

CVector3 CModelInfo::GetCollisionRotation() const {
    return m_collisionShapeCount > 0 ? m_collisionShapes[0].m_rotation : CVector3(0.0f, 0.0f, 0.0f);
}

CVector3 CModelInfo::GetCollisionScale() const {
    return m_collisionShapeCount > 0 ? m_collisionShapes[0].m_scale : CVector3(0.0f, 0.0f, 0.0f);
}

CTagPoint* CModelInfo::GetTagPoint(int i) { return i >= 0 && i < m_tagPointCount ? &m_tagPoints[i] : nullptr; }

// Until the first edit this points into the table shared by all models, and afterwards into the
// model's own. A pointer kept across the first EditEventEffect call therefore goes on showing the
// shared values.
const CEventEffect* CModelInfo::GetEventEffect(int i) const {
    if (i < 0 || i >= kEventEffectCount) return nullptr;
    return m_eventEffects ? &m_eventEffects[i] : &UnsetEventEffects()[i];
}

// The first edit copies the whole shared table, so the events that are not edited read the same as
// before and other models are unaffected.
CEventEffect* CModelInfo::EditEventEffect(int i) {
    if (i < 0 || i >= kEventEffectCount) return nullptr;
    if (!m_eventEffects) {
        m_eventEffects = std::make_unique<CEventEffect[]>(kEventEffectCount);
        std::copy(UnsetEventEffects().begin(), UnsetEventEffects().end(), m_eventEffects.get());
    }
    return &m_eventEffects[i];
}
