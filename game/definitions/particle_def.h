#pragma once
// A particle effect as the project describes it: an id, a name and its layers in drawing order.
#include <cstdint>
#include <vector>

#include "game/definitions/particle_layer_def.h"

class CBinaryReader;
class Arena;

constexpr int32_t kParticleDefNameUnits = 64;

class ParticleDef {
public:
    ParticleDef() { Reset(); }
    // A definition about to be read: without the default layer, which the read drops.
    struct ToBeRead {};
    explicit ParticleDef(ToBeRead) {}

    // An empty name and one default layer.
    void Reset();
    // Each layer's model information released.
    void ReleaseLayers();
    // The stored definition in the layout of the file's version; its layers' model information
    // is made in the room given, when one is.
    void Load(CBinaryReader& file, int32_t version, Arena* room = nullptr);

    int32_t GetId() const { return m_id; }
    const char16_t* GetName() const { return m_name; }
    // The layer at that index, or the first for an index outside the list; the list must hold one.
    const ParticleLayerDef& GetLayer(int32_t index) const;
    std::vector<ParticleLayerDef>& Layers() { return m_layers; }
    const std::vector<ParticleLayerDef>& Layers() const { return m_layers; }

private:
    int32_t m_id = -1;
    char16_t m_name[kParticleDefNameUnits] = {};
    std::vector<ParticleLayerDef> m_layers;
};
