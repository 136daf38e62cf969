/*
 * Owns the particle definitions and their previews in two lists that run in step, so the position
 * FindIndex gets from an id serves for both. Create and Load add through Append, which keeps the
 * lists paired, and DeleteAll empties them together.
 */
#include "game/definitions/particle_def_manager.h"

#include "platform/os/text.h"

CParticleDefManager::~CParticleDefManager() { DeleteAll(); }

void CParticleDefManager::Create(ParticleDef** definition, CSpriteFrame** preview) {
    Append(m_definitions.emplace_back(), definition, preview);
}

void CParticleDefManager::Append(ParticleDef& added, ParticleDef** definition, CSpriteFrame** preview) {
    CSpriteFrame* frame = &m_previews.emplace_back();
    ++m_count;
    if (definition) *definition = &added;
    if (preview) *preview = frame;
}

int32_t CParticleDefManager::FindIndex(int32_t id) const {
    // With next id 5, only ids 0 to 4 are searched for; this also turns down the -1 of a
    // definition that was never read.
    if (id < 0 || id >= m_nextId) return -1;
    for (size_t i = 0; i < m_definitions.size(); ++i) {
        if (m_definitions[i].GetId() == id) return static_cast<int32_t>(i);
    }
    return -1;
}

ParticleDef* CParticleDefManager::FindParticleDef(int32_t id) {
    const int32_t index = FindIndex(id);
    return index < 0 ? nullptr : &m_definitions[index];
}

const ParticleDef* CParticleDefManager::FindParticleDef(int32_t id) const {
    const int32_t index = FindIndex(id);
    return index < 0 ? nullptr : &m_definitions[index];
}

CSpriteFrame* CParticleDefManager::GetPreviewSprite(int32_t id) {
    const int32_t index = FindIndex(id);
    return index < 0 ? nullptr : &m_previews[index];
}

void CParticleDefManager::DeleteAll() {
    for (ParticleDef& definition : m_definitions) definition.ReleaseLayers();
    for (CSpriteFrame& preview : m_previews) preview.ReleaseTextures();
    m_definitions.clear();
    m_previews.clear();
    // Only after ReleaseLayers, since the layers' model information may lie in this room.
    m_modelInfoRoom.Release();
    m_count = 0;
}

void CParticleDefManager::Reset() {
    // With next id 0, FindIndex turns down every id until Load raises it.
    m_nextId = 0;
    m_count = 0;
}

std::u16string ParticleDefPath(const char16_t* projectFolder, const char16_t* projectName) {
    return os::FormatWide(u"%s\\%s.zvt", projectFolder, projectName);
}
