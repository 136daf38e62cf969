/*
 * Checks the line drawer through the vertices and render states it hands to a null device, so no
 * picture is needed. The fixture opens a scene on the device before each test, and the tests draw
 * through the line and read the newest entry of the device's draw log. The logged bytes are turned
 * back into screen vertices, whose positions and colours are compared with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/draw2d/line.h"
#include "platform/gfx/null/null_device.h"

namespace {

// Matches the bytes of a kFvfXyzRhw | kFvfDiffuse vertex: four floats and a 32-bit colour, 20
// bytes. LastVertices copies raw log bytes into it, so the order and size of the fields must
// follow that format.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
};

class Lines : public ::testing::Test {
protected:
    static gfx::PresentParameters Parameters() {
        gfx::PresentParameters parameters;
        parameters.backBufferWidth = 100;
        parameters.backBufferHeight = 50;
        parameters.backBufferFormat = gfx::Format::X8R8G8B8;
        return parameters;
    }
    void SetUp() override {
        ASSERT_EQ(gfx::CreateLine(&m_device, &m_line), os::S_OK);
        ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    }
    void TearDown() override {
        m_device.EndScene();
        gfx::ReleaseAndClear(m_line);
    }

    // Needs at least one logged draw, since back() on an empty log is undefined. The vertex count
    // comes from the byte count: the two-segment draw gives 12 vertices, hence 240 bytes.
    std::vector<ScreenVertex> LastVertices() const {
        const auto& call = m_device.GetDrawLog().back();
        std::vector<ScreenVertex> vertices(call.vertices.size() / sizeof(ScreenVertex));
        std::memcpy(vertices.data(), call.vertices.data(), call.vertices.size());
        return vertices;
    }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
    gfx::Line* m_line = nullptr;
};

TEST_F(Lines, EachSegmentIsAQuadAsWideAsTheLine) {
    m_line->SetWidth(4.0f);
    const gfx::Vec2 points[3] = {{10, 10}, {30, 10}, {30, 40}};
    ASSERT_EQ(m_line->Draw(points, 3, 0xFF00FF00), os::S_OK);
    const auto& call = m_device.GetDrawLog().back();
    EXPECT_EQ(call.type, gfx::PrimitiveType::TriangleList);
    EXPECT_EQ(call.primitiveCount, 4u);
    EXPECT_EQ(call.fvf, gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
    const std::vector<ScreenVertex> vertices = LastVertices();
    float minY = 1e9f, maxY = -1e9f;
    // Only the first quad is measured. The second segment runs down to y 40 and would stretch the
    // range, while the first lies at y 10 with width 4 and so spans 8 to 12.
    for (int i = 0; i < 6; ++i) {
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
        EXPECT_EQ(vertices[i].colour, 0xFF00FF00u);
    }
    EXPECT_FLOAT_EQ(minY, 8.0f);
    EXPECT_FLOAT_EQ(maxY, 12.0f);
    EXPECT_EQ(m_line->Draw(points, 1, 0), os::S_OK) << "one point has no segment";
    EXPECT_EQ(m_device.GetDrawLog().size(), 1u);
}

TEST_F(Lines, TransformedPointsArePlacedOnTheTargetAndThoseBehindTheEyeLeftOut) {
    // Clip x -1..1 covers 0..100 and clip y 1..-1 covers 0..50; w is taken from z.
    gfx::Matrix project = gfx::MatrixIdentity();
    project.m[2][3] = 1.0f;
    project.m[3][3] = 0.0f;
    // The second point lands at x (0.5 + 1) / 2 * 100 = 75 and y (1 - 0.5) / 2 * 50 = 12.5. The
    // third gets w = -1, which drops the segment leading to it.
    const gfx::Vec3 points[3] = {{0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, -1.0f}};
    ASSERT_EQ(m_line->DrawTransform(points, 3, project, 0xFFFFFFFF), os::S_OK);
    ASSERT_EQ(m_device.GetDrawLog().back().primitiveCount, 2u) << "only the first segment";
    const std::vector<ScreenVertex> vertices = LastVertices();
    EXPECT_NEAR(vertices[0].x, 50.0f, 1.0f);
    EXPECT_NEAR(vertices[0].y, 25.0f, 1.0f);
    EXPECT_NEAR(vertices[1].x, 75.0f, 1.0f);
    EXPECT_NEAR(vertices[1].y, 12.5f, 1.0f);
}

TEST_F(Lines, AntialiasingIsAskedOfTheDeviceWhileDrawing) {
    m_line->SetAntialias(true);
    ASSERT_EQ(m_line->Begin(), os::S_OK);
    EXPECT_EQ(m_line->Begin(), os::D3DERR_INVALIDCALL);
    uint32_t antialias = 0;
    m_device.GetRenderState(gfx::RenderState::AntialiasedLineEnable, &antialias);
    EXPECT_EQ(antialias, 1u);
    ASSERT_EQ(m_line->End(), os::S_OK);
    m_device.GetRenderState(gfx::RenderState::AntialiasedLineEnable, &antialias);
    EXPECT_EQ(antialias, 0u);
    EXPECT_EQ(m_line->End(), os::D3DERR_INVALIDCALL);
}

}  // namespace
