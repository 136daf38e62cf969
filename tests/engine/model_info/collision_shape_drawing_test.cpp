/*
 * Checks the debug outlines that RenderCollisionShape draws for a model's first collision shape. A
 * test sets up the shape in CModelInfo, renders it for a posed instance, and then calls Drawn,
 * which flushes the queued lines to a null device and returns the vertices it logged. The sphere's
 * lines come first, so tests skip that many vertices to reach the box, capsule or mesh behind
 * them. Vertex counts show which outlines were drawn, and distances from the centre show where and
 * how large.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "tests/engine/graphics/line_fixture.h"

namespace {

// The yaw of the instance. A quarter turn swaps the x and z extents, so a missing or doubled
// rotation shows in the sizes.
constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
// This comes to 91 lines, or 182 vertices, since a line has two ends.
constexpr uint32_t kSphereLines = 7 * 7 + 6 * 7;
constexpr uint32_t kOutlineColour = 0xFF4F4F00;

// Shape 0 of radius 2, offset (1, 0, 0) and scale (4, 6, 8), around an instance at (10, 0, 0)
// turned a quarter by its yaw and scaled 3 along x: the offset turns to (0, 0, -1), so the
// outlines centre on (10, 0, -1).
class CollisionShapeDrawing : public zovk::test::LineFixture {
protected:
    // The offset moves by 1 after turning, not by 3, so the instance's x scale does not stretch
    // it. That scale does enlarge the sphere, but not the box or the capsule.
    void SetUp() override {
        LineFixture::SetUp();
        info.m_sphereRadius = 2.0f;
        info.m_collisionShapes[0].m_offset = {1.0f, 0.0f, 0.0f};
        info.m_collisionShapes[0].m_scale = {4.0f, 6.0f, 8.0f};
        model.SetPositionXYZ(10.0f, 0.0f, 0.0f);
        model.SetRotationXYZ(kQuarter, 0.0f, 0.0f);
        model.SetScale({3.0f, 1.0f, 1.0f});
    }

    // The 3D line vertices the null device was given by a scene that flushes line set 0.
    static std::vector<WorldLineVertex> Drawn() {
        gfx::Device& device = Null();
        // The flush has to happen between BeginScene and EndScene, and the log is read afterwards.
        // Callers compare the size with what they have just rendered, so lines must not be left
        // queued from an earlier call.
        EXPECT_EQ(device.BeginScene(), os::S_OK);
        FlushLineSet(device, 0);
        device.EndScene();
        std::vector<WorldLineVertex> vertices;
        for (const auto& draw : Null().GetDrawLog()) {
            // Draws with another vertex size are not line vertices and would be misread by the
            // copy below.
            if (draw.stride != sizeof(WorldLineVertex)) continue;
            const size_t first = vertices.size();
            // The log holds raw bytes, so the byte count is divided by the vertex size before
            // growing the result.
            vertices.resize(first + draw.vertices.size() / sizeof(WorldLineVertex));
            std::memcpy(vertices.data() + first, draw.vertices.data(), draw.vertices.size());
        }
        return vertices;
    }

    // The largest distance of any vertex from the centre along each axis.
    static CVector3 Reach(const std::vector<WorldLineVertex>& vertices) {
        CVector3 reach{0.0f, 0.0f, 0.0f};
        for (const WorldLineVertex& v : vertices) {
            // Adding 1 to z measures from the centre at z = -1.
            reach = {std::max(reach.x, std::fabs(v.x - 10.0f)), std::max(reach.y, std::fabs(v.y)),
                     std::max(reach.z, std::fabs(v.z + 1.0f))};
        }
        return reach;
    }

    CModelInfo info{1};
    CSkinnedModel model;
};

TEST_F(CollisionShapeDrawing, EachPrimitiveOfShapeZeroAloneIsOutlinedInOneColour) {
    const struct {
        int32_t primitive;
        int32_t shapeCount;
        uint32_t lines;
    } cases[] = {
        {kCollisionNone, 1, 0},
        {kCollisionSphere, 1, kSphereLines},
        {kCollisionSphereAndBox, 1, kSphereLines + 12},
        {kCollisionSphereAndCapsule, 1, kSphereLines + 13 * 7},
        {kCollisionSphereAndMesh, 1, kSphereLines},  // without a collision instance
        {kCollisionSphereAndMesh + 1, 1, 0},
        {kCollisionSphereAndBox, 0, 0},
    };
    // A second shape with lines of its own would raise the counts if it were drawn too.
    info.m_collisionShapes[1].m_primitive = kCollisionSphereAndBox;
    for (const auto& c : cases) {
        info.m_collisionShapes[0].m_primitive = c.primitive;
        info.m_collisionShapeCount = c.shapeCount;
        info.RenderCollisionShape(&model, nullptr);
        const std::vector<WorldLineVertex> vertices = Drawn();
        EXPECT_EQ(vertices.size(), c.lines * 2) << c.primitive << " of " << c.shapeCount;
        for (const WorldLineVertex& v : vertices) ASSERT_EQ(v.colour, kOutlineColour);
    }
    // Without an instance there is no pose to draw at, so nothing is queued, even when a collision
    // instance is given.
    info.RenderCollisionShape(nullptr, &model);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(CollisionShapeDrawing, OutlinesSitAtTheTurnedOffsetWithTheirSizes) {
    info.m_collisionShapes[0].m_primitive = kCollisionSphere;
    info.RenderCollisionShape(&model, nullptr);
    const std::vector<WorldLineVertex> sphere = Drawn();
    float across = 0.0f;
    // The distance is taken in the xz plane because the widest vertices need not lie on the x or z
    // axis.
    for (const WorldLineVertex& v : sphere) across = std::max(across, std::hypot(v.x - 10.0f, v.z + 1.0f));
    EXPECT_NEAR(across, 6.0f, 1e-4f) << "the radius times the instance's x scale";
    EXPECT_NEAR(Reach(sphere).y, 6.0f, 1e-4f);

    info.m_collisionShapes[0].m_primitive = kCollisionSphereAndBox;
    info.RenderCollisionShape(&model, nullptr);
    std::vector<WorldLineVertex> box = Drawn();
    // The box's vertices follow the sphere's, whose radius of 6 would hide the smaller box.
    box.erase(box.begin(), box.begin() + kSphereLines * 2);
    const CVector3 boxReach = Reach(box);
    // Half of the scale (4, 6, 8) is (2, 3, 4), and the quarter turn swaps x and z, giving (4, 3,
    // 2).
    EXPECT_NEAR(boxReach.x, 4.0f, 1e-4f) << "the box turns with the instance";
    EXPECT_NEAR(boxReach.y, 3.0f, 1e-4f);
    EXPECT_NEAR(boxReach.z, 2.0f, 1e-4f);

    info.m_collisionShapes[0].m_primitive = kCollisionSphereAndCapsule;
    // Half of this length is 5. The capsule's long axis is x before the turn, so it ends up along
    // z.
    info.m_collisionShapes[0].m_scale.x = 10.0f;
    info.RenderCollisionShape(&model, nullptr);
    std::vector<WorldLineVertex> capsule = Drawn();
    capsule.erase(capsule.begin(), capsule.begin() + kSphereLines * 2);
    const CVector3 capsuleReach = Reach(capsule);
    EXPECT_NEAR(capsuleReach.x, 2.0f, 1e-4f) << "the unscaled radius";
    EXPECT_NEAR(capsuleReach.z, 5.0f, 1e-4f) << "the x scale end to end";
}

TEST_F(CollisionShapeDrawing, MeshTrianglesArePosedByTheShapeAloneAtTheInstance) {
    CSkinnedModel copies;
    copies.m_vertexCopy = std::make_shared<std::vector<gfx::Vec3>>(
        std::vector<gfx::Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // The second triangle uses index 9, but the copy has three vertices, so it must be left out
    // whole.
    copies.m_indexCopy = std::make_shared<std::vector<uint16_t>>(std::vector<uint16_t>{0, 1, 2, 0, 1, 9});
    info.m_collisionShapes[0].m_primitive = kCollisionSphereAndMesh;
    info.m_collisionShapes[0].m_rotation = {kQuarter, 0.0f, 0.0f};
    info.m_collisionShapes[0].m_scale = {2.0f, 3.0f, 4.0f};
    info.RenderCollisionShape(&model, &copies);
    const std::vector<WorldLineVertex> vertices = Drawn();
    // The sphere's 91 lines and the good triangle's 3 give 94 lines, or 188 vertices.
    ASSERT_EQ(vertices.size(), (kSphereLines + 3) * 2) << "a corner past the copy drops its triangle";
    // Turned, then scaled, then moved to the instance plus the unturned offset.
    const CVector3 expected[] = {{11, 0, 0}, {11, 0, -4}, {11, 0, -4}, {13, 0, 0}, {13, 0, 0}, {11, 0, 0}};
    // For the corner (1, 0, 0), the turn gives (0, 0, -1), the scale (0, 0, -4), and the move by
    // 10 + 1 gives (11, 0, -4). The instance's own yaw and scale take no part.
    for (size_t i = 0; i < 6; ++i) {
        const WorldLineVertex& v = vertices[kSphereLines * 2 + i];
        EXPECT_NEAR(v.x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(v.y, expected[i].y, 1e-4f) << i;
        EXPECT_NEAR(v.z, expected[i].z, 1e-4f) << i;
    }
}

}  // namespace
