/*
 * Checks vertex buffers on the null device, from locking and writing through binding to drawing.
 * The fixture makes one dynamic default-pool buffer of four vertices; tests fill it through Write,
 * bind it to stream 0, set the vertex format and draw between BeginScene and EndScene. Accepted
 * draws show up in the device's draw log and counters, which the tests read back. A bound stream
 * holds a reference to its buffer, so teardown unbinds before it releases and then expects no live
 * resources.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/null/null_device.h"

namespace {

// Laid out to match kFvf: three position floats followed by a 32-bit diffuse colour, 16 bytes in
// all. Changing one means changing the other.
struct Vertex {
    float x, y, z;
    uint32_t colour;
};

constexpr uint32_t kFvf = gfx::kFvfXyz | gfx::kFvfDiffuse;

gfx::PresentParameters Parameters() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 8;
    parameters.backBufferHeight = 8;
    parameters.backBufferFormat = gfx::Format::X8R8G8B8;
    return parameters;
}

class VertexBuffers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_device.CreateVertexBuffer(4 * sizeof(Vertex), gfx::kUsageWriteOnly | gfx::kUsageDynamic, kFvf,
                                              gfx::Pool::Default, &m_buffer),
                  os::S_OK);
    }
    void TearDown() override {
        // The binding's reference would otherwise keep the buffer alive past the release below,
        // and the live count would not be zero.
        m_device.SetStreamSource(0, nullptr, 0, 0);
        // The reset test has already released the buffer by this point, so this must also work a
        // second time.
        gfx::ReleaseAndClear(m_buffer);
        EXPECT_EQ(m_device.GetLiveResources().live, 0u);
    }

    // Copies vertices in at a vertex index, turned into a byte offset for the lock. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Write(uint32_t first, std::vector<Vertex> vertices, uint32_t flags = 0) {
        void* data = nullptr;
        ASSERT_EQ(m_buffer->Lock(first * sizeof(Vertex), static_cast<uint32_t>(vertices.size() * sizeof(Vertex)), &data,
                                 flags),
                  os::S_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        ASSERT_EQ(m_buffer->Unlock(), os::S_OK);
    }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
    gfx::VertexBuffer* m_buffer = nullptr;
};

TEST_F(VertexBuffers, AnAppendingLockKeepsWhatWasWrittenBefore) {
    Write(0, {{1, 2, 3, 0xFF}});
    // Locks bytes 16 to 47 without a discard, so vertex 0 from the first write has to survive.
    Write(1, {{4, 5, 6, 0xEE}, {7, 8, 9, 0xDD}});
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    ASSERT_EQ(m_device.SetStreamSource(0, m_buffer, 0, sizeof(Vertex)), os::S_OK);
    ASSERT_EQ(m_device.SetFVF(kFvf), os::S_OK);
    // A strip of 2 lines shares its middle point and so reads 3 vertices, which makes 48 bytes in
    // the log.
    ASSERT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineStrip, 0, 2), os::S_OK);
    m_device.EndScene();
    ASSERT_EQ(m_device.GetDrawLog().size(), 1u);
    const auto& call = m_device.GetDrawLog()[0];
    std::vector<Vertex> drawn(3);
    ASSERT_EQ(call.vertices.size(), sizeof(Vertex) * 3);
    std::memcpy(drawn.data(), call.vertices.data(), call.vertices.size());
    EXPECT_EQ(drawn[0].colour, 0xFFu);
    EXPECT_EQ(drawn[1].x, 4.0f);
    EXPECT_EQ(drawn[2].colour, 0xDDu);
    EXPECT_EQ(m_device.GetCounters().primitives, 2u);

    // Discarding drops the whole buffer and not just the locked range: only vertex 2 is written,
    // yet vertex 0 reads as zero afterwards.
    Write(2, {{0, 0, 0, 0x11}}, gfx::kLockDiscard);
    void* data = nullptr;
    // Offset 0 with size 0 locks the whole buffer. The null device grants a read lock even though
    // the buffer was created write-only.
    ASSERT_EQ(m_buffer->Lock(0, 0, &data, gfx::kLockReadOnly), os::S_OK);
    EXPECT_EQ(static_cast<Vertex*>(data)[0].colour, 0u) << "a discarded buffer starts afresh";
    m_buffer->Unlock();
}

TEST_F(VertexBuffers, LocksAndDrawsOutsideTheBufferAreRefused) {
    void* data = nullptr;
    // The buffer is 64 bytes long, so offset 64 is already past the end. The next lock starts
    // inside but would run to byte 80.
    EXPECT_EQ(m_buffer->Lock(4 * sizeof(Vertex), 1, &data, 0), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_buffer->Lock(sizeof(Vertex), 4 * sizeof(Vertex), &data, 0), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(m_buffer->Lock(0, 0, &data, 0), os::S_OK);
    EXPECT_EQ(m_buffer->Lock(0, 0, &data, 0), os::D3DERR_INVALIDCALL) << "locked already";
    m_buffer->Unlock();

    m_device.SetStreamSource(0, m_buffer, 0, sizeof(Vertex));
    m_device.SetFVF(kFvf);
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 1), os::D3DERR_INVALIDCALL) << "no scene";
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    // Two separate lines use vertices 0 to 3 and fill the buffer exactly. Starting at vertex 1
    // would need a fifth one, and 3 lines would need six.
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 2), os::S_OK);
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 1, 2), os::D3DERR_INVALIDCALL) << "past the end";
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 3), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 0), os::D3DERR_INVALIDCALL);
    m_device.SetFVF(0);
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 1), os::D3DERR_INVALIDCALL) << "no format";
    m_device.EndScene();
    // Refused draws are not counted, which leaves the single valid one.
    EXPECT_EQ(m_device.GetCounters().draws, 1u);
}

TEST_F(VertexBuffers, DrawingFromMemoryUnbindsStreamZero) {
    m_device.SetStreamSource(0, m_buffer, 0, sizeof(Vertex));
    m_device.SetFVF(kFvf);
    const Vertex line[2] = {{0, 0, 0, 1}, {1, 1, 1, 2}};
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    ASSERT_EQ(m_device.DrawPrimitiveUP(gfx::PrimitiveType::LineList, 1, line, sizeof(Vertex)), os::S_OK);
    // The buffer was bound before the draw from memory. That draw clears stream 0, so a program
    // has to bind its buffer again before drawing from it.
    EXPECT_EQ(m_device.DrawPrimitive(gfx::PrimitiveType::LineList, 0, 1), os::D3DERR_INVALIDCALL);
    m_device.EndScene();
    EXPECT_EQ(m_device.GetDrawLog().size(), 1u);
    EXPECT_EQ(m_device.GetDrawLog()[0].type, gfx::PrimitiveType::LineList);
}

TEST_F(VertexBuffers, ADefaultPoolBufferStopsAResetUntilItGoes) {
    // Default-pool resources must be gone before a reset, while the managed buffer below may stay
    // alive through one.
    EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL);
    gfx::ReleaseAndClear(m_buffer);
    EXPECT_EQ(m_device.Reset(Parameters()), os::S_OK);
    gfx::VertexBuffer* managed = nullptr;
    ASSERT_EQ(m_device.CreateVertexBuffer(64, 0, kFvf, gfx::Pool::Managed, &managed), os::S_OK);
    EXPECT_EQ(m_device.Reset(Parameters()), os::S_OK);
    managed->Release();
    EXPECT_EQ(m_device.CreateVertexBuffer(64, gfx::kUsageDynamic, kFvf, gfx::Pool::Managed, &managed),
              os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.CreateVertexBuffer(0, 0, kFvf, gfx::Pool::Default, &managed), os::D3DERR_INVALIDCALL);
}

TEST_F(VertexBuffers, BindingsHoldReferencesAndRenderStatesStartAtTheirDefaults) {
    m_device.SetStreamSource(0, m_buffer, 0, sizeof(Vertex));
    // One reference from creation, one from the stream binding and one from this call make 3.
    EXPECT_EQ(m_buffer->AddRef(), 3u);
    m_buffer->Release();
    uint32_t lighting = 0;
    ASSERT_EQ(m_device.GetRenderState(gfx::RenderState::Lighting, &lighting), os::S_OK);
    EXPECT_EQ(lighting, 1u);
    m_device.SetRenderState(gfx::RenderState::Lighting, 0);
    m_device.GetRenderState(gfx::RenderState::Lighting, &lighting);
    EXPECT_EQ(lighting, 0u);
}

}  // namespace
