#pragma once
// Small pieces the model tests build their devices and meshes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/gfx/device/present_parameters.h"
#include "platform/gfx/mesh/mesh.h"

namespace zovk::test {

// A 32 x 32 X8R8G8B8 back buffer.
inline gfx::PresentParameters SmallBackBuffer() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 32;
    parameters.backBufferFormat = gfx::Format::X8R8G8B8;
    return parameters;
}

// A mesh of positions and normals with one triangle per material, materials 0..count-1.
inline gfx::Mesh* MaterialStrip(uint32_t count) {
    const gfx::VertexDeclaration declaration = {{0, 0, gfx::DeclType::Float3, 0, gfx::DeclUsage::Position, 0},
                                                {0, 12, gfx::DeclType::Float3, 0, gfx::DeclUsage::Normal, 0}};
    gfx::Mesh* mesh = nullptr;
    EXPECT_EQ(gfx::CreateMesh(count, 3, 0, declaration, nullptr, &mesh), os::S_OK);
    std::span<uint8_t> indices;
    mesh->LockIndexBuffer(&indices);
    auto* words = reinterpret_cast<uint16_t*>(indices.data());
    for (uint32_t i = 0; i < count * 3; ++i) words[i] = static_cast<uint16_t>(i % 3);
    mesh->UnlockIndexBuffer();
    std::span<uint32_t> attributes;
    mesh->LockAttributeBuffer(&attributes);
    for (uint32_t i = 0; i < count; ++i) attributes[i] = i;
    mesh->UnlockAttributeBuffer();
    return mesh;
}

}  // namespace zovk::test
