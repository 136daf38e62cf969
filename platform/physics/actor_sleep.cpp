#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/actor.h"
#include "platform/physics/scene_world.h"

namespace physics {

bool Actor::IsSleeping() const { return IsMovedBySolver() && !m_body->isActive(); }

void Actor::PutToSleep() {
    if (!IsMovedBySolver()) return;
    m_body->forceActivationState(ISLAND_SLEEPING);
    m_body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_wakeCounter = 0.0f;
    m_wasSleeping = true;
}

void Actor::WakeUp(float wakeCounter) {
    if (!IsMovedBySolver()) return;
    m_wakeCounter = wakeCounter;
    m_wasSleeping = false;
    m_body->activate(true);
}

void Actor::Wake() { WakeUp(std::max(m_wakeCounter, kSleepInterval)); }

bool Actor::IsNearlyStill() const {
    const float linear = m_body->getLinearSleepingThreshold();
    const float angular = m_body->getAngularSleepingThreshold();
    return m_body->getLinearVelocity().length2() < linear * linear &&
           m_body->getAngularVelocity().length2() < angular * angular;
}

void Actor::AfterSolverStep(float step) {
    m_world.BodyMoved(*m_body);
    if (!m_body->isActive()) {
        // Asleep in the step before too: it did not move.
        m_boundsStale |= !m_wasSleeping;
        m_wasSleeping = true;
        return;
    }
    m_boundsStale = true;
    // Woken by a touch of a moving body.
    if (m_wasSleeping) Wake();
    m_wakeCounter = std::max(m_wakeCounter - step, 0.0f);
    if (!IsNearlyStill()) m_wakeCounter = std::max(m_wakeCounter, kSleepInterval);
    // Bullet lets a still body sleep (with the bodies it touches) once its deactivation time
    // passes Bullet's limit; the wake counter decides instead.
    m_body->setDeactivationTime(m_wakeCounter > 0.0f ? 0.0f : gDeactivationTime + step);
}

void Actor::SetCollisionDisabled(bool disabled) {
    if (disabled == m_collisionDisabled) return;
    RemoveFromWorld();
    m_collisionDisabled = disabled;
    AddToWorld();
}

// A disabled actor's proxy is in no filter group, so no pair, ray or sweep takes it. A kinematic
// body joins as a plain collision object, so that it stays out of the world's list of moving
// bodies, which every step walks (and every removal searches).
void Actor::AddToWorld() {
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (m_dynamic) {
        group = m_kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    }
    if (m_collisionDisabled) group = mask = 0;
    if (m_kinematic) {
        m_world.addCollisionObject(m_body.get(), group, mask);
    } else {
        m_world.addRigidBody(m_body.get(), group, mask);
    }
    m_proxy = m_body->getBroadphaseHandle();
    if (IsMovedBySolver()) m_world.AddSolverActor(*this);
}

void Actor::RemoveFromWorld() {
    if (IsMovedBySolver()) {
        m_world.RemoveSolverActor(*this);
        m_world.removeRigidBody(m_body.get());
    } else {
        m_world.btCollisionWorld::removeCollisionObject(m_body.get());
    }
    m_proxy = nullptr;
}

}  // namespace physics
