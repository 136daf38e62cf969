#pragma once
// Fills a two-face mesh of four vertices: the vertices as given, the faces (0, 1, 2) and
// (2, 1, 3), both in subset 0.
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/gfx/mesh/mesh.h"

namespace testsupport {

template <typename Vertex>
void FillQuadMesh(gfx::Mesh& mesh, const Vertex (&vertices)[4]) {
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    std::span<uint8_t> bytes;
    mesh.LockVertexBuffer(&bytes);
    std::memcpy(bytes.data(), vertices, sizeof(vertices));
    mesh.UnlockVertexBuffer();
    mesh.LockIndexBuffer(&bytes);
    std::memcpy(bytes.data(), indices, sizeof(indices));
    mesh.UnlockIndexBuffer();
    std::span<uint32_t> attributes;
    mesh.LockAttributeBuffer(&attributes);
    attributes[0] = attributes[1] = 0;
    mesh.UnlockAttributeBuffer();
}

}  // namespace testsupport
