/*
 * Replays a recorded trace and counts the touching pairs of each frame in two ways.
 * TraceDetectionFloor keeps Bullet objects in step with the bodies of the current frame and lets
 * Bullet find the contacts; TraceSweepFloor sorts the bounds along x and tests the spheres itself.
 * Both hold the trace by reference and go round it in a circle, so it must outlive them and have
 * at least one frame before Frame is called.
 */
#include "bench/trace_floors.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <map>

namespace bench {

struct TraceDetectionFloor::Parts {
    explicit Parts(const ShooterTrace& trace) : trace(trace), objects(trace.Radii().size()) {}

    const ShooterTrace& trace;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // Declared after the three parts it points to, so it is made after them and destroyed before
    // them.
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::map<float, std::unique_ptr<btSphereShape>> spheres;  // one shape a radius
    std::vector<std::unique_ptr<btCollisionObject>> objects;  // by body, while it exists
    std::vector<uint32_t> present, seen;
    size_t next = 0;

    btSphereShape* Sphere(float radius) {
        std::unique_ptr<btSphereShape>& shape = spheres[radius];
        if (!shape) shape = std::make_unique<btSphereShape>(radius);
        return shape.get();
    }
    void Add(uint32_t body) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(Sphere(trace.Radii()[body]));
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        objects[body] = std::move(object);
    }
    void Remove(uint32_t body) {
        world.removeCollisionObject(objects[body].get());
        objects[body].reset();
    }
};

TraceDetectionFloor::TraceDetectionFloor(const ShooterTrace& trace) : m_parts(std::make_unique<Parts>(trace)) {
    // The scene's broadphase setting: pairs are found once a frame, not at every move.
    m_parts->broadphase.m_deferedcollide = true;
}

// The members declared below world are destroyed before it, yet Bullet's world still reaches for
// its objects in its own destructor, so they are taken out first.
TraceDetectionFloor::~TraceDetectionFloor() {
    for (auto& object : m_parts->objects) {
        if (object) m_parts->world.removeCollisionObject(object.get());
    }
}

int64_t TraceDetectionFloor::Frame() {
    Parts& p = *m_parts;
    const std::vector<TracedBody>& frame = p.trace.Frames()[p.next];
    p.next = (p.next + 1) % p.trace.Frames().size();
    // A body missing from this frame has ended (or, back at the first frame, not begun).
    p.seen.assign(p.objects.size(), 0);
    for (const TracedBody& body : frame) p.seen[body.index] = 1;
    // Here present still holds the bodies of the previous call; those not in this frame leave the
    // world before their objects are deleted.
    for (uint32_t body : p.present) {
        if (!p.seen[body]) p.Remove(body);
    }
    p.present.clear();
    for (const TracedBody& body : frame) {
        if (!p.objects[body.index]) p.Add(body.index);
        btCollisionObject& object = *p.objects[body.index];
        object.getWorldTransform().setOrigin(btVector3(body.x, body.y, body.z));
        // Setting the transform alone does not move the object's box in the broadphase; this does,
        // and the pair search below relies on it.
        p.world.updateSingleAabb(&object);
        p.present.push_back(body.index);
    }
    p.world.computeOverlappingPairs();
    p.dispatcher.dispatchAllCollisionPairs(p.world.getPairCache(), p.world.getDispatchInfo(), &p.dispatcher);
    int64_t touching = 0;
    for (int i = 0; i < p.dispatcher.getNumManifolds(); ++i) {
        // Bullet can keep a manifold for a pair whose bounds overlap without contact, so only one
        // with contact points adds 1.
        touching += p.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }
    return touching;
}

int64_t TraceSweepFloor::Frame() {
    const std::vector<TracedBody>& frame = m_trace.Frames()[m_next];
    m_next = (m_next + 1) % m_trace.Frames().size();
    m_bounds.clear();
    for (const TracedBody& body : frame) {
        const float r = m_trace.Radii()[body.index];
        m_bounds.push_back({{body.x - r, body.y - r, body.z - r}, {body.x + r, body.y + r, body.z + r}, body.x, body.y,
                            body.z, r});
    }
    std::sort(m_bounds.begin(), m_bounds.end(), [](const Bounds& a, const Bounds& b) { return a.low[0] < b.low[0]; });
    int64_t touching = 0;
    for (size_t i = 0; i < m_bounds.size(); ++i) {
        const Bounds& a = m_bounds[i];
        // The bounds are sorted by low x, so the first one starting past a's high x ends the
        // search. Overlap in x is then certain, and only y and z are tested below.
        for (size_t j = i + 1; j < m_bounds.size() && m_bounds[j].low[0] <= a.high[0]; ++j) {
            const Bounds& b = m_bounds[j];
            if (b.low[1] > a.high[1] || a.low[1] > b.high[1] || b.low[2] > a.high[2] || a.low[2] > b.high[2]) continue;
            const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, reach = a.radius + b.radius;
            // Overlapping bounds are not yet a touch: unit spheres 1.5 apart in both x and y have
            // a squared distance of 4.5 against a squared reach of 4.
            touching += dx * dx + dy * dy + dz * dz <= reach * reach;
        }
    }
    return touching;
}

}  // namespace bench
