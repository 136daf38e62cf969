#pragma once
// A layer of a running emitter: a copy of its definition's values, 256 particle slots with a
// sprite copy or model clone each, and the points of a trail.
#include <algorithm>
#include <cstdint>

#include "basics/vector3.h"
#include "game/definitions/particle_keyframe.h"
#include "game/particles/emitted_particle.h"
#include "platform/gfx/device/light.h"

class ParticleEmitter;

constexpr int32_t kParticleSlots = 256;
constexpr int32_t kTrailPointSlots = 31;
constexpr int32_t kMaximumTrailPoints = 30;
constexpr int32_t kParticleLayerNameUnits = 24;

struct TrailPoint {
    CVector3 position{0, 0, 0};
    float age = 0;
};

class ParticleLayer {
public:
    // number: how many layers the emitter has with this one.
    ParticleLayer(ParticleEmitter* emitter, int32_t number);
    ~ParticleLayer();
    // The layer owns its slots' sprites and models, so it is never copied.
    ParticleLayer(const ParticleLayer&) = delete;
    ParticleLayer& operator=(const ParticleLayer&) = delete;

    // The sprite becomes the template and every slot below the maximum a copy of it; null
    // changes nothing.
    void SetSprite(CSprite* sprite);
    // Every slot a clone of the instance; null changes nothing.
    void SetModel(CSkinnedModel* instance);
    void AddKeyframe(const ParticleKeyframe& keyframe);
    // Every slot's sprite, model, carried entity and actor released, then the template.
    void ReleaseParticles();

    // Of the first alive particle (with a sprite, for colour and scale) below the maximum.
    gfx::ColourValue GetCurrentColour() const;
    CVector3 GetCurrentPosition() const;
    CVector3 GetCurrentScale() const;

    // How many slots an update visits: the maximum, or the live count when that is not below
    // it, never past the slots there are.
    int32_t VisitedSlots() const;
    bool HasLiveParticles() const;
    // Every alive particle below the maximum, in slot order. The live count is the number of
    // alive slots, so the walk ends at the last of them; visit leaves every particle's life alone.
    template <typename Visit>
    void ForEachAlive(Visit visit) {
        const int32_t slots = std::clamp(m_maximumParticles, 0, kParticleSlots);
        int32_t unvisited = m_liveCount;
        for (int32_t i = 0; i < slots && unvisited > 0; ++i) {
            if (!m_particles[i].alive) continue;
            --unvisited;
            visit(m_particles[i]);
        }
    }
    // Every slot below the maximum loses its particle and carried entity; the live count is 0.
    void KillParticles();
    const char16_t* GetName() const { return m_name; }

    ParticleEmitter* m_emitter;
    int32_t m_maximumParticles = 16;
    int32_t m_burstCount = 1;
    uint8_t m_oneShot = 0;
    float m_emissionInterval = 1.0f;
    float m_life = 5.0f;
    float m_baseSize = 1.0f;
    gfx::ColourValue m_baseColour{1, 1, 1, 1};
    CVector3 m_spread{0.2f, 0.2f, 0.2f};
    CSprite* m_spriteTemplate = nullptr;  // a live sprite of the sprite manager, owned
    int32_t m_liveCount = 0;
    EmittedParticle m_particles[kParticleSlots];
    int32_t m_keyframeCount = 0;
    ParticleKeyframe m_keyframes[kParticleKeyframes];
    float m_sizeVariation = 0.2f;
    uint8_t m_randomSpread = 1;
    uint8_t m_randomSpin = 0;
    uint8_t m_loopKeyframes = 0;  // a particle that outlives its last keyframe starts them again
    float m_trailPointLife = 1.0f;
    float m_trailWidth = 1.0f;
    TrailPoint m_trailPoints[kTrailPointSlots];  // point 0 is the sampling head
    int32_t m_trailCount = 0;
    float m_trailLength = 0;
    float m_lastEmissionTime = 0;  // 0: none yet

private:
    void ReleaseSlot(EmittedParticle& particle);

    char16_t m_name[kParticleLayerNameUnits] = {};
};

// The carried entity destroyed through the entity manager and the link cleared.
void ReleaseCarriedEntity(EmittedParticle& particle);
