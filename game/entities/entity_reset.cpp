/*
 * Puts an entity's fields back to their defaults, and separately records a starting state and
 * returns to it. ResetFields sets the general flags and then runs the four group resets, which
 * write different fields. RecordStartState has to run before either restore method, since both
 * read what it stored. Values and placement are restored apart, so a caller can bring back one
 * without the other.
 */
#include <algorithm>

#include "game/entities/entity.h"

void CEntity::ResetFields() {
    m_enabled = 1;
    m_drawn = 0;
    m_hidden = 0;
    m_rendered = 0;
    m_spriteBody = 0;
    m_sourceNode = 0;
    ResetLook();
    ResetMovement();
    ResetControls();
    ResetCombat();
}

void CEntity::ResetLook() {
    m_rotationOffset = {0, 0, 0};
    m_effectNumber = -1;
    m_spareByte = 0;
    m_spareInt = 0;
    m_unusedValue = 0;
    m_animationTrack = 0;
    m_launched = 0;
    m_storedBlockIntA = -1;
    m_storedBlockVectorA = {0, 0, 0};
    m_storedBlockVectorB = {1, 1, 1};
    m_storedBlockIntB = -1;
    m_storedFlagA = 0;
    m_restartFlag = 0;
    m_disableOutOfView = 1;
    m_enableWhenInView = 0;
    m_bankAngles = {0, 0, 0};
    m_bankTargets = {0, 0, 0};
    // Tables not made yet hold these already.
    if (m_events.IsMade()) {
        for (EffectEmitterSet& set : m_events->effectEmitters) set.count = 1;
        std::fill(std::begin(m_events->effectVoices), std::end(m_events->effectVoices), 0u);
    }
}

void CEntity::ResetMovement() {
    m_velocity = {0, 0, 0};
    m_gravityVelocity = {0, 0, 0};
    m_maxSpeed = 10.0f;
    m_movementType = 0;
    m_acceleration = 10.0f;
    m_brake = 1.0f;
    m_forceAccumulator = {0, 0, 0};
    m_forcePoint = {0, 0, 0};
    m_torqueAccumulator = {0, 0, 0};
    std::fill(std::begin(m_thrusting), std::end(m_thrusting), uint8_t{0});
    std::fill(std::begin(m_thrustForces), std::end(m_thrustForces), 0.0f);
    m_forwardSpeed = 0;
    m_angularVelocity = {0, 0, 0};
    m_turnRate = 1.0f;
    m_minimumTurnSpeed = 0;
    m_angularAcceleration = 1.0f;
    m_angularBraking = 1.0f;
    m_damping = 0;
    m_stepSize = 20.0f;
    m_stepInterval = 0.5f;
    m_stepCooldown = 0;
    m_additiveVelocityOn = 1;
    m_additiveVelocity = {0, 0, 0};
    m_additiveForwardVelocity = 0;
}

void CEntity::ResetControls() {
    constexpr uint8_t kControlOptions[4] = {1, 1, 1, 0};
    std::copy(std::begin(kControlOptions), std::end(kControlOptions), m_controlOptions);
    m_controlFlags[0] = 1;
    m_controlFlags[1] = 0;
    // Controls that were never made are left unmade; made ones are overwritten in place with
    // default values.
    if (m_controls.IsMade()) *m_controls = {};
    m_trailCount = 0;
    m_trailTimer = 0.25f;
    m_boundaryFlag = 0;
}

void CEntity::ResetCombat() {
    m_killScore = 0;
    m_removeWhenKilled = 1;
    m_collisionResponse = 0;
    m_collisionScaleFactor = 1.0f;
    // FollowedTag reads -1 as no tag, so an attachment that sets no tag follows the parent's
    // origin.
    m_parentTag = -1;
    m_attachmentIndex = -1;
    // With no attachment bits set, position, rotation and health are the entity's own even if it
    // has a parent.
    m_attachmentFlags = 0;
    m_frameFlags = 0;
    m_chainCount = 0;
    m_lastChainedTeam = 0;
    m_chainTime = 0;
    m_scoreMultiplier = m_speedMultiplier = m_bulletSpeedMultiplier = 1.0f;
    m_enemySpeedMultiplier = m_enemyBulletSpeedMultiplier = 1.0f;
    m_selfRighting = 0;
    m_selfRightingRoll = 0;
    m_killCountdown = kKillCountdownFrames;
    // Update sees a death only when the previous health was above 0, so both start at 100 and a
    // first drop to 0 counts.
    m_health = m_previousHealth = 100;
}

void CEntity::RecordStartState() {
    // Health, position and rotation are read through the parent where the attachment bits say so.
    // An attached entity therefore records its parent's health and its place in the world, not its
    // own m_health and m_position.
    m_maximumHealth = GetHealth();
    m_startUnusedValue = m_unusedValue;
    GetWorldPosition(m_startPosition);
    GetWorldRotation(m_startRotation);
    m_startScale = m_scale;
    m_startEnabled = m_enabled;
    m_previousHealth = GetHealth();
}

void CEntity::RestoreStartValues() {
    m_enabled = m_startEnabled;
    // Passing false sets the previous health as well. If that stayed at 0, an entity restored
    // after dying and killed again before its next Update would have its second death missed.
    SetHealth(m_maximumHealth, false);
    m_unusedValue = m_startUnusedValue;
}

void CEntity::RestoreStartPlacement() {
    SetPosition(m_startPosition);
    SetRotation(m_startRotation);
    m_scale = m_startScale;
}
