/*
 * Loads X data through an allocator double and turns what was built into values that tests can
 * compare by position, not vertex number. Load fills root and controller; the next Load or
 * TearDown gives both back first, so pointers into an earlier hierarchy end there.
 */
#pragma once
// Loading X files written by the test-side writer into the allocator double, and reading
// back the triangles of what was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"
#include "platform/gfx/mesh/x_file.h"
#include "tests/platform/gfx/mesh/frame_allocator_double.h"

using Triangle = std::array<std::array<float, 3>, 3>;

// The span only borrows the characters, so the string has to outlive each use of it.
inline std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Each vertex a bone weighs as x + 10 y of its position, with its weight, in that order.
inline std::vector<std::pair<float, float>> WeightedCorners(const gfx::MeshContainer& container, uint32_t bone) {
    const gfx::SkinInfo& skin = *container.skinInfo;
    const gfx::VertexElement& position = *container.mesh->FindFloat3(gfx::DeclUsage::Position);
    std::vector<std::pair<float, float>> weighted;
    for (size_t i = 0; i < skin.GetBoneVertices(bone).size(); ++i) {
        const gfx::Vec3 p = container.mesh->ReadFloat3(position, skin.GetBoneVertices(bone)[i]);
        weighted.push_back({p.x + 10 * p.y, skin.GetBoneWeights(bone)[i]});
    }
    // Sorting makes the result independent of the loader's vertex order. On the unit square the
    // key keeps the corners apart: (1, 0) gives 1, (0, 1) gives 10 and (1, 1) gives 11.
    std::sort(weighted.begin(), weighted.end());
    return weighted;
}

class XFileLoaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        Unload();
        // Counted after Unload, so anything still live was not reachable from root or was not
        // given back.
        EXPECT_EQ(allocator.live, 0);
    }

    void Unload() {
        if (root != nullptr) gfx::FrameDestroy(root, allocator);
        root = nullptr;
        gfx::ReleaseAndClear(controller);
    }

    os::Result Load(std::span<const uint8_t> bytes) {
        // Without this the next load would overwrite the only pointer to the previous tree.
        Unload();
        return gfx::LoadMeshHierarchyFromXInMemory(bytes, gfx::kMeshManaged, nullptr, allocator, &root, &controller);
    }
    os::Result Load(const std::string& text) { return Load(Bytes(text)); }

    // The faces of one attribute as position triples, in their order.
    static std::vector<Triangle> Triangles(const gfx::Mesh& mesh, uint32_t attribute) {
        const gfx::VertexElement& position = *mesh.FindFloat3(gfx::DeclUsage::Position);
        std::vector<Triangle> out;
        for (uint32_t f = 0; f < mesh.GetNumFaces(); ++f) {
            if (mesh.AttributeIds()[f] != attribute) continue;
            Triangle triangle;
            for (uint32_t c = 0; c < 3; ++c) {
                // Face f owns the three consecutive indices from f * 3.
                const gfx::Vec3 p = mesh.ReadFloat3(position, mesh.GetIndex(f * 3 + c));
                triangle[c] = {p.x, p.y, p.z};
            }
            out.push_back(triangle);
        }
        return out;
    }

    FrameAllocatorDouble allocator;
    gfx::Frame* root = nullptr;
    gfx::AnimationController* controller = nullptr;
};
