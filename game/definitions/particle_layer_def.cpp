/*
 * Sets up and tears down a particle layer's settings and the model information it owns. Reset
 * writes defaults into every field and takes ownership of the pointer it is given;
 * ReleaseModelInfo ends that ownership.
 */
#include "game/definitions/particle_layer_def.h"

#include <algorithm>

#include "basics/arena.h"
#include "engine/model_info/model_info.h"

// The old model information pointer is overwritten, not released, so a layer that still holds one
// needs ReleaseModelInfo first.
void ParticleLayerDef::Reset(CModelInfo* modelInfo) {
    m_modelFlag = 0;
    m_emitterShape = 0;
    m_emitterSize = {0, 0, 0};
    m_spareInt = 0;
    std::fill(std::begin(m_modelFileName), std::end(m_modelFileName), u'\0');
    std::fill(std::begin(m_secondName), std::end(m_secondName), u'\0');
    m_spareFloat = 1.0f;
    m_spareVector = {0, 0, 0};
    m_spriteGroup = -1;
    m_spriteId = -1;
    m_maximumParticles = 16;
    m_oneShot = 0;
    m_burstCount = 1;
    m_emissionInterval = 1.0f;
    m_life = 5.0f;
    m_baseSize = 1.0f;
    m_baseColour = {1, 1, 1, 1};
    m_spareVector2 = {0, 0, 0};
    m_launchVelocity = {0, 15, 0};
    m_spread = {0.2f, 0.2f, 0.2f};
    m_randomSpread = 1;
    m_randomSpin = 0;
    m_emitterVectorA = {1, 1, 1};
    m_emitterVectorB = {0, 0, 0};
    m_secondColour = {1, 1, 1, 1};
    m_spareByte = 0;
    m_sizeVariation = 0.2f;
    m_trailPointLife = 1.0f;
    m_trailWidth = 1.0f;
    std::fill(std::begin(m_keyframes), std::end(m_keyframes), ParticleKeyframe{});
    // A default layer lives its whole life in its one keyframe.
    m_keyframes[0].end = m_life;
    // With the defaults above, keyframe 0 covers 0 <= life < 5.
    m_keyframeCount = 1;
    m_physicsMode = 0;
    m_modelInfo = modelInfo;
    m_modelInfoInRoom = false;
}

void ParticleLayerDef::ReleaseModelInfo() {
    if (!m_modelInfo) return;
    m_modelInfo->ReleaseTextures();
    // The flag picks the ending: an object in a room is only destroyed, one with its own block is
    // deleted.
    DestroyInArenaOrDelete{m_modelInfoInRoom}(m_modelInfo);
    m_modelInfo = nullptr;
    m_modelInfoInRoom = false;
}
