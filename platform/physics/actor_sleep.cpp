#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/actor.h"

namespace physics {

bool Actor::IsSleeping() const { return m_dynamic && !m_body->isActive(); }

void Actor::PutToSleep() {
    if (!m_dynamic) return;
    m_body->forceActivationState(ISLAND_SLEEPING);
    m_body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_wakeCounter = 0.0f;
    m_wasSleeping = true;
}

void Actor::WakeUp(float wakeCounter) {
    if (!m_dynamic) return;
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

void Actor::AdvanceWakeCounter(float step) {
    if (!m_dynamic) return;
    if (!m_body->isActive()) {
        m_wasSleeping = true;
        return;
    }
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
    m_world.removeRigidBody(m_body.get());
    m_collisionDisabled = disabled;
    AddToWorld();
}

// A disabled actor's proxy is in no filter group, so no pair, ray or sweep takes it.
void Actor::AddToWorld() {
    int group = m_dynamic ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    int mask = m_dynamic ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (m_collisionDisabled) group = mask = 0;
    m_world.addRigidBody(m_body.get(), group, mask);
}

}  // namespace physics
