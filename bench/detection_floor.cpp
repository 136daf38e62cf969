#include "bench/detection_floor.h"

#include <btBulletCollisionCommon.h>

namespace bench {

struct DetectionFloor::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btSphereShape sphere{kActorRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btVector3> motions;  // per frame
};

DetectionFloor::DetectionFloor(const std::vector<ActorStart>& starts) : m_parts(std::make_unique<Parts>()) {
    Parts& p = *m_parts;
    // The scene's broadphase setting: pairs are found once a frame, not at every move.
    p.broadphase.m_deferedcollide = true;
    for (const ActorStart& start : starts) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&p.sphere);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z)));
        // Moved by the program, not resting: the world tests it against every other object.
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
        p.world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        p.objects.push_back(std::move(object));
        p.motions.emplace_back(start.vx * kFrameTime, start.vy * kFrameTime, start.vz * kFrameTime);
    }
}

DetectionFloor::~DetectionFloor() {
    for (auto& object : m_parts->objects) m_parts->world.removeCollisionObject(object.get());
}

// Only a sphere that moves has its bounds worked out again, as the scene does.
void DetectionFloor::Frame() {
    Parts& p = *m_parts;
    for (size_t i = 0; i < p.objects.size(); ++i) {
        if (p.motions[i].isZero()) continue;
        btTransform& pose = p.objects[i]->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + p.motions[i]);
        p.world.updateSingleAabb(p.objects[i].get());
    }
    p.world.computeOverlappingPairs();
    p.dispatcher.dispatchAllCollisionPairs(p.world.getPairCache(), p.world.getDispatchInfo(), &p.dispatcher);
}

int DetectionFloor::Touching() const {
    int touching = 0;
    for (int i = 0; i < m_parts->dispatcher.getNumManifolds(); ++i) {
        touching += m_parts->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }
    return touching;
}

}  // namespace bench
