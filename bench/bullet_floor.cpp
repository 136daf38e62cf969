/*
 * Steps a plain Bullet dynamics world, the bare cost that a frame and a tear-down are measured
 * against. The constructor gives each start a body of mass 1 and its own motion state, all sharing
 * one sphere shape. Frame moves them on, and RemoveBodies empties the world, on request or from
 * the destructor.
 */
#include "bench/bullet_floor.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/scene.h"

namespace bench {

struct BulletFloor::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Takes pointers to the four members above, so it must be declared after them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape sphere{kActorRadius};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

BulletFloor::BulletFloor(const std::vector<ActorStart>& starts) : m_parts(std::make_unique<Parts>()) {
    Parts& p = *m_parts;
    // Bullet's default gravity would bend the spheres' straight paths.
    p.world.setGravity({0, 0, 0});
    btVector3 inertia;
    p.sphere.calculateLocalInertia(1.0f, inertia);
    for (const ActorStart& start : starts) {
        p.motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z))));
        p.bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, p.motions.back().get(), &p.sphere, inertia)));
        p.bodies.back()->setLinearVelocity({start.vx, start.vy, start.vz});
        p.world.addRigidBody(p.bodies.back().get());
    }
}

BulletFloor::~BulletFloor() { RemoveBodies(); }

void BulletFloor::RemoveBodies() {
    // Bodies leave the world before they are deleted, and go before the motion states they point
    // to.
    for (auto& body : m_parts->bodies) m_parts->world.removeRigidBody(body.get());
    m_parts->bodies.clear();
    m_parts->motions.clear();
}

void BulletFloor::Frame() {
    m_parts->world.stepSimulation(kFrameTime, physics::Scene::kMaxSubSteps, physics::Scene::kFixedTimeStep);
}

}  // namespace bench
