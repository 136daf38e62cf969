/*
 * Checks how lines are queued, drawn and dropped. There are two sets, each with a 3D and a 2D
 * vertex buffer of fixed size and two lists for lines that carry a width. Lines gather in a set
 * until FlushLineSet draws and empties it, leaving the other set alone. When the device is lost
 * the buffers are released, and ResetLineBuffers must make them again before lines can be queued.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/lines.h"
#include "platform/gfx/device/device.h"
#include "tests/engine/graphics/line_fixture.h"

namespace {

using LineStores = zovk::test::LineFixture;

// The vertices all share one point, since the tests look only at how many lines arrive and in what
// colour.
std::vector<WorldLineVertex> Lines(uint32_t count, uint32_t colour = 0xFFFFFFFF) {
    return std::vector<WorldLineVertex>(count * 2, WorldLineVertex{1.0f, 2.0f, 3.0f, colour});
}

TEST_F(LineStores, ABufferTakes4095LinesAFrameAndDropsWhatWouldGoPast) {
    // The temporary vector lives only until the end of this statement, so the vertices have to be
    // copied during the call.
    AddLines3D(Lines(4000).data(), 4000, 1);
    AddLines3D(Lines(95).data(), 95, 1);
    EXPECT_EQ(Buffer3D(1).GetLineCount(), 4095u);
    AddLines3D(Lines(1).data(), 1, 1);
    EXPECT_EQ(Buffer3D(1).GetLineCount(), 4095u) << "the 4096th line is dropped";
    EXPECT_EQ(Buffer3D(0).GetLineCount(), 0u) << "the sets are apart";
    ClearLines3D(1);
    AddLines3D(Lines(4096).data(), 4096, 1);
    EXPECT_EQ(Buffer3D(1).GetLineCount(), 0u) << "a call that would go past is dropped whole";
    // 2 and -1 lie just outside the two sets. Nothing is checked afterwards; the calls only have
    // to return.
    AddLines3D(Lines(1).data(), 1, 2);
    AddLines3D(Lines(1).data(), 1, -1);
}

TEST_F(LineStores, LinesAreAppendedBehindThoseAlreadyQueued) {
    AddLines3D(Lines(2, 0xFF0000FF).data(), 2, 0);
    AddLines3D(Lines(1, 0xFF00FF00).data(), 1, 0);
    const std::vector<WorldLineVertex> vertices = Vertices<WorldLineVertex>(Buffer3D());
    ASSERT_EQ(vertices.size(), 6u);
    // The first call filled vertices 0 to 3 and the second 4 and 5, so the colour changes between
    // these two.
    EXPECT_EQ(vertices[3].colour, 0xFF0000FFu);
    EXPECT_EQ(vertices[4].colour, 0xFF00FF00u);
}

TEST_F(LineStores, ScreenLinesPackTheirColourAndGoToThe2DBuffer) {
    DrawScreenLine(1.0f, 2.0f, 0.5f, 3.0f, 4.0f, 0.5f, 1.0f, 0.5f, -2.0f, 2.0f, 1);
    const std::vector<ScreenLineVertex> vertices = Vertices<ScreenLineVertex>(GetLineSet(1)->buffer2D);
    ASSERT_EQ(vertices.size(), 2u);
    // Red 1 gives FF, green 0.5 is 127.5 and rounds up to 80 in hex, blue -2 is clamped to 00 and
    // alpha 2 to FF.
    EXPECT_EQ(vertices[0].colour, 0xFFFF8000u) << "clamped and rounded";
    EXPECT_EQ(vertices[1].x, 3.0f);
    EXPECT_EQ(vertices[1].rhw, 1.0f);
}

TEST_F(LineStores, FlushingDrawsEachStoreOfTheSetAndEmptiesIt) {
    DrawLine2D(0, 0, 10, 10, 1, 1, 1, 1, 2.0f, false, 0);
    DrawLine2D(0, 5, 10, 5, 1, 1, 1, 1, 3.0f, true, 0);
    DrawLine3D(0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1.0f, false, 0);
    AddLines3D(Lines(3).data(), 3, 0);
    DrawScreenLine(0, 0, 0, 5, 5, 0, 1, 1, 1, 1, 0);
    // The only line for set 1, which the flush of set 0 must leave queued.
    DrawLine2D(0, 0, 1, 1, 1, 1, 1, 1, 1.0f, false, 1);
    ASSERT_EQ(GetLineSet(0)->lines2D->GetLines().size(), 2u);
    EXPECT_EQ(GetLineSet(0)->lines2D->GetLines()[1].width, 3.0f);
    EXPECT_TRUE(GetLineSet(0)->lines2D->GetLines()[1].antialias);
    EXPECT_EQ(GetLineSet(0)->lines3D->GetLines()[0].colour, 0xFFFF0000u);

    gfx::Device& device = Null();
    ASSERT_EQ(device.BeginScene(), os::S_OK);
    FlushLineSet(device, 0);
    device.EndScene();
    const auto& draws = Null().GetDrawLog();
    // The order matters to the indices below: the lines with a width come first, one draw each,
    // then the 3D buffer and last the 2D buffer, each in a single draw.
    ASSERT_EQ(draws.size(), 5u) << "two 2D lines, one 3D line and the two buffers";
    EXPECT_EQ(draws[3].type, gfx::PrimitiveType::LineList);
    EXPECT_EQ(draws[3].primitiveCount, 3u);
    EXPECT_EQ(draws[3].fvf, gfx::kFvfXyz | gfx::kFvfDiffuse);
    EXPECT_EQ(draws[4].primitiveCount, 1u);
    EXPECT_EQ(draws[4].fvf, gfx::kFvfXyzRhw | gfx::kFvfDiffuse);
    // Starts at 1, so the 0 checked below must have been written by the query.
    uint32_t lighting = 1;
    device.GetRenderState(gfx::RenderState::Lighting, &lighting);
    EXPECT_EQ(lighting, 0u);
    EXPECT_TRUE(GetLineSet(0)->lines2D->GetLines().empty());
    EXPECT_EQ(Buffer3D(0).GetLineCount(), 0u);
    EXPECT_EQ(GetLineSet(1)->lines2D->GetLines().size(), 1u) << "the other set waits for its pass";
}

TEST_F(LineStores, BuffersGoWithALostDeviceAndComeBackOnReset) {
    AddLines3D(Lines(1).data(), 1, 0);
    LoseLineStores();
    EXPECT_TRUE(Buffer3D().IsLost());
    // Direct3D 9 refuses to reset a device while resources in the default pool are alive, so both
    // sets must have let go of their buffers.
    EXPECT_EQ(Null().GetLiveResources().liveDefaultPool, 0u) << "nothing stops the reset";
    AddLines3D(Lines(1).data(), 1, 0);
    // The 1 is the line queued before the loss.
    EXPECT_EQ(Buffer3D().GetLineCount(), 1u) << "lines queued while lost are dropped";
    ResetLineBuffers(Null());
    ASSERT_NE(Buffer3D().GetVertexBuffer(), nullptr);
    // Room for 4096 lines of two vertices, one line more than a buffer accepts.
    EXPECT_EQ(Buffer3D().GetVertexBuffer()->GetDesc().length, 8192u * sizeof(WorldLineVertex));
    EXPECT_EQ(GetLineSet(1)->buffer2D.GetVertexBuffer()->GetDesc().usage, gfx::kUsageWriteOnly | gfx::kUsageDynamic);
}

}  // namespace
