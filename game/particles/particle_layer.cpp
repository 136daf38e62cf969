/*
 * Fills, queries and empties the particle slots of one layer. SetSprite and SetModel clone a
 * template into the slots ahead of play, and emission then reuses those clones, so a particle's
 * end or KillParticles leaves them in place. Both read the layer's base size and variation, and
 * SetSprite also its maximum, base colour and the emitter's scale, so these must be set first. The
 * slots are freed by ReleaseParticles, which the destructor runs too.
 */
#include "game/particles/particle_layer.h"

#include <algorithm>

#include "basics/random_range.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/models/mesh_cache.h"
#include "engine/models/models_globals.h"
#include "engine/models/skinned_model.h"
#include "game/entities/entity_manager.h"
#include "game/entities/world_resources.h"
#include "game/game_globals.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr float kColourChannelMax = 255.0f;

// One byte of the packed colour as a fraction: 0x80 gives 128 / 255, about 0.5.
float ChannelOf(uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / kColourChannelMax; }

}  // namespace

ParticleLayer::ParticleLayer(ParticleEmitter* emitter, int32_t number) : m_emitter(emitter) {
    os::CopyCutUtf16(m_name, kParticleLayerNameUnits, os::FormatWide(u"Layer %d", number));
}

ParticleLayer::~ParticleLayer() { ReleaseParticles(); }

// Empties the slot before a new clone goes in, as the old one would otherwise be lost. The carried
// entity is not touched here.
void ParticleLayer::ReleaseSlot(EmittedParticle& particle) {
    ReleaseSprite(particle.sprite);
    ReleaseModelInstance(particle.model);
    ReleaseActor(particle.actor);
}

void ParticleLayer::SetSprite(CSprite* sprite) {
    if (!sprite || !g_pSpriteManager) return;
    m_spriteTemplate = sprite;
    const CVector3& scale = m_emitter->GetScale();
    for (int32_t i = 0; i < std::min(m_maximumParticles, kParticleSlots); ++i) {
        EmittedParticle& particle = m_particles[i];
        ReleaseSlot(particle);
        particle.sprite = g_pSpriteManager->CloneSprite(sprite);
        // A failed clone leaves the slot without a sprite; the update and the drawing pass over
        // such a slot.
        if (!particle.sprite) continue;
        // Each clone gets its own size: a base of 1 with a variation of 0.2 gives 0.8 to 1.2.
        const float size = m_baseSize + RandomRange(-m_sizeVariation, m_sizeVariation);
        particle.sprite->SetLayer(1);
        particle.sprite->SetScale(scale.x * size, scale.y * size);
        particle.sprite->SetRotation(0);
        particle.sprite->SetColour(m_baseColour.r, m_baseColour.g, m_baseColour.b, m_baseColour.a);
    }
}

void ParticleLayer::SetModel(CSkinnedModel* instance) {
    if (!instance || !g_pMeshCache) return;
    // All the slots are filled here, even those above the maximum.
    for (EmittedParticle& particle : m_particles) {
        ReleaseSlot(particle);
        particle.model = g_pMeshCache->CloneInstance(instance);
        if (!particle.model) continue;
        const float size = m_baseSize + RandomRange(-m_sizeVariation, m_sizeVariation);
        particle.model->SetScale({size, size, size});
    }
}

void ParticleLayer::AddKeyframe(const ParticleKeyframe& keyframe) {
    // Keyframes beyond the table's size are dropped without notice.
    if (m_keyframeCount >= kParticleKeyframes) return;
    m_keyframes[m_keyframeCount++] = keyframe;
}

// The actors go with the particles: one left in the scene would name an emitter that is gone.
void ParticleLayer::ReleaseParticles() {
    // Every slot is visited, not just those below the maximum, because SetModel fills them all and
    // the maximum can be changed from outside.
    for (EmittedParticle& particle : m_particles) {
        ReleaseSlot(particle);
        ReleaseCarriedEntity(particle);
        particle.alive = 0;
    }
    m_liveCount = 0;
    ReleaseSprite(m_spriteTemplate);
}

gfx::ColourValue ParticleLayer::GetCurrentColour() const {
    for (int32_t i = 0; i < std::min(m_maximumParticles, kParticleSlots); ++i) {
        const EmittedParticle& particle = m_particles[i];
        if (!particle.alive || !particle.sprite) continue;
        const uint32_t argb = particle.sprite->GetColour();
        // The packed colour holds alpha in the top byte, then red, green and blue.
        return {ChannelOf(argb, 16), ChannelOf(argb, 8), ChannelOf(argb, 0), ChannelOf(argb, 24)};
    }
    return {1, 1, 1, 1};
}

CVector3 ParticleLayer::GetCurrentPosition() const {
    for (int32_t i = 0; i < std::min(m_maximumParticles, kParticleSlots); ++i) {
        if (m_particles[i].alive) return m_particles[i].position;
    }
    return {0, 0, 0};
}

CVector3 ParticleLayer::GetCurrentScale() const {
    for (int32_t i = 0; i < std::min(m_maximumParticles, kParticleSlots); ++i) {
        const EmittedParticle& particle = m_particles[i];
        if (particle.alive && particle.sprite) return {particle.sprite->GetScaleX(), particle.sprite->GetScaleY(), 1};
    }
    return {1, 1, 1};
}

int32_t ParticleLayer::VisitedSlots() const {
    // With a maximum of 16 and 20 alive the result is 20; with a maximum of 300 it is 256.
    return std::clamp(m_liveCount >= m_maximumParticles ? m_liveCount : m_maximumParticles, 0, kParticleSlots);
}

bool ParticleLayer::HasLiveParticles() const {
    // This asks the slots themselves and not the live count. A negative maximum gives an empty
    // range, hence false.
    const EmittedParticle* end = m_particles + std::clamp(m_maximumParticles, 0, kParticleSlots);
    return std::any_of(m_particles, end, [](const EmittedParticle& particle) { return particle.alive != 0; });
}

void ParticleLayer::KillParticles() {
    for (int32_t i = 0; i < std::clamp(m_maximumParticles, 0, kParticleSlots); ++i) {
        m_particles[i].alive = 0;
        ReleaseCarriedEntity(m_particles[i]);
    }
    m_liveCount = 0;
}

void ReleaseCarriedEntity(EmittedParticle& particle) {
    // A slot that carries nothing passes through unchanged, so callers need not check. Without an
    // entity manager only the link is cleared.
    if (particle.carriedEntity && g_pEntityManager) g_pEntityManager->DestroyEntity(particle.carriedEntity);
    particle.carriedEntity = nullptr;
    particle.carriesEntity = 0;
}
