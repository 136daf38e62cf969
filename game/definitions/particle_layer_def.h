#pragma once
// One layer of a particle definition: what its particles look like, where and how often they are
// emitted, how long they live and how they change over their life.
#include <cstdint>
#include <utility>

#include "basics/vector3.h"
#include "game/definitions/particle_keyframe.h"
#include "platform/gfx/device/light.h"

class CBinaryReader;
class CModelInfo;
class Arena;

constexpr int32_t kParticleFileNameUnits = 256;

class ParticleLayerDef {
public:
    // Every field to its default, without a model information.
    ParticleLayerDef() { Reset(nullptr); }
    // The layer owns its model information, so it is never copied; a move hands it over, so that
    // a definition's layers can lie side by side in one block.
    ParticleLayerDef(ParticleLayerDef&& other) noexcept : ParticleLayerDef(std::as_const(other)) {
        other.m_modelInfo = nullptr;
    }
    ParticleLayerDef& operator=(const ParticleLayerDef&) = delete;

    // Every field to its default; the model information becomes the one given, which the layer
    // then owns.
    void Reset(CModelInfo* modelInfo);
    void ReleaseModelInfo();
    CModelInfo* GetModelInfo() const { return m_modelInfo; }
    // The stored layer in the layout of the file's version, with a model information of its own,
    // made in the room given (which must outlive it) or else in a block of its own.
    void Load(CBinaryReader& file, int32_t version, Arena* room = nullptr);

    uint8_t m_modelFlag;     // 0: sprites; other values: models
    int32_t m_emitterShape;  // 0 point, 1 sine and cosine scatter, 2 box, other values a trail
    CVector3 m_emitterSize;
    int32_t m_spareInt;
    char16_t m_modelFileName[kParticleFileNameUnits];
    char16_t m_secondName[kParticleFileNameUnits];
    float m_spareFloat;
    CVector3 m_spareVector;
    int32_t m_spriteGroup;
    int32_t m_spriteId;
    int32_t m_maximumParticles;
    uint8_t m_oneShot;
    int32_t m_burstCount;
    float m_emissionInterval;  // seconds
    float m_life;              // seconds
    float m_baseSize;
    gfx::ColourValue m_baseColour;
    CVector3 m_spareVector2;
    CVector3 m_launchVelocity;
    CVector3 m_spread;  // radians, full width
    uint8_t m_randomSpread;
    uint8_t m_randomSpin;
    CVector3 m_emitterVectorA;
    CVector3 m_emitterVectorB;
    gfx::ColourValue m_secondColour;
    uint8_t m_spareByte;
    float m_sizeVariation;
    float m_trailPointLife;  // seconds
    float m_trailWidth;
    ParticleKeyframe m_keyframes[kParticleKeyframes];
    int32_t m_keyframeCount;
    int32_t m_physicsMode;  // 0 none, 1 one actor for the emitter, 2 one per particle

private:
    // Only for the move, which takes the model information away from the copied layer.
    ParticleLayerDef(const ParticleLayerDef&) = default;
    void LoadKeyframes(CBinaryReader& file, int32_t version);

    CModelInfo* m_modelInfo = nullptr;  // owned
    // The model information lies in a room's block, so releasing it only destroys it.
    bool m_modelInfoInRoom = false;
};
