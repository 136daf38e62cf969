/*
 * Checks how an entity and its model information become a physics actor. PhysXActorDescription is
 * called directly where shapes, damping or density matter, and CreatePhysXPrimitive where the
 * actor, its material or the logged errors do. Each test sets the model fields first, since the
 * description is derived from them at the time of the call. The scene, the entity manager and the
 * error log come from the shared fixture, and the scene's actor count shows whether something was
 * made or left behind.
 */
#include "flow/physics/physx_primitive.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/models/skinned_model.h"
#include "engine/physics/physics_pose.h"
#include "flow/physics/physx_actor_description.h"
#include "tests/flow/physics/physics_world.h"

namespace {

using physicsworld::PhysicsWorld;
using physicsworld::Thing;

class PhysXPrimitive : public PhysicsWorld {};

// The inputs are the scale of the collision shape and that of the entity; the rest is the expected
// shape. The half extents are compared for a box only, the radius and height for the others.
struct ShapeCase {
    const char* name;
    int32_t primitive;
    CVector3 collisionScale;
    CVector3 entityScale;
    physics::ShapeType type;
    float radius;
    physics::Vec3 halfExtents;
    float height;
};

// The radius 1 of the model information is scaled by the entity's scale x for a sphere only.
const ShapeCase kShapes[] = {
    {"sphere", kCollisionSphere, {0, 0, 0}, {3, 1, 1}, physics::ShapeType::Sphere, 3.0f, {0, 0, 0}, 0.0f},
    {"box", kCollisionSphereAndBox, {2, 4, 6}, {1, 1, 0.5f}, physics::ShapeType::Box, 0.0f, {1, 2, 1.5f}, 0.0f},
    {"long capsule",
     kCollisionSphereAndCapsule,
     {5, 1, 1},
     {1, 1, 1},
     physics::ShapeType::Capsule,
     1.0f,
     {0, 0, 0},
     3.0f},
    {"short capsule",
     kCollisionSphereAndCapsule,
     {1.5f, 1, 1},
     {1, 1, 1},
     physics::ShapeType::Capsule,
     1.0f,
     {0, 0, 0},
     0.0f},
    {"scaled capsule",
     kCollisionSphereAndCapsule,
     {4, 1, 1},
     {2, 1, 1},
     physics::ShapeType::Capsule,
     1.0f,
     {0, 0, 0},
     6.0f},
};

TEST_F(PhysXPrimitive, EachPrimitiveGivesItsShapeSizedByTheEntityScale) {
    // The box halves the product of both scales: 6 * 0.5 / 2 gives 1.5 along z. A capsule's height
    // is its scaled length without the two round ends: 5 - 2 * 1 gives 3, and 4 * 2 - 2 gives 6
    // with the radius still 1. A length of 1.5 is shorter than the ends, so its height stops at 0.
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        CModelInfo& info = Model(c.primitive);
        info.m_collisionShapes[0].m_scale = c.collisionScale;
        info.m_mass = 7.0f;
        Thing& entity = Make(0, &info);
        entity.SetScale(c.entityScale);
        // The material index is passed in by the caller and must arrive in the shape unchanged.
        const physics::ActorDesc description = PhysXActorDescription(entity, false, physics::MaterialIndex{3});
        ASSERT_EQ(description.shapes.size(), 1u);
        const physics::ShapeDesc& shape = description.shapes[0];
        EXPECT_EQ(shape.type, c.type);
        EXPECT_FLOAT_EQ(shape.mass, 7.0f);
        EXPECT_EQ(shape.material, 3);
        if (c.type == physics::ShapeType::Box) {
            EXPECT_FLOAT_EQ(shape.halfExtents.x, c.halfExtents.x);
            EXPECT_FLOAT_EQ(shape.halfExtents.y, c.halfExtents.y);
            EXPECT_FLOAT_EQ(shape.halfExtents.z, c.halfExtents.z);
        } else {
            EXPECT_FLOAT_EQ(shape.radius, c.radius);
            EXPECT_FLOAT_EQ(shape.height, c.height);
        }

        // The same entity now goes through the real creation, so the scene must accept the
        // description as well.
        CreatePhysXPrimitive(&entity, false);
        ASSERT_NE(entity.GetActor(), nullptr);
        EXPECT_EQ(entity.GetActor()->GetShapeType(0), c.type);
        // The user data leads from an actor back to its entity.
        EXPECT_EQ(entity.GetActor()->GetUserData(), &entity);
    }
    // Checked once after the loop, so an error logged for any of the shapes fails the test.
    EXPECT_EQ(errors.GetErrorCount(), 0);
}

TEST_F(PhysXPrimitive, BoxesAndCapsulesAreTurnedByTheCollisionRotationAndSpheresAreNot) {
    const CVector3 turn{0.3f, -0.7f, 1.1f};
    const physics::Mat34 expected = PoseFromAngles(turn);
    for (int32_t primitive : {kCollisionSphere, kCollisionSphereAndBox, kCollisionSphereAndCapsule}) {
        SCOPED_TRACE(primitive);
        CModelInfo& info = Model(primitive);
        info.m_collisionShapes[0].m_rotation = turn;
        // A length of 4 is more than the capsule's two ends of radius 1, so it keeps a height of
        // 2.
        info.m_collisionShapes[0].m_scale = {4, 4, 4};
        const physics::ActorDesc description = PhysXActorDescription(Make(0, &info), false, physics::MaterialIndex{1});
        ASSERT_EQ(description.shapes.size(), 1u);
        // A sphere looks the same however it is turned, so its pose stays the default one.
        const physics::Mat34 want = primitive == kCollisionSphere ? physics::Mat34{} : expected;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(description.shapes[0].localPose.rows[r][c], want.rows[r][c]);
        }
    }
}

TEST_F(PhysXPrimitive, StaticActorsHaveNoBodyAndDynamicOnesTheModelsDamping) {
    CModelInfo& info = Model(kCollisionSphere);
    info.m_linearDamping = 0.25f;
    info.m_angularDamping = 0.75f;
    info.m_density = 3.0f;
    // The second argument asks for a static actor, and the missing material index means that none
    // is chosen here.
    const physics::ActorDesc still = PhysXActorDescription(Make(0, &info), true, std::nullopt);
    EXPECT_FALSE(still.body.has_value());
    // The density belongs to the actor and is set even when there is no body.
    EXPECT_FLOAT_EQ(still.density, 3.0f);
    const physics::ActorDesc moving = PhysXActorDescription(Make(0, &info), false, std::nullopt);
    ASSERT_TRUE(moving.body.has_value());
    EXPECT_FLOAT_EQ(moving.body->linearDamping, 0.25f);
    EXPECT_FLOAT_EQ(moving.body->angularDamping, 0.75f);
    EXPECT_FLOAT_EQ(moving.body->wakeUpCounter, physics::kSleepInterval);

    // Both entities share one model, so only the flag passed to CreatePhysXPrimitive can make the
    // difference.
    Thing& scenery = Make(0, &info);
    Thing& object = Make(0, &info);
    CreatePhysXPrimitive(&scenery, true);
    CreatePhysXPrimitive(&object, false);
    ASSERT_NE(scenery.GetActor(), nullptr);
    ASSERT_NE(object.GetActor(), nullptr);
    EXPECT_FALSE(scenery.GetActor()->IsDynamic());
    EXPECT_TRUE(object.GetActor()->IsDynamic());
    EXPECT_FALSE(object.GetActor()->IsMovedBySolver()) << "the game places a body whose model's physics is off";
    CModelInfo& driven = Model(kCollisionSphere);
    // Being dynamic is not enough for the solver to move a body: the object above has one too, but
    // its model leaves this off.
    driven.m_physicsEnabled = 1;
    Thing& body = Make(0, &driven);
    CreatePhysXPrimitive(&body, false);
    ASSERT_NE(body.GetActor(), nullptr);
    EXPECT_TRUE(body.GetActor()->IsMovedBySolver());
}

TEST_F(PhysXPrimitive, TheMaterialTakesTheFrictionsAndAtMostFullRestitution) {
    // 0.5 passes through unchanged, while 1.5 is cut to 1, so a bounce never returns more than
    // full restitution.
    for (float restitution : {0.5f, 1.5f}) {
        CModelInfo& info = Model(kCollisionSphereAndBox);
        info.m_collisionShapes[0].m_scale = {1, 1, 1};
        info.m_restitution = restitution;
        info.m_staticFriction = 0.4f;
        info.m_dynamicFriction = 0.2f;
        Thing& entity = Make(0, &info);
        CreatePhysXPrimitive(&entity, false);
        ASSERT_NE(entity.GetActor(), nullptr);
        // The actor holds only an index; the material itself is looked up in the scene.
        const physics::Material* material = PhysicsScene->GetMaterial(entity.GetActor()->GetMaterial());
        ASSERT_NE(material, nullptr);
        EXPECT_FLOAT_EQ(material->restitution, std::min(restitution, 1.0f));
        EXPECT_FLOAT_EQ(material->staticFriction, 0.4f);
        EXPECT_FLOAT_EQ(material->dynamicFriction, 0.2f);
    }
}

TEST_F(PhysXPrimitive, EntitiesOfOneModelShareTheirMaterial) {
    CModelInfo& info = Model(kCollisionSphere);
    info.m_restitution = 0.5f;
    Thing& first = Make(0, &info);
    Thing& second = Make(0, &info);
    CreatePhysXPrimitive(&first, false);
    CreatePhysXPrimitive(&second, false);
    ASSERT_NE(first.GetActor(), nullptr);
    ASSERT_NE(second.GetActor(), nullptr);
    EXPECT_EQ(first.GetActor()->GetMaterial(), second.GetActor()->GetMaterial());
    // Materials get consecutive indices, so an empty place after the shared one shows that the
    // second entity added none.
    EXPECT_EQ(PhysicsScene->GetMaterial(first.GetActor()->GetMaterial() + 1), nullptr) << "one material was made";
}

TEST_F(PhysXPrimitive, TheActorStartsAtTheEntitysWorldPose) {
    const CVector3 at{4.0f, -2.0f, 9.0f};
    const CVector3 turn{0.5f, 0.2f, -0.4f};
    Thing& entity = Make(0, &Model(kCollisionSphere), at);
    // The rotation is set before the actor is made, since the pose is taken from the entity at
    // creation.
    entity.SetRotation(turn);
    CreatePhysXPrimitive(&entity, true);
    ASSERT_NE(entity.GetActor(), nullptr);
    const physics::Mat34 pose = entity.GetActor()->GetGlobalPose();
    EXPECT_NEAR(pose.translation.x, at.x, 1e-5f);
    EXPECT_NEAR(pose.translation.y, at.y, 1e-5f);
    EXPECT_NEAR(pose.translation.z, at.z, 1e-5f);
    const physics::Mat34 expected = PoseFromAngles(turn);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(pose.rows[r][c], expected.rows[r][c], 1e-5f);
    }
}

TEST_F(PhysXPrimitive, AShapelessActorIsReportedAndLeavesTheEntityWithout) {
    CModelInfo& info = Model(kCollisionSphere);
    // A sphere without a radius is no usable shape. The entity then stays without an actor, the
    // scene stays empty, and one error is logged.
    info.m_sphereRadius = 0.0f;
    Thing& entity = Make(0, &info);
    entity.SetName(u"Rock");
    CreatePhysXPrimitive(&entity, false);
    EXPECT_EQ(entity.GetActor(), nullptr);
    EXPECT_EQ(errors.GetErrorCount(), 1);
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u);
}

TEST_F(PhysXPrimitive, NothingIsMadeWithoutASceneAModelOrAPrimitive) {
    Thing& unmodelled = Make(0);
    Thing& shapeless = Make(0, &Model(kCollisionNone));
    // The primitive asks for a mesh, but the entity has no model that could supply one.
    Thing& meshWithoutModel = Make(0, &Model(kCollisionSphereAndMesh));
    Thing& sceneless = Make(0, &Model(kCollisionSphere));
    CreatePhysXPrimitive(nullptr, false);
    CreatePhysXPrimitive(&unmodelled, false);
    CreatePhysXPrimitive(&shapeless, false);
    CreatePhysXPrimitive(&meshWithoutModel, true);
    // The global scene is taken away for one call only. It has to be put back, as the actor count
    // below and TearDown both use it.
    physics::Scene* scene = PhysicsScene;
    PhysicsScene = nullptr;
    CreatePhysXPrimitive(&sceneless, false);
    PhysicsScene = scene;
    for (const Thing* entity : {&unmodelled, &shapeless, &meshWithoutModel, &sceneless}) {
        EXPECT_EQ(entity->GetActor(), nullptr);
    }
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u);
    // Unlike a shape of no size, a missing scene, model or primitive is an ordinary case and logs
    // nothing.
    EXPECT_EQ(errors.GetErrorCount(), 0);
}

// A second call used to leave the first actor in the scene, naming the entity after it was gone.
TEST_F(PhysXPrimitive, AnEntityKeepsItsOneActorAndReleasesItWhenDestroyed) {
    Thing& entity = Make(0, &Model(kCollisionSphere));
    CreatePhysXPrimitive(&entity, false);
    physics::Actor* first = entity.GetActor();
    ASSERT_NE(first, nullptr);
    // The second call keeps the existing actor: the pointer and the actor count stay the same, and
    // nothing is reported.
    CreatePhysXPrimitive(&entity, false);
    EXPECT_EQ(entity.GetActor(), first);
    EXPECT_EQ(PhysicsScene->ActorCount(), 1u);
    EXPECT_EQ(errors.GetErrorCount(), 0);

    // Nobody releases the actor by hand; destroying the entity has to take it out of the scene.
    entities.DestroyEntity(&entity);
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u);
}

}  // namespace
