/*
 * Runs the shared sprite overlap cases once on the null backend and once on OpenGL, and expects
 * the same hits and misses from both. MakeDevice hands the chosen graphics system to the framework
 * before asking it for a device, and the test body then only states which overlaps are expected.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/framework/device_creation.h"
#include "platform/gfx/backend/backend_choice.h"
#include "platform/gfx/gl/gl_graphics_system.h"
#include "tests/engine/graphics/square_sprites_fixture.h"
#include "tests/platform/gfx/gl/opengl_required.h"

namespace {

// The sprite pixel-overlap cases drawn on either backend.
class SpriteOverlapOnBothBackends : public zovk::test::SquareSpritesFixture,
                                    public ::testing::WithParamInterface<gfx::Backend> {
protected:
    void MakeDevice() override {
        auto graphics = gfx::CreateGraphicsSystem(GetParam());
        // Taken before the move, which leaves graphics empty, and null unless the system is the
        // OpenGL one. An unavailable device is therefore excused for OpenGL alone; on the null
        // backend it fails the assertion below.
        const auto* gl = dynamic_cast<const gfx::GlGraphicsSystem*>(graphics.get());
        ASSERT_TRUE(framework::SetGraphicsSystem(std::move(graphics)));
        const os::Result made = framework::CreateDevice(0, true, 64, 64, {}, {});
        if (made == os::D3DERR_NOTAVAILABLE && gl) {
            zovk::test::WithoutOpenGl("no OpenGL context: " + gl->GetLastError());
            return;
        }
        ASSERT_EQ(made, os::S_OK);
    }
};

TEST_P(SpriteOverlapOnBothBackends, GiveTheSameHitsAndMisses) {
    ExpectOverlaps(zovk::test::kSquareOverlaps);
    // 1.6 units wide: overlapping by a pixel and a half, or edge to edge.
    const zovk::test::SquareOverlap edges[] = {{1, 2, 1.4f, false, true}, {1, 2, 1.6f, false, false}};
    ExpectOverlaps(edges);
    ExpectOverlapsWithoutTarget();
}

INSTANTIATE_TEST_SUITE_P(Backends, SpriteOverlapOnBothBackends, ::testing::Values(gfx::Backend::Null, gfx::Backend::OpenGL),
                         [](const auto& info) { return info.param == gfx::Backend::Null ? "Null" : "OpenGL"; });

}  // namespace
