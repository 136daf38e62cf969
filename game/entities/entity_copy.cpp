/*
 * Makes one entity take over the state of another. CopyStateFrom copies the general fields itself,
 * leaves the model and sprite pointers to CopyLookFrom and the motion to CopyMovementFrom, and
 * sets position, rotation and health through their setters. DropSharedLook lets go of the pointers
 * that CopyLookFrom shared.
 */
#include <algorithm>

#include "game/entities/entity.h"
#include "platform/os/text_cut.h"

void CEntity::CopyStateFrom(const CEntity& source) {
    m_active = source.m_active;
    os::CopyCutUtf16(m_name, source.m_name);
    m_sourceNode = source.m_sourceNode;
    m_kind = source.m_kind;
    CopyLookFrom(source);
    CVector3 position, rotation;
    // World values are used because the parent link is not copied: an attached source gives the
    // copy its place in the world, not one relative to a parent.
    source.GetWorldPosition(position);
    SetPosition(position);
    source.GetWorldRotation(rotation);
    SetRotation(rotation);
    m_scale = source.m_scale;
    m_spareByte = source.m_spareByte;
    m_spareInt = source.m_spareInt;
    SetHealth(source.GetHealth(), false);
    m_unusedValue = source.m_unusedValue;
    m_killScore = source.m_killScore;
    m_removeWhenKilled = source.m_removeWhenKilled;
    m_storedFlagA = source.m_storedFlagA;
    m_restartFlag = source.m_restartFlag;
    m_disableOutOfView = source.m_disableOutOfView;
    m_enableWhenInView = source.m_enableWhenInView;
    m_storedBlockIntA = source.m_storedBlockIntA;
    m_storedBlockIntB = source.m_storedBlockIntB;
    m_collisionResponse = source.m_collisionResponse;
    m_team = source.m_team;
    m_stepSize = source.m_stepSize;
    m_stepInterval = source.m_stepInterval;
    m_stepCooldown = source.m_stepCooldown;
    CopyMovementFrom(source);
    // The last block stays the destination's own. Two entities without tables have the same.
    if (source.m_controls.IsMade() || m_controls.IsMade()) {
        // Reached when either side has tables. A source without them still supplies a block
        // through ReadControls, which replaces the bindings the destination had.
        const ControlTables& from = source.ReadControls();
        ControlTables& to = *m_controls;
        std::copy(std::begin(from.block), std::end(from.block), to.block);
        to.current = from.current;
        to.previous = from.previous;
    }
    // The upgrades are not copied from the source; the destination's own set is told who carries
    // it.
    m_upgrades.SetCarrier(this);
    // The same rule as for the controls: event actions are copied when either side has them, so
    // the destination does not keep old ones.
    if (source.m_events.IsMade() || m_events.IsMade()) {
        std::copy(std::begin(source.m_events->eventActions), std::end(source.m_events->eventActions),
                  m_events->eventActions);
    }
}

// The shared look: the instances, model information and sprite stay the source's own.
void CEntity::CopyLookFrom(const CEntity& source) {
    m_model = source.m_model;
    m_modelInfo = source.m_modelInfo;
    m_collisionModel = source.m_collisionModel;
    m_sprite = source.m_sprite;
    m_rotationOffset = source.m_rotationOffset;
}

// Only clears the pointers and deletes nothing, since the instances belong to the source.
// m_modelInfo stays set.
void CEntity::DropSharedLook() {
    m_model = nullptr;
    m_collisionModel = nullptr;
    m_sprite = nullptr;
}

// Takes the motion of the moment along with the settings, so the destination goes on with the same
// velocity, spin and forward speed.
void CEntity::CopyMovementFrom(const CEntity& source) {
    m_velocity = source.m_velocity;
    m_maxSpeed = source.m_maxSpeed;
    m_movementType = source.m_movementType;
    m_acceleration = source.m_acceleration;
    m_brake = source.m_brake;
    m_damping = source.m_damping;
    m_angularVelocity = source.m_angularVelocity;
    m_turnRate = source.m_turnRate;
    m_minimumTurnSpeed = source.m_minimumTurnSpeed;
    m_angularAcceleration = source.m_angularAcceleration;
    m_angularBraking = source.m_angularBraking;
    m_forwardSpeed = source.m_forwardSpeed;
    m_additiveVelocityOn = source.m_additiveVelocityOn;
    m_additiveVelocity = source.m_additiveVelocity;
    m_additiveForwardVelocity = source.m_additiveForwardVelocity;
    // Source and destination are the same member array, so the lengths agree.
    std::copy(std::begin(source.m_controlOptions), std::end(source.m_controlOptions), m_controlOptions);
    std::copy(std::begin(source.m_controlFlags), std::end(source.m_controlFlags), m_controlFlags);
    std::copy(std::begin(source.m_secondArea), std::end(source.m_secondArea), m_secondArea);
    // The view state comes along too: the copy of an entity that has been seen counts as seen.
    m_inViewCounter = source.m_inViewCounter;
    m_hasBeenSeen = source.m_hasBeenSeen;
    m_boundaryFlag = source.m_boundaryFlag;
}
