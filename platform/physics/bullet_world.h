#pragma once
// The Bullet objects behind one scene, in the order they are built (and released backwards).
// Only the physics layer's own sources include this.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace physics {

struct BulletWorld {
    BulletWorld()
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {}

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
};

}  // namespace physics
