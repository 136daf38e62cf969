#pragma once
// The entity (kind 5) that plays a particle definition: its layers emit bursts of particles,
// move them and drive their looks through the keyframes, or record a trail behind the emitter.
#include <cstdint>
#include <deque>

#include "game/entities/entity.h"
#include "game/particles/particle_layer.h"

class ParticleLayerDef;
class Weapon;

class ParticleEmitter : public CEntity {
public:
    ParticleEmitter();
    ~ParticleEmitter() override;

    // The entity's reset, then ready.
    void RegisterProperties() override;
    void Cleanup() override;
    void RenderSprite() override;
    // Its particles and trails draw in the batches of their own frames.
    std::optional<SpriteBatchKey> GetSpriteBatch() const override { return std::nullopt; }
    // Its own position: an emitter never follows a parent.
    void GetWorldPosition(CVector3& position) const override;

    // The layers built from the definition; a definition that is not there leaves them as they
    // were and only marks the emitter ready.
    virtual void SetUp(int32_t definitionId, bool active);
    // One frame of particles, dt seconds long.
    virtual void UpdateParticles(float dt);
    // Places, animates and draws the particle models.
    virtual void RenderModels();

    // With no particle alive: age, live counts and last emissions 0. Always: the stop flag off.
    void Start();
    // Every particle gone; age 0, active, the stop flag off.
    void Restart();
    // Every particle gone; age, active and stop stay.
    void KillParticles();
    bool HasLiveParticles() const;
    // Active, and a layer's life is still ahead or a particle lives.
    bool IsBusy() const;
    // Layer 0 for an index outside the list.
    ParticleLayer& GetLayer(int32_t index);
    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }

    bool IsReady() const { return m_ready != 0; }
    void SetStopped(bool stop) { m_stop = stop ? 1 : 0; }
    bool IsStopped() const { return m_stop != 0; }
    float GetAge() const { return m_age; }
    int32_t GetEmitterShape() const { return m_emitterShape; }
    // Shapes other than a point, a scatter and a box record a trail.
    bool HasTrailShape() const;
    const CVector3& GetLaunchVelocity() const { return m_launchVelocity; }
    void SetLaunchVelocity(const CVector3& velocity) { m_launchVelocity = velocity; }
    float GetCollisionScaleFactor() const { return m_collisionScaleFactor; }
    // A stream weapon's emitter: each particle carries a bullet and the emitter draws nothing.
    void SetWeapon(CEntity* weapon) { m_weapon = weapon; }
    void ForgetEntities(const EntitySet& gone) override;

private:
    void BuildLayer(ParticleLayer& layer, const ParticleLayerDef& definition);
    void UpdateLayer(ParticleLayer& layer, float dt);
    void UpdateTrail(ParticleLayer& layer, float dt);
    void UpdateParticle(ParticleLayer& layer, EmittedParticle& particle, float dt);
    void SteerParticle(ParticleLayer& layer, EmittedParticle& particle, int32_t k, float life, float dt);
    // The carried entity placed at the particle and turned with it.
    void CarryShotOf(Weapon& weapon, EmittedParticle& particle);
    void CarryEntity(EmittedParticle& particle);
    // Keyframe k's colour, size and spin at t of its length; the particle's rotation z.
    void ApplyKeyframeLooks(ParticleLayer& layer, EmittedParticle& particle, int32_t k, float t, float spinFactor);
    void EndParticle(ParticleLayer& layer, EmittedParticle& particle);
    void EmitBurst(ParticleLayer& layer, float dt);
    // Particle b of the burst that is emitted now.
    void EmitParticle(ParticleLayer& layer, EmittedParticle& particle, int32_t b, float dt);
    // The angles that turn the new particle b of a burst away from the launch velocity.
    CVector3 SpreadAngles(const ParticleLayer& layer, EmittedParticle& particle, int32_t b) const;
    CVector3 ScatteredPosition() const;
    void ShowFirstKeyframe(const ParticleLayer& layer, EmittedParticle& particle, float dt) const;
    void RenderLayerSprites(ParticleLayer& layer);
    void RenderTrail(const ParticleLayer& layer) const;
    // Whether the layer's slot 0 sprite belongs to another sprite pass than the one being drawn.
    bool DrawsInAnotherPass(const ParticleLayer& layer) const;
    bool IsBillboardByModelInfo() const;

    void CreateEmitterActor();
    void CreateParticleActor(EmittedParticle& particle);
    void SyncEmitterActor();
    void SyncParticleActor(EmittedParticle& particle);
    // Actors of particles and of the emitter take part again when emission needs them.
    void WakeParticleActor(EmittedParticle& particle);
    void WakeEmitterActor();
    // A body with a shape by the model information's collision primitive, at the position; a
    // kinematic one, which the solver never moves, for a pose the emitter writes itself.
    float SphereRadius() const;
    physics::Actor* MakeActor(const CVector3& position, bool kinematic);
    // At the position and rotation, moved and turned by the model information's collision shape.
    void PlaceActor(physics::Actor& actor, const CVector3& position, const CVector3& rotation) const;

    std::deque<ParticleLayer> m_layers;
    int32_t m_emitterShape = 0;
    CVector3 m_emitterSize{0, 0, 0};
    CVector3 m_launchVelocity{0, 15, 0};
    uint8_t m_ready = 0;
    uint8_t m_stop = 0;
    float m_age = 0;
    int32_t m_physicsMode = 0;
    EntityLink<CEntity> m_weapon{this};
};
