#pragma once
// Meshes of bare positions and a frame hierarchy built by hand to hold them, for the
// queries that read a model's geometry without loading a file.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/gfx/mesh/mesh.h"

namespace testsupport {

// FLOAT3 positions and a triangle list, with 32-bit indices when wide; null when the mesh
// cannot be made.
inline gfx::Mesh* PositionMesh(std::span<const gfx::Vec3> vertices, std::span<const uint32_t> indices, bool wide) {
    const gfx::VertexDeclaration declaration = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0}};
    gfx::Mesh* mesh = nullptr;
    const auto faces = static_cast<uint32_t>(indices.size() / 3);
    const auto count = static_cast<uint32_t>(vertices.size());
    if (os::Failed(gfx::CreateMesh(faces, count, wide ? gfx::kMesh32Bit : 0, declaration, nullptr, &mesh))) {
        return nullptr;
    }
    std::span<uint8_t> bytes;
    mesh->LockVertexBuffer(&bytes);
    std::memcpy(bytes.data(), vertices.data(), vertices.size_bytes());
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(&bytes);
    for (size_t i = 0; i < indices.size(); ++i) {
        if (wide) {
            std::memcpy(bytes.data() + i * 4, &indices[i], 4);
        } else {
            const auto narrow = static_cast<uint16_t>(indices[i]);
            std::memcpy(bytes.data() + i * 2, &narrow, 2);
        }
    }
    mesh->UnlockIndexBuffer();
    return mesh;
}

// A root frame with one child; each holds a chain of containers, given their meshes.
struct HandBuiltHierarchy {
    HandBuiltHierarchy() { root.firstChild = &child; }
    ~HandBuiltHierarchy() {
        for (const auto& container : containers) {
            if (container->mesh != nullptr) container->mesh->Release();
        }
    }
    HandBuiltHierarchy(const HandBuiltHierarchy&) = delete;
    HandBuiltHierarchy& operator=(const HandBuiltHierarchy&) = delete;

    // Appended to the end of the frame's chain; the hierarchy takes the mesh's reference.
    gfx::MeshContainer* Add(gfx::Frame& frame, gfx::Mesh* mesh) {
        containers.push_back(std::make_unique<gfx::MeshContainer>());
        gfx::MeshContainer* added = containers.back().get();
        added->mesh = mesh;
        gfx::MeshContainer** end = &frame.meshContainer;
        while (*end != nullptr) end = &(*end)->next;
        *end = added;
        return added;
    }

    gfx::Frame root;
    gfx::Frame child;
    std::vector<std::unique_ptr<gfx::MeshContainer>> containers;
};

}  // namespace testsupport
