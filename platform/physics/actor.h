#pragma once
// Actors of a scene: static ones (no body) of planes, spheres, boxes, capsules or one cooked
// triangle mesh, and dynamic ones (a body) of spheres, boxes and capsules. The shapes form
// one compound whose frame is the actor's pose; a body's centre of mass is that frame's
// origin and its inertia comes from the compound's bounds. An actor the solver does not move
// whose one sphere, box or capsule sits at its origin collides through that shape alone.
// A kinematic body moves only where its pose is set: the solver leaves it alone, it never
// sleeps, and the bodies that touch it meet it as one of endless mass that does not move. It
// touches every other actor, static ones too, and is swept and hit as any other.
// Bodies sleep as the runtime's do: a wake counter runs down while the body is nearly still
// and is topped up to kSleepInterval while it moves; at 0 the body may sleep.
// On an actor without a body, or a kinematic one, the body operations do nothing and read zero.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/pair_class.h"
#include "platform/physics/pose.h"
#include "platform/physics/shape.h"

class btBroadphaseProxy;
class btCollisionShape;
class btCompoundShape;
class btConvexShape;
class btRigidBody;
class btTransform;
class btVector3;

namespace physics {

class SceneWorld;
struct ShapeBounds;

constexpr float kSleepInterval = 0.4f;

struct BodyDesc {
    float mass = 0.0f;  // 0: the sum of the shapes' masses
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float wakeUpCounter = kSleepInterval;
    bool kinematic = false;
};

struct ActorDesc {
    TriangleMeshShapeDesc shape;  // taken when it has a mesh, as a static actor's only shape
    std::vector<ShapeDesc> shapes;
    Mat34 globalPose;
    std::optional<BodyDesc> body;  // none: static
    float density = 0.0f;          // for shapes without a mass; 0 counts as 1
    uint16_t group = 0;            // the actor group that contact reports are asked for by
    void* userData = nullptr;
    std::string name;
};

class Actor;

// What a sweep of an actor met first.
struct SweepHit {
    Actor* actor = nullptr;
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};
    float fraction = 0.0f;  // of the motion
};

// The actors a sweep goes through as if they were not there.
class SweepPasses {
public:
    virtual bool Passes(const Actor& actor) const = 0;

protected:
    ~SweepPasses() = default;
};

class Actor {
public:
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    bool IsDynamic() const { return m_dynamic; }
    // A dynamic body that is not kinematic: the solver moves it.
    bool IsMovedBySolver() const { return m_dynamic && !m_kinematic; }
    float GetDensity() const { return m_density; }
    float GetMass() const { return m_mass; }
    void* GetUserData() const { return m_userData; }
    void SetUserData(void* userData) { m_userData = userData; }
    const std::string& GetName() const { return m_name; }
    const TriangleMeshShapeDesc& GetShape() const { return m_meshShape; }
    size_t GetShapeCount() const { return m_shapeTypes.size(); }
    ShapeType GetShapeType(size_t shape) const { return m_shapeTypes.at(shape); }
    // Counts up from 1 in the order the scene made its actors.
    uint32_t GetCreationNumber() const { return m_creationNumber; }
    uint16_t GetGroup() const { return m_group; }
    uint8_t GetPairClass() const { return m_pairClass; }
    // The pairs the actor's old class let through and the new one refuses go at once; the next
    // step makes those the new one lets through. A class of kPairClasses or more is ignored.
    void SetPairClass(uint8_t pairClass);

    Mat34 GetGlobalPose() const;
    void SetGlobalPose(const Mat34& pose);
    // Ask the processor for what placing the actor reads, in two steps a little apart: first the
    // actor's own line, then (once that has arrived) its body's poses and its broadphase proxy.
    void PrefetchOwnLine() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_creationNumber);
    }
    void PrefetchPlacement() const;
    Vec3 GetGlobalPosition() const;
    void SetGlobalPosition(const Vec3& position);
    Quat GetGlobalOrientation() const;
    void SetGlobalOrientation(const Quat& orientation);

    // Setting a velocity or adding a force wakes the body. Forces act on the next Simulate
    // that takes a step.
    Vec3 GetLinearVelocity() const;
    void SetLinearVelocity(const Vec3& velocity);
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    void AddForce(const Vec3& force);
    void AddForceAtPosition(const Vec3& force, const Vec3& globalPosition);

    bool IsSleeping() const;
    void PutToSleep();
    void WakeUp(float wakeCounter = kSleepInterval);

    // The shapes stop colliding, and rays and sweeps pass them; the actor stays in the scene.
    void SetCollisionDisabled(bool disabled);
    // Every sphere shape of the actor takes the radius; the other shapes keep their sizes.
    void SetSphereRadius(float radius);
    bool IsCollisionDisabled() const { return m_collisionDisabled; }

    // Sweeps every sphere, box and capsule of the actor along motion and gives the first
    // other actor met. A zero motion tests for overlap (the actor made first wins), with
    // fraction 0. False when nothing is met. A moving sweep passes the actors passes names.
    bool LinearSweep(const Vec3& motion, SweepHit* hit, const SweepPasses* passes = nullptr) const;
    // The same first hit as LinearSweep(motion) (passing nothing), found through the scene's
    // grid of every body's bounds seen along motion: for the many sweeps of one direction a
    // frame makes, each a walk of a few neighbours instead of the whole tree.
    bool SweepAlongView(const Vec3& motion, SweepHit* hit) const;

    // Each sphere, box and capsule of the actor, with its pose in the world.
    void ForEachConvexShape(const std::function<void(const btConvexShape&, const btTransform&)>& visit) const;
    // Each of those that Bullet's cast of shape from one pose to another tests: of a compound,
    // only the children whose bounds meet the cast's.
    void ForEachConvexShapeCastMeets(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                     const std::function<void(const btConvexShape&, const btTransform&)>& visit) const;
    bool HasOnlySpheres() const { return m_onlySpheres; }
    // The centre and radius of the actor's one shape where it stands, as ForEachConvexShape
    // gives them; false when the actor is not one sphere alone.
    bool GetLoneSphere(btVector3& centre, float& radius) const;

    // For the layer's scene.
    btRigidBody* GetBulletBody() const { return m_body.get(); }
    MaterialIndex GetMaterial() const { return m_material; }
    // After each step of the solver: the wake counter runs, and the bounds of a body that the
    // step moved must be worked out again.
    void AfterSolverStep(float step);
    bool AreBoundsStale() const { return m_boundsStale; }
    void SetBoundsStale(bool stale) { m_boundsStale = stale; }

private:
    friend class Scene;
    friend class SceneWorld;
    Actor(const ActorDesc& desc, SceneWorld& world, uint32_t creationNumber);
    void Wake();
    void AddToWorld();
    void RemoveFromWorld();
    bool IsNearlyStill() const;
    ShapeBounds BoundsWhereItStands() const;

    // What placing the actor each frame reads comes first, in one cache line.
    SceneWorld& m_world;
    std::unique_ptr<btRigidBody> m_body;
    btBroadphaseProxy* m_proxy = nullptr;  // the body's, while it is in the world
    float m_sphereReach = 0.0f;            // a lone sphere's radius, so that its bounds need no call of it
    bool m_dynamic;
    bool m_kinematic;
    bool m_boundsStale = false;
    bool m_collisionDisabled = false;
    uint8_t m_treeMoves;  // the broadphase's count of the proxy's moves in its tree
    uint8_t m_pairClass = kFirstPairClass;
    uint32_t m_creationNumber;
    uint16_t m_group;
    MaterialIndex m_material = kDefaultMaterial;
    float m_density;
    float m_mass = 0.0f;
    void* m_userData;
    float m_wakeCounter = 0.0f;
    bool m_wasSleeping = false;
    size_t m_solverIndex = 0;  // the actor's place in the scene's list of bodies the solver moves
    std::string m_name;
    TriangleMeshShapeDesc m_meshShape;
    std::vector<ShapeType> m_shapeTypes;
    bool m_onlySpheres = false;  // asked of every body a sweep along the view meets
    std::vector<std::unique_ptr<btCollisionShape>> m_children;
    std::unique_ptr<btCompoundShape> m_compound;
    // The actor's one shape when it has one and it is convex, with its pose in the body and its
    // radius if a sphere, so that every sweep and pose write need not walk the compound for it.
    const btConvexShape* m_soleShape = nullptr;
    Mat34 m_soleShapePose;
    float m_soleSphereRadius = 0.0f;
};

// What a ray met first.
struct RaycastHit {
    Actor* actor = nullptr;
    Vec3 point{0.0f, 0.0f, 0.0f};
    Vec3 normal{0.0f, 0.0f, 0.0f};
    float distance = 0.0f;
};

}  // namespace physics
