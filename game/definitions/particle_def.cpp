/*
 * Keeps a particle definition's layers: Reset leaves one default layer, so GetLayer then has a
 * front to fall back on.
 */
#include "game/definitions/particle_def.h"

void ParticleDef::Reset() {
    m_name[0] = u'\0';
    m_layers.clear();
    m_layers.emplace_back();
}

void ParticleDef::ReleaseLayers() {
    for (ParticleLayerDef& layer : m_layers) layer.ReleaseModelInfo();
}

const ParticleLayerDef& ParticleDef::GetLayer(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < m_layers.size() ? m_layers[index] : m_layers.front();
}
