/*
 * Builds a small frame tree through an allocator double, then checks the search by name and the
 * teardown. Frames and mesh containers come from that one allocator, so its log and its live count
 * show what FrameDestroy hands back and in which order. Each test destroys the tree itself, as the
 * fixture has no teardown step.
 */
#include <gtest/gtest.h>

#include "platform/gfx/mesh/frame_hierarchy.h"
#include "tests/platform/gfx/mesh/frame_allocator_double.h"

namespace {

using Log = std::vector<std::string>;

// root - a (child a1) - b, each frame linked the way the loader links them.
class FrameHierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Make("root");
        gfx::Frame* a = Make("a");
        gfx::Frame* b = Make("b");
        // Both grandchildren share one name, so the frame a search returns tells which branch was
        // visited first.
        gfx::Frame* a1 = Make("same");
        gfx::Frame* b1 = Make("same");
        root->firstChild = a;
        a->sibling = b;
        a->firstChild = a1;
        b->firstChild = b1;
        gfx::Mesh* mesh = nullptr;
        const gfx::VertexElement position[] = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0}};
        ASSERT_EQ(gfx::CreateMesh(1, 3, 0, position, nullptr, &mesh), os::S_OK);
        gfx::MeshContainer* first = nullptr;
        gfx::MeshContainer* second = nullptr;
        allocator.CreateMeshContainer("m1", mesh, {}, {}, {}, nullptr, &first);
        allocator.CreateMeshContainer("m2", mesh, {}, {}, {}, nullptr, &second);
        mesh->Release();
        first->next = second;
        a->meshContainer = first;
        // Drops what setup logged, leaving the destroy entries alone to be compared.
        allocator.log.clear();
    }

    gfx::Frame* Make(const char* name) {
        gfx::Frame* frame = nullptr;
        allocator.CreateFrame(name, &frame);
        return frame;
    }

    FrameAllocatorDouble allocator;
    gfx::Frame* root = nullptr;
};

TEST_F(FrameHierarchyTest, FindingGoesDepthFirstThroughChildrenBeforeSiblings) {
    EXPECT_EQ(gfx::FrameFind(root, "root"), root);
    EXPECT_EQ(gfx::FrameFind(root, "same"), root->firstChild->firstChild);
    EXPECT_EQ(gfx::FrameFind(root, "b"), root->firstChild->sibling);
    // Names match by exact case, and a null root finds nothing instead of failing.
    EXPECT_EQ(gfx::FrameFind(root, "B"), nullptr);
    EXPECT_EQ(gfx::FrameFind(nullptr, "root"), nullptr);
    gfx::FrameDestroy(root, allocator);
}

TEST_F(FrameHierarchyTest, DestroyingHandsEveryPartBackChildrenAndContainersBeforeTheirFrame) {
    ASSERT_EQ(gfx::FrameDestroy(root, allocator), os::S_OK);
    EXPECT_EQ(allocator.log, (Log{"~frame same", "~container m1", "~container m2", "~frame a", "~frame same",
                                  "~frame b", "~frame root"}));
    EXPECT_EQ(allocator.live, 0);
}

TEST_F(FrameHierarchyTest, AFailedHandingBackIsReportedAfterTheRestIsFreed) {
    // Each refused destroy must leave the walk going: live still has to reach 0, with the failure
    // kept for the return value.
    allocator.destroyResult = os::E_FAIL;
    EXPECT_EQ(gfx::FrameDestroy(root, allocator), os::E_FAIL);
    EXPECT_EQ(allocator.live, 0);
}

}  // namespace
