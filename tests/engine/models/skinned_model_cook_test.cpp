/*
 * Checks that a skinned model's kept vertex and index copies become one static physics actor, and
 * that the cooking layer refuses descriptions it can't use. The fixture makes a physics SDK, puts
 * a scene in the global PhysicsScene and gives the model a model info; cooking reads the scale and
 * rotation from the info and adds the actor to that global scene. Ray casts against the scene then
 * show where the triangles ended up. The last test needs no SDK, since it goes from a description
 * to a byte stream and back to a mesh.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/engine_globals_reset.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "engine/physics/memory_stream.h"
#include "engine/physics/physics_globals.h"
#include "platform/physics/cooking.h"
#include "platform/physics/sdk.h"
#include "platform/physics/triangle_mesh.h"

namespace {

class CookTriangleMesh : public ::testing::Test {
protected:
    void SetUp() override {
        m_sdk = physics::CreateSDK(physics::kSDKVersion, {});
        ASSERT_NE(m_sdk, nullptr);
        PhysicsScene = m_sdk->CreateScene({{0.0f, -9.81f, 0.0f}});
        m_model.m_modelInfo = &m_info;
        m_model.m_containerNames[0] = "Floor";
    }

    void TearDown() override {
        // Works from m_sdk rather than PhysicsScene, because NoActorWithoutAScene leaves the
        // global null.
        physics::ReleaseSDK(m_sdk);
        ResetEngineGlobals();
    }

    // The unit square in the xz plane from the origin, as two triangles.
    void GiveQuad() {
        // The counts below have to agree with these copies: 4 vertices, and 6 indices for 2 faces
        // of 3.
        m_model.m_vertexCopy = std::make_shared<std::vector<gfx::Vec3>>(
            std::vector<gfx::Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
        m_model.m_indexCopy = std::make_shared<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2, 0, 2, 3});
        m_model.m_vertexCount = 4;
        m_model.m_faceCount = 2;
    }

    // The ray starts at z = 5 and runs towards negative z, so a hit on the plane z = 0 reports a
    // distance of 5. Pass null for hit when only the yes or no matters.
    bool HitsDownZ(float x, float y, physics::RaycastHit* hit) const {
        return PhysicsScene->RaycastClosest({x, y, 5.0f}, {0.0f, 0.0f, -1.0f}, 100.0f, hit);
    }

    physics::SDK* m_sdk = nullptr;
    CModelInfo m_info{7};
    CSkinnedModel m_model;
};

TEST_F(CookTriangleMesh, RotatedAndScaledQuadIsHitWhereExpected) {
    GiveQuad();
    // Pitch a quarter turn stands the quad up in the xy plane, below the x axis; the scale
    // acts along the mesh's own axes first.
    m_info.m_collisionShapeCount = 1;
    // Corner (1, 0, 1) scales to (2, 0, 3) and then turns to (2, -3, 0), so the quad covers x from
    // 0 to 2 and y from -3 to 0. Turning before scaling would leave y between -1 and 0, and the
    // ray at y = -2.5 below would miss.
    m_info.m_collisionShapes[0].m_rotation = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
    m_info.m_collisionShapes[0].m_scale = {2.0f, 1.0f, 3.0f};
    physics::Actor* actor = m_model.CookTriangleMesh();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(PhysicsScene->ActorCount(), 1u);
    EXPECT_FALSE(actor->IsDynamic());
    EXPECT_EQ(actor->GetName(), "Floor");
    // The user data is an integer in pointer form, so it is compared and not followed.
    EXPECT_EQ(actor->GetUserData(), reinterpret_cast<void*>(1));
    EXPECT_FLOAT_EQ(actor->GetDensity(), 10.0f);
    ASSERT_EQ(actor->GetShape().mesh->GetTriangleCount(), 2u);
    // The last entry of the index copy, which shows that the face and corner order survive
    // cooking.
    EXPECT_EQ(actor->GetShape().mesh->GetTriangle(1)[2], 3);

    physics::RaycastHit hit;
    ASSERT_TRUE(HitsDownZ(1.5f, -2.5f, &hit));
    EXPECT_EQ(hit.actor, actor);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // Each miss leaves the quad in one direction only: here y = -1 is inside the -3 to 0 span, so
    // x = 2.5 alone decides.
    EXPECT_FALSE(HitsDownZ(2.5f, -1.0f, nullptr));  // past the x scale
    EXPECT_FALSE(HitsDownZ(1.0f, -3.5f, nullptr));  // past the z scale
    EXPECT_FALSE(HitsDownZ(0.5f, 0.5f, nullptr));   // the other side of the turn
}

TEST_F(CookTriangleMesh, NoActorFromMissingEmptyOrInconsistentCopies) {
    EXPECT_EQ(m_model.CookTriangleMesh(), nullptr);
    m_model.m_vertexCopy = std::make_shared<std::vector<gfx::Vec3>>();
    m_model.m_indexCopy = std::make_shared<std::vector<uint16_t>>();
    // Sizing the mesh from these counts would read four vertices out of an empty vector.
    m_model.m_vertexCount = 4;  // counts that promise more than the copies hold
    m_model.m_faceCount = 2;
    EXPECT_EQ(m_model.CookTriangleMesh(), nullptr);
    m_model.m_vertexCopy = std::make_shared<std::vector<gfx::Vec3>>(std::vector<gfx::Vec3>{{0, 0, 0}, {1, 0, 0}});
    m_model.m_indexCopy = std::make_shared<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2});
    EXPECT_EQ(m_model.CookTriangleMesh(), nullptr);  // index 2 with two vertices
    EXPECT_EQ(PhysicsScene->ActorCount(), 0u);
}

TEST_F(CookTriangleMesh, NoActorWithoutAScene) {
    GiveQuad();
    m_info.m_collisionShapes[0].m_scale = {1.0f, 1.0f, 1.0f};
    // Kept aside so that the actors can still be counted once the global is null.
    physics::Scene* scene = PhysicsScene;
    PhysicsScene = nullptr;
    EXPECT_EQ(m_model.CookTriangleMesh(), nullptr);
    EXPECT_EQ(scene->ActorCount(), 0u);
}

TEST(PhysicsCooking, RefusesDescriptionsItCannotCook) {
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t triangle[3] = {0, 1, 2};
    physics::TriangleMeshDesc desc;
    desc.numVertices = 3;
    desc.numTriangles = 1;
    // Three 4-byte floats for a point; a triangle of three 32-bit indices takes the same 12 bytes.
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 12;
    desc.points = points;
    desc.triangles = triangle;
    MemoryWriteBuffer good;
    // The unchanged description has to cook first, so that each refusal below comes from the one
    // field its case alters.
    ASSERT_TRUE(physics::CookTriangleMesh(desc, good));
    EXPECT_NE(physics::CreateTriangleMesh(MemoryReadBuffer(good.GetData(), good.GetSize())), nullptr);
    // Cut short: the mesh reads as nothing rather than past the bytes.
    EXPECT_EQ(physics::CreateTriangleMesh(MemoryReadBuffer(good.GetData(), 8)), nullptr);

    struct Case {
        const char* what;
        physics::TriangleMeshDesc desc;
    };
    std::vector<Case> cases(4, {"", desc});
    cases[0] = {"no triangles", desc};
    cases[0].desc.numTriangles = 0;
    // The highest index is 2, but two vertices allow only 0 and 1.
    cases[1] = {"index past the vertices", desc};
    cases[1].desc.numVertices = 2;
    cases[2] = {"short stride", desc};
    cases[2].desc.pointStrideBytes = 8;
    cases[3] = {"material indices", desc};
    cases[3].desc.materialIndices = triangle;
    for (const Case& c : cases) {
        // A new stream for each case, so a size of 0 proves that the refused cook wrote nothing.
        MemoryWriteBuffer stream;
        EXPECT_FALSE(physics::CookTriangleMesh(c.desc, stream)) << c.what;
        EXPECT_EQ(stream.GetSize(), 0u) << c.what;
    }
}

}  // namespace
