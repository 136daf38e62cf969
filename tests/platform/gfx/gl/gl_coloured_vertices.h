#pragma once
// Coloured vertices of the fixed-function layouts the OpenGL tests draw with: pre-transformed
// screen vertices and scene vertices that go through the device's matrices.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/device/device.h"

namespace zovk::test {

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
};

struct SceneVertex {
    float x, y, z;
    uint32_t colour;
};

// Two triangles over the pixels from (left, top) up to (right, bottom), corners at pixel
// centres as the game places them (half a pixel before the first pixel's centre).
inline std::vector<ScreenVertex> Quad(float left, float top, float right, float bottom, float z, uint32_t colour) {
    const float l = left - 0.5f, t = top - 0.5f, r = right - 0.5f, b = bottom - 0.5f;
    return {{l, t, z, 1, colour}, {r, t, z, 1, colour}, {l, b, z, 1, colour},
            {l, b, z, 1, colour}, {r, t, z, 1, colour}, {r, b, z, 1, colour}};
}

inline void DrawScreen(gfx::Device& device, const std::vector<ScreenVertex>& vertices) {
    ASSERT_EQ(device.SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse), os::S_OK);
    ASSERT_EQ(device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, static_cast<uint32_t>(vertices.size() / 3),
                                     vertices.data(), sizeof(ScreenVertex)),
              os::S_OK);
}

inline void DrawScene(gfx::Device& device, const std::vector<SceneVertex>& vertices) {
    ASSERT_EQ(device.SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse), os::S_OK);
    ASSERT_EQ(device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, static_cast<uint32_t>(vertices.size() / 3),
                                     vertices.data(), sizeof(SceneVertex)),
              os::S_OK);
}

}  // namespace zovk::test
