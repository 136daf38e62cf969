/*
 * Reads single vertices and faces back out of mesh containers and looks containers up by number.
 * The hierarchy is built by hand, and most tests pass a container straight to the model without
 * giving it a root frame. Every mesh uses the same four corners, with 16-bit or 32-bit indices as
 * the test asks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/models/skinned_model.h"
#include "tests/support/position_mesh.h"

namespace {

using testsupport::HandBuiltHierarchy;
using testsupport::PositionMesh;

const std::vector<gfx::Vec3> kCorners = {{0, 0, 0}, {3, 0, 0}, {0, 6, 0}, {3, 6, 9}};
// Face 1 takes corners 3, 2 and 1, so its centre is ((3+0+3)/3, (6+6+0)/3, (9+0+0)/3) = (2, 4, 3).
const std::vector<uint32_t> kFaces = {0, 1, 2, 3, 2, 1};

class SkinnedModelGeometry : public ::testing::Test {
protected:
    gfx::MeshContainer* AddMesh(gfx::Frame& frame, bool wide) {
        return hierarchy.Add(frame, PositionMesh(kCorners, kFaces, wide));
    }

    HandBuiltHierarchy hierarchy;
    CSkinnedModel model;
};

TEST_F(SkinnedModelGeometry, ContainersAreNumberedFromOneInTheSetUpWalk) {
    const gfx::MeshContainer* first = AddMesh(hierarchy.root, false);
    const gfx::MeshContainer* second = AddMesh(hierarchy.root, false);
    const gfx::MeshContainer* inChild = AddMesh(hierarchy.child, false);
    model.m_rootFrame = &hierarchy.root;
    const struct {
        int32_t number;
        const gfx::MeshContainer* expected;
    } cases[] = {{1, first}, {2, second}, {3, inChild}, {4, nullptr}, {0, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(model.FindMeshContainerByNumber(c.number), c.expected) << c.number;
    model.m_rootFrame = nullptr;
    EXPECT_EQ(model.FindMeshContainerByNumber(1), nullptr);
}

TEST_F(SkinnedModelGeometry, ReadingAVertexKeepsTheMeshCounts) {
    const gfx::MeshContainer* container = AddMesh(hierarchy.root, false);
    CVector3 position{-1, -1, -1};
    ASSERT_TRUE(model.GetVertexPosition(container, 3, position));
    EXPECT_FLOAT_EQ(position.z, 9.0f);
    EXPECT_EQ(model.m_vertexCount, 4);
    EXPECT_EQ(model.m_faceCount, 2);

    // Zeroed so that a refused read which still stored the mesh's counts would show up.
    model.m_vertexCount = model.m_faceCount = 0;
    EXPECT_FALSE(model.GetVertexPosition(container, 4, position)) << "one past the last vertex";
    EXPECT_FALSE(model.GetVertexPosition(nullptr, 0, position));
    EXPECT_FLOAT_EQ(position.z, 9.0f);
    EXPECT_EQ(model.m_vertexCount, 0) << "nothing was read";
}

TEST_F(SkinnedModelGeometry, AFaceCentreFollowsTheMeshIndexWidth) {
    // A 32-bit list read as 16-bit halves would take corners 0, 2, 0 for face 1.
    for (bool wide : {false, true}) {
        const gfx::MeshContainer* container = AddMesh(hierarchy.root, wide);
        CVector3 centre;
        ASSERT_TRUE(model.GetFaceCentre(container, 1, centre)) << wide;
        EXPECT_FLOAT_EQ(centre.x, 2.0f) << wide;
        EXPECT_FLOAT_EQ(centre.y, 4.0f) << wide;
        EXPECT_FLOAT_EQ(centre.z, 3.0f) << wide;
        CVector3 corners[3];
        ASSERT_TRUE(model.GetFaceVertices(container, 1, corners));
        // The corners come back in index order 3, 2, 1, and each check picks a coordinate that
        // tells its corner from the others.
        EXPECT_FLOAT_EQ(corners[0].z, 9.0f);
        EXPECT_FLOAT_EQ(corners[1].y, 6.0f);
        EXPECT_FLOAT_EQ(corners[2].x, 3.0f);
        EXPECT_FALSE(model.GetFaceCentre(container, 2, centre)) << "past the last face";
    }
}

TEST_F(SkinnedModelGeometry, AFaceIndexPastTheVerticesNamesNoFace) {
    // Face 0 itself is in range; it is corner index 7, with only four vertices, that must be
    // refused.
    const std::vector<uint32_t> broken = {0, 1, 7};
    const gfx::MeshContainer* container = hierarchy.Add(hierarchy.root, PositionMesh(kCorners, broken, true));
    CVector3 corners[3];
    EXPECT_FALSE(model.GetFaceVertices(container, 0, corners));
}

}  // namespace
