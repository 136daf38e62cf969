/*
 * Advances a running emitter by one time step. UpdateParticles adds to the emitter's age, updates
 * the particles or trail of each layer, and then emits new bursts, so a new particle first moves
 * on the next step. That age is the one clock: birth times and emission times are readings of it,
 * and a particle's life is the difference. The life selects a keyframe, which sets looks, turning
 * and speed before the particle is moved or ended. EmitParticle and EndParticle keep the layer's
 * live count equal to its alive slots, which the walks over alive particles rely on.
 */
#include <algorithm>
#include <cmath>

#include "basics/point_transforms.h"
#include "basics/random_range.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "game/kinds/bullet.h"
#include "game/kinds/weapon.h"
#include "game/particles/particle_emitter.h"
#include "platform/physics/actor.h"

namespace {

constexpr int32_t kPointShape = 0;
constexpr int32_t kScatterShape = 1;
constexpr int32_t kBoxShape = 2;
constexpr float kTrailSampleInterval = 0.0166f;
constexpr float kTrailSampleDistance = 0.1f;
// Keyframes give speed and collision size changes in percent: 50 becomes 0.5, which makes the
// speed 1.5 times the launch speed.
constexpr float kPercent = 0.01f;
// A carried model is turned a quarter round from the heading of its particle's flight.
constexpr float kCarriedYawOffset = 1.57f;

float Distance(const CVector3& a, const CVector3& b) { return (a - b).Length(); }

CVector3 Scaled(const CVector3& a, const CVector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The first keyframe that covers the life, or -1.
int32_t FindKeyframe(const ParticleLayer& layer, float life) {
    // The end is excluded, so with keyframes 0 to 1 and 1 to 2 a life of 1 belongs to the second.
    // A keyframe of no duration is never found, which SteerParticle relies on when it divides by
    // the duration.
    for (int32_t k = 0; k < layer.m_keyframeCount; ++k) {
        if (layer.m_keyframes[k].start <= life && life < layer.m_keyframes[k].end) return k;
    }
    return -1;
}

}  // namespace

// A trail is whatever shape is not one of the three named ones, so an unknown value counts as a
// trail too.
bool ParticleEmitter::HasTrailShape() const {
    return m_emitterShape != kPointShape && m_emitterShape != kScatterShape && m_emitterShape != kBoxShape;
}

void ParticleEmitter::UpdateParticles(float dt) {
    Update();
    if (!IsActive() || !IsEnabled() || !m_ready) return;
    m_age += dt;
    // Once nothing keeps it busy the emitter switches itself off, and its layers are left as they
    // are.
    if (!IsBusy()) {
        m_active = 0;
        return;
    }
    for (ParticleLayer& layer : m_layers) UpdateLayer(layer, dt);
    // Stopping ends emission only; particles already in flight go on until their life is over.
    if (!m_stop) {
        for (ParticleLayer& layer : m_layers) EmitBurst(layer, dt);
    }
    if (m_physicsMode == 1) WakeEmitterActor();
}

void ParticleEmitter::UpdateLayer(ParticleLayer& layer, float dt) {
    if (HasTrailShape()) {
        if (layer.m_spriteTemplate) UpdateTrail(layer, dt);
        return;
    }
    // A plain walk by index, because UpdateParticle can end the particle it is given, which a
    // visitor of ForEachAlive must not do.
    const int32_t visited = layer.VisitedSlots();
    for (int32_t i = 0; i < visited; ++i) {
        EmittedParticle& particle = layer.m_particles[i];
        if (particle.alive && (particle.sprite || particle.model)) UpdateParticle(layer, particle, dt);
    }
}

// A new point only when the emitter has moved; the array is full at its last slot, so the
// shift never writes past it.
void ParticleEmitter::UpdateTrail(ParticleLayer& layer, float dt) {
    TrailPoint* points = layer.m_trailPoints;
    points[0].age += dt;
    if (points[0].age > kTrailSampleInterval) {
        if (Distance(points[0].position, m_position) > kTrailSampleDistance) {
            points[0].position = m_position;
            // The copy runs from the back so that no point is overwritten before it has moved.
            // Slot 0 is copied as well: the new sample becomes point 1 and slot 0 stays the head.
            // With 30 points it starts at k = 29 and fills slot 30, the last one.
            for (int32_t k = std::min(layer.m_trailCount, kTrailPointSlots - 2); k >= 0; --k) points[k + 1] = points[k];
            layer.m_trailCount = std::min(layer.m_trailCount + 1, kMaximumTrailPoints);
        }
        points[0].age = 0;
    }
    for (int32_t k = 0; k < kMaximumTrailPoints; ++k) points[k].age += dt;
    // Newer points come first, so the first one past its life marks the end of the trail. If none
    // is, the result is the end of the range and the count stays as it was.
    const TrailPoint* expired = std::find_if(points, points + kMaximumTrailPoints, [&](const TrailPoint& point) {
        return point.age >= layer.m_trailPointLife;
    });
    layer.m_trailCount = std::min(layer.m_trailCount, static_cast<int32_t>(expired - points));
    // Summed afresh after points have been added or dropped, because RenderTrail divides by it to
    // spread the texture over the whole trail.
    layer.m_trailLength = 0;
    for (int32_t k = 0; k + 1 < layer.m_trailCount; ++k)
        layer.m_trailLength += Distance(points[k].position, points[k + 1].position);
}

void ParticleEmitter::UpdateParticle(ParticleLayer& layer, EmittedParticle& particle, float dt) {
    float life = m_age - particle.birthTime;
    const int32_t last = layer.m_keyframeCount - 1;
    // Moving the birth time restarts the particle. If the last keyframe ends at 2 and the layer's
    // life is 5, the life goes back to 0 at 2 and never reaches 5, so age alone does not end such
    // a particle.
    if (layer.m_loopKeyframes && last >= 0 && life >= layer.m_keyframes[last].end) {
        particle.birthTime = m_age;
        life = 0;
    }
    const int32_t k = FindKeyframe(layer, life);
    // When no keyframe covers the life, the particle keeps its looks and flies on at its last
    // velocity.
    if (k >= 0) SteerParticle(layer, particle, k, life, dt);
    if (m_age - particle.birthTime >= layer.m_life) {
        EndParticle(layer, particle);
    } else {
        particle.position += particle.velocity * dt;
    }
    if (particle.alive && particle.carriedEntity && particle.carriesEntity) CarryEntity(particle);
    if (particle.actor) SyncParticleActor(particle);
}

// Keyframe k's turning, speed and collision size at the particle's life.
void ParticleEmitter::SteerParticle(ParticleLayer& layer, EmittedParticle& particle, int32_t k, float life, float dt) {
    const ParticleKeyframe& current = layer.m_keyframes[k];
    // From 0 at the keyframe's start towards 1 at its end: a life of 2.5 in a keyframe from 2 to 4
    // gives 0.25. FindKeyframe chose k, so the end lies after the start.
    const float t = (life - current.start) / (current.end - current.start);
    // The factor was stored by SpreadAngles at emission. A negative one turns the particle the
    // other way.
    const float spinFactor = layer.m_randomSpin ? particle.spreadFactors[1] : 1.0f;
    ApplyKeyframeLooks(layer, particle, k, t, spinFactor);
    // The factor t makes the turning build up from nothing at the keyframe's start to its full
    // rate at the end.
    const CVector3 turn = current.directionChange * (spinFactor * dt * t);
    RotatePointAboutPivot(&particle.direction, particle.direction, &turn);
    float speedChange = layer.m_keyframes[0].speedChange;
    float collisionSize = layer.m_keyframes[0].collisionSize;
    const int32_t last = layer.m_keyframeCount - 1;
    // A looping layer blends its last keyframe back into the first; otherwise the last has no
    // successor and the values of keyframe 0 stand.
    const int32_t next = k < last ? k + 1 : (layer.m_loopKeyframes ? 0 : -1);
    if (next >= 0) {
        speedChange =
            current.speedChange + (layer.m_keyframes[next].speedChange - current.speedChange) * t * spinFactor;
        collisionSize = Lerp(current.collisionSize, layer.m_keyframes[next].collisionSize, t);
    }
    // A particle launched without speed has no heading to normalise.
    const float heading = particle.direction.Length();
    // Worked out from the launch speed at each step, so changes do not pile up: a launch speed of
    // 10 with a change of 50 gives 15, and a change of -100 stops the particle.
    const float speed = m_launchVelocity.Length() * (1 + speedChange * kPercent);
    particle.velocity = heading > 0 ? particle.direction * (speed / heading) : CVector3(0, 0, 0);
    if (m_modelInfo) m_collisionScaleFactor = 1 + collisionSize * kPercent;
}

// A stream weapon's particle fires the weapon and carries the bullet along.
void ParticleEmitter::CarryShotOf(Weapon& weapon, EmittedParticle& particle) {
    Bullet* bullet = weapon.Fire();
    // If the weapon gives no bullet, the particle flies on without one.
    if (!bullet) return;
    bullet->SetPosition(particle.position);
    bullet->SetRotation(particle.rotation);
    NoteEntityLink(*this, bullet);
    particle.carriedEntity = bullet;
    particle.carriesEntity = 1;
    // The bullet holds the address of the slot, which stays put because the particles are an array
    // inside a layer that is never copied.
    bullet->SetCarryingParticle(&particle);
}

void ParticleEmitter::CarryEntity(EmittedParticle& particle) {
    CEntity& carried = *particle.carriedEntity;
    carried.SetPosition(particle.position);
    if (!carried.GetModel()) {
        carried.SetRotation(particle.rotation);
        return;
    }
    carried.SetRotation(particle.velocity.DirectionToAngles() + CVector3(kCarriedYawOffset, 0, 0));
    carried.SetRotationOffset({0, 0, 0});
}

void ParticleEmitter::ApplyKeyframeLooks(ParticleLayer& layer, EmittedParticle& particle, int32_t k, float t,
                                         float spinFactor) {
    const ParticleKeyframe& current = layer.m_keyframes[k];
    // The last keyframe has nothing to blend towards, even in a looping layer, so colour and size
    // stay as last set and the spin takes its final value.
    if (k == layer.m_keyframeCount - 1) {
        particle.rotation.z = current.spin.z;
        return;
    }
    const ParticleKeyframe& next = layer.m_keyframes[k + 1];
    const gfx::ColourValue colour{Lerp(current.colour.r, next.colour.r, t), Lerp(current.colour.g, next.colour.g, t),
                                  Lerp(current.colour.b, next.colour.b, t), Lerp(current.colour.a, next.colour.a, t)};
    const float sizeX = Lerp(current.size.x, next.size.x, t) * m_scale.x;
    const float sizeY = Lerp(current.size.y, next.size.y, t) * m_scale.y;
    const float spinZ = current.spin.z + (next.spin.z - current.spin.z) * t * spinFactor;
    if (particle.sprite) {
        particle.sprite->SetColour(colour.r, colour.g, colour.b, colour.a);
        particle.sprite->SetScale(sizeX, sizeY);
        // This rotation reaches the screen only with model info whose billboard flag is off; in
        // the other cases RenderLayerSprites sets its own before drawing.
        if (!IsBillboardByModelInfo() && !particle.carriedEntity) particle.sprite->SetRotation(spinZ);
    }
    if (particle.model) particle.model->SetScale({sizeX, sizeY, sizeX});
    particle.rotation.z = spinZ;
}

bool ParticleEmitter::IsBillboardByModelInfo() const {
    return m_modelInfo && (m_modelInfo->m_spriteFlags & kSpriteBillboard) != 0;
}

// Call this only for an alive particle, or the live count drops too far. Sprite, model and actor
// stay in the slot for the next particle; only the carried entity is given up.
void ParticleEmitter::EndParticle(ParticleLayer& layer, EmittedParticle& particle) {
    particle.alive = 0;
    --layer.m_liveCount;
    ReleaseCarriedEntity(particle);
    if (particle.actor) {
        particle.actor->PutToSleep();
        particle.actor->SetCollisionDisabled(true);
    }
}

void ParticleEmitter::EmitBurst(ParticleLayer& layer, float dt) {
    const bool intervalPassed = m_age - layer.m_lastEmissionTime > layer.m_emissionInterval && !layer.m_oneShot;
    // A last time of 0 means no burst yet, so the first one does not wait for the interval. For a
    // one-shot layer the interval never counts, which leaves it that first burst, and only while
    // the age is below its life.
    const bool due = (intervalPassed || layer.m_lastEmissionTime == 0) && (m_age < layer.m_life || !layer.m_oneShot);
    if (!due) return;
    layer.m_lastEmissionTime = m_age;
    // Keeps the search below inside the slot array whatever the definition asks for.
    const int32_t maximum = std::clamp(layer.m_maximumParticles, 0, kParticleSlots);
    for (int32_t b = 0; b < layer.m_burstCount; ++b) {
        // A burst is cut short at the maximum: with 14 of 16 alive, a burst of 5 emits 2.
        if (layer.m_liveCount >= maximum) return;
        EmittedParticle* free = std::find_if(layer.m_particles, layer.m_particles + maximum,
                                             [](const EmittedParticle& particle) { return !particle.alive; });
        if (free == layer.m_particles + maximum) return;
        EmitParticle(layer, *free, b, dt);
    }
}

void ParticleEmitter::EmitParticle(ParticleLayer& layer, EmittedParticle& particle, int32_t b, float dt) {
    particle.alive = 1;
    // The velocity starts without the spread. The spread goes into the direction, and
    // SteerParticle turns that into velocity at its first step; the direction's length does not
    // matter, since it is divided out there.
    particle.velocity = m_launchVelocity;
    particle.direction = m_launchVelocity;
    particle.rotation = layer.m_keyframes[0].spin;
    const CVector3 angles = SpreadAngles(layer, particle, b);
    RotatePointAboutPivot(&particle.direction, m_launchVelocity, &angles);
    particle.direction = particle.direction * particle.velocity.Length();
    ShowFirstKeyframe(layer, particle, dt);
    particle.birthTime = m_age;
    particle.position = ScatteredPosition();
    // The bullet takes over the particle's position and rotation, so both must be set by now.
    if (auto* weapon = dynamic_cast<Weapon*>(m_weapon.get())) CarryShotOf(*weapon, particle);
    if (m_physicsMode == 2) WakeParticleActor(particle);
    ++layer.m_liveCount;
}

CVector3 ParticleEmitter::SpreadAngles(const ParticleLayer& layer, EmittedParticle& particle, int32_t b) const {
    const CVector3& spread = layer.m_spread;
    if (layer.m_randomSpread) {
        // The factors are kept in the particle as well, since SteerParticle later uses one for
        // random spin. A spread of 0.2 gives angles from -0.1 to 0.1.
        for (float& factor : particle.spreadFactors) factor = RandomRange(-1, 1);
        const float* f = particle.spreadFactors;
        return {spread.x * 0.5f * f[0], spread.y * 0.5f * f[1], spread.z * 0.5f * f[2]};
    }
    // Returning here also avoids dividing by zero gaps below.
    if (layer.m_burstCount <= 1) return {0, 0, 0};
    const float gaps = static_cast<float>(layer.m_burstCount - 1);
    const float index = static_cast<float>(b);
    for (float& factor : particle.spreadFactors) factor = 2 * index / gaps - 1;
    // Spaced evenly and centred on the launch direction: a burst of 5 with a spread of 0.2 gives
    // -0.1, -0.05, 0, 0.05 and 0.1.
    return spread * (index / gaps) - spread * 0.5f;
}

CVector3 ParticleEmitter::ScatteredPosition() const {
    CVector3 position = m_position;
    if (m_emitterShape == kScatterShape) {
        const float reach = m_emitterSize.x * 0.5f * m_scale.x;
        position.x += std::sin(RandomRange(-1, 1) * reach);
        position.y += std::cos(RandomRange(-1, 1) * reach);
    } else if (m_emitterShape == kBoxShape) {
        // Offsets go half the scaled size each way: size 2 at scale 3 reaches from -3 to 3 around
        // the emitter.
        const CVector3 half = Scaled(m_emitterSize, m_scale) * 0.5f;
        position.x += RandomRange(-1, 1) * half.x;
        position.y += RandomRange(-1, 1) * half.y;
        position.z += RandomRange(-1, 1) * half.z;
    }
    return position;
}

void ParticleEmitter::ShowFirstKeyframe(const ParticleLayer& layer, EmittedParticle& particle, float dt) const {
    const ParticleKeyframe& first = layer.m_keyframes[0];
    // The slot may have served an earlier particle, so its sprite still has the looks and
    // animation state of that one and has to be started afresh.
    if (particle.sprite) {
        particle.sprite->SetPosition(m_position.x, m_position.y, m_position.z, kSpriteSpaceWorld);
        particle.sprite->SetRotation(first.spin.z);
        particle.sprite->SetScale(first.size.x * m_scale.x, first.size.y * m_scale.y);
        particle.sprite->SetColour(first.colour.r, first.colour.g, first.colour.b, first.colour.a);
        particle.sprite->Play();
    }
    if (particle.model) {
        particle.model->SetPosition(m_position);
        particle.model->SetRotation(first.spin);
        particle.model->SetScale(first.size);
        particle.model->Update(dt);
    }
}
