#pragma once
// The Bullet objects behind one scene, in the order they are built (and released backwards).
// Only the physics layer's own sources include this.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

#include "platform/physics/pair_class_filter.h"
#include "platform/physics/scene_world.h"

namespace physics {

class Actor;

// Works out no pair that the scene's pair filter refuses, asked afresh at every step.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

    std::function<bool(const Actor& first, const Actor& second)> filter;
};

struct BulletWorld {
    BulletWorld() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        // A moved actor only updates the broadphase's tree; the step then finds every new pair in
        // one pass of the trees, instead of each move searching them for its own.
        broadphase.m_deferedcollide = true;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    }

    btDefaultCollisionConfiguration configuration;
    FilteringDispatcher dispatcher;
    PairClassFilter pairFilter;
    SceneBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SceneWorld world;
};

}  // namespace physics
