/*
 * Checks how render targets and depth buffers are bound, cleared, copied and read back on the null
 * device. Most tests make a small target texture with MakeTarget, bind its surface in place of the
 * 16 x 8 back buffer, and compare pixels through ReadTarget. Bindings hold references, so a test
 * that binds the target has to unbind it before it ends. TearDown then releases the fixture's own
 * references and expects no live resource to remain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/null/null_device.h"

namespace {

using gfx::Format;
using gfx::Pool;

// Passing false gives a device without an automatic depth buffer, which the depth clear test
// needs.
gfx::PresentParameters Parameters(bool depth = true) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 16;
    parameters.backBufferHeight = 8;
    parameters.backBufferFormat = Format::X8R8G8B8;
    parameters.enableAutoDepthStencil = depth;
    return parameters;
}

class NullRenderTargets : public ::testing::Test {
protected:
    // This doubles as a leak check for each test: a surface not released, or a target still bound,
    // makes the count non-zero. The device's own back buffer and depth buffer do not count.
    // Pointers a test never filled are null here.
    void TearDown() override {
        gfx::ReleaseAndClear(m_surface);
        gfx::ReleaseAndClear(m_target);
        gfx::ReleaseAndClear(m_copy);
        EXPECT_EQ(m_device.GetLiveResources().live, 0u);
    }

    // Leaves the fixture with two references, one to the texture and one to its level 0 surface.
    // Call it once per test, as a second call would overwrite both pointers without releasing
    // them.
    void MakeTarget(uint32_t width = 4, uint32_t height = 2) {
        ASSERT_EQ(m_device.CreateTexture(width, height, 1, gfx::kUsageRenderTarget, Format::A8R8G8B8, Pool::Default,
                                         &m_target),
                  os::S_OK);
        ASSERT_EQ(m_target->GetSurfaceLevel(0, &m_surface), os::S_OK);
    }

    // The target's pixels, copied out through system memory.
    std::vector<uint32_t> ReadTarget() {
        const gfx::SurfaceDesc desc = m_surface->GetDesc();
        // The copy is made on the first read and reused, so the target must keep its size and
        // format throughout a test. GetRenderTargetData refuses a destination that differs in
        // either.
        if (!m_copy) m_device.CreateTexture(desc.width, desc.height, 1, 0, desc.format, Pool::SystemMem, &m_copy);
        gfx::Surface* destination = nullptr;
        m_copy->GetSurfaceLevel(0, &destination);
        EXPECT_EQ(m_device.GetRenderTargetData(m_surface, destination), os::S_OK);
        destination->Release();
        gfx::LockedRect locked;
        // The copy, not the target, is locked, after GetRenderTargetData has brought it up to
        // date.
        m_copy->LockRect(0, &locked, gfx::kLockReadOnly);
        std::vector<uint32_t> pixels(desc.width * desc.height);
        for (uint32_t y = 0; y < desc.height; ++y) {
            // Rows are copied one at a time because the pitch may be larger than the four bytes
            // per pixel times the width.
            std::memcpy(&pixels[y * desc.width], static_cast<const uint8_t*>(locked.bits) + y * locked.pitch, desc.width * 4);
        }
        m_copy->UnlockRect(0);
        return pixels;
    }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
    gfx::Texture* m_target = nullptr;
    gfx::Surface* m_surface = nullptr;
    gfx::Texture* m_copy = nullptr;
};

TEST_F(NullRenderTargets, TheBackBufferIsTargetZeroUntilAnotherIsSet) {
    MakeTarget();
    gfx::Surface* current = nullptr;
    // GetRenderTarget hands out a reference of its own, so each successful call needs a matching
    // Release.
    ASSERT_EQ(m_device.GetRenderTarget(0, &current), os::S_OK);
    EXPECT_EQ(current->GetDesc().width, 16u);
    EXPECT_EQ(current->GetDesc().usage, gfx::kUsageRenderTarget);
    ASSERT_EQ(m_device.SetRenderTarget(0, m_surface), os::S_OK);
    gfx::Surface* now = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &now), os::S_OK);
    // The very same surface object comes back, not another one describing the same level.
    EXPECT_EQ(now, m_surface);
    now->Release();
    // Putting the back buffer back drops the device's reference to the target, without which
    // TearDown would find it alive.
    ASSERT_EQ(m_device.SetRenderTarget(0, current), os::S_OK);
    current->Release();
    gfx::Surface* none = nullptr;
    // An empty slot within range is "not found", while an index past the last slot is an invalid
    // call.
    EXPECT_EQ(m_device.GetRenderTarget(1, &none), os::D3DERR_NOTFOUND);
    EXPECT_EQ(m_device.GetRenderTarget(gfx::kMaxRenderTargets, &none), os::D3DERR_INVALIDCALL);
}

TEST_F(NullRenderTargets, OnlyRenderTargetSurfacesCanBeBound) {
    MakeTarget();
    gfx::Texture* plain = nullptr;
    ASSERT_EQ(m_device.CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &plain), os::S_OK);
    gfx::Surface* level = nullptr;
    plain->GetSurfaceLevel(0, &level);
    // The level belongs to a managed texture made without render target usage.
    EXPECT_EQ(m_device.SetRenderTarget(0, level), os::D3DERR_INVALIDCALL);
    // Slot 0 must keep a target at all times, while slot 1 accepts null below and becomes empty.
    EXPECT_EQ(m_device.SetRenderTarget(0, nullptr), os::D3DERR_INVALIDCALL);
    // A colour surface cannot serve as depth buffer, even though it is a valid render target.
    EXPECT_EQ(m_device.SetDepthStencilSurface(m_surface), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device.SetRenderTarget(1, m_surface), os::S_OK);
    EXPECT_EQ(m_device.SetRenderTarget(1, nullptr), os::S_OK);
    level->Release();
    plain->Release();
}

TEST_F(NullRenderTargets, TheBoundTargetHoldsAReference) {
    MakeTarget();
    gfx::Surface* back = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &back), os::S_OK);
    ASSERT_EQ(m_device.SetRenderTarget(0, m_surface), os::S_OK);
    // With the fixture's surface reference gone, the binding is the last thing that keeps the
    // texture alive, so releasing the texture next returns 1 and not 0.
    gfx::ReleaseAndClear(m_surface);
    EXPECT_EQ(m_target->Release(), 1u) << "the device's binding keeps the texture";
    // The fixture's reference has been given up, so the pointer is cleared to stop TearDown from
    // releasing it a second time.
    m_target = nullptr;
    // The single live resource is the bound texture; the back buffer is not part of this count.
    EXPECT_EQ(m_device.GetLiveResources().liveDefaultPool, 1u);
    ASSERT_EQ(m_device.SetRenderTarget(0, back), os::S_OK);
    EXPECT_EQ(m_device.GetLiveResources().liveDefaultPool, 0u) << "binding the back buffer let go of it";
    back->Release();
}

TEST_F(NullRenderTargets, ClearFillsTargetZeroAndTheReadBackShowsIt) {
    MakeTarget();
    gfx::Surface* back = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &back), os::S_OK);
    ASSERT_EQ(m_device.SetRenderTarget(0, m_surface), os::S_OK);
    ASSERT_EQ(m_device.Clear(gfx::kClearTarget, 0x80FF2010, 1.0f, 0), os::S_OK);
    // The target has 4 x 2 = 8 pixels. The alpha of 0x80 must arrive unchanged, as a clear writes
    // the colour without blending.
    EXPECT_EQ(ReadTarget(), std::vector<uint32_t>(8, 0x80FF2010));
    // The colour passed here differs from the one in the target, so a clear that ignored its flags
    // would be noticed.
    ASSERT_EQ(m_device.Clear(gfx::kClearZBuffer, 0x00000000, 1.0f, 0), os::S_OK);
    EXPECT_EQ(ReadTarget(), std::vector<uint32_t>(8, 0x80FF2010)) << "a depth clear leaves the colours";
    ASSERT_EQ(m_device.SetRenderTarget(0, back), os::S_OK);
    ASSERT_EQ(m_device.Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0), os::S_OK);
    EXPECT_EQ(ReadTarget(), std::vector<uint32_t>(8, 0x80FF2010)) << "clears reach only the bound target";
    back->Release();
}

TEST_F(NullRenderTargets, ClearFillsOnlyTheViewport) {
    MakeTarget();
    gfx::Surface* back = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &back), os::S_OK);
    ASSERT_EQ(m_device.SetRenderTarget(0, m_surface), os::S_OK);
    ASSERT_EQ(m_device.Clear(gfx::kClearTarget, 0xFF000000, 1.0f, 0), os::S_OK);
    // The viewport starts at (1, 1) and is 2 wide and 1 high, so it covers columns 1 and 2 of row
    // 1. With four pixels per row, these are entries 4 + 1 = 5 and 4 + 2 = 6 of the pixels read
    // back.
    ASSERT_EQ(m_device.SetViewport(gfx::Viewport{1, 1, 2, 1, 0.0f, 1.0f}), os::S_OK);
    ASSERT_EQ(m_device.Clear(gfx::kClearTarget, 0xFFFFFFFF, 1.0f, 0), os::S_OK);
    const uint32_t k = 0xFF000000, w = 0xFFFFFFFF;
    EXPECT_EQ(ReadTarget(), (std::vector<uint32_t>{k, k, k, k, k, w, w, k}));
    ASSERT_EQ(m_device.SetRenderTarget(0, back), os::S_OK);
    back->Release();
}

TEST_F(NullRenderTargets, UpdateSurfaceCopiesSystemMemoryIntoTheTarget) {
    MakeTarget(2, 1);
    gfx::Texture* source = nullptr;
    ASSERT_EQ(m_device.CreateTexture(2, 1, 1, 0, Format::A8R8G8B8, Pool::SystemMem, &source), os::S_OK);
    gfx::LockedRect locked;
    source->LockRect(0, &locked, 0);
    const uint32_t pixels[2] = {0xFF102030, 0x01020304};
    // The texture has a single row of two pixels, so one copy of 8 bytes needs no pitch.
    std::memcpy(locked.bits, pixels, 8);
    source->UnlockRect(0);
    gfx::Surface* from = nullptr;
    source->GetSurfaceLevel(0, &from);
    // The second pixel has an alpha of 0x01 and still arrives whole, so the copy does no blending.
    ASSERT_EQ(m_device.UpdateSurface(from, m_surface), os::S_OK);
    EXPECT_EQ(ReadTarget(), (std::vector<uint32_t>{0xFF102030, 0x01020304}));
    EXPECT_EQ(m_device.UpdateSurface(m_surface, from), os::D3DERR_INVALIDCALL) << "only towards the default pool";
    from->Release();
    source->Release();
}

TEST_F(NullRenderTargets, ReadBackNeedsAMatchingSystemMemorySurface) {
    MakeTarget(4, 2);
    struct Case {
        const char* name;
        uint32_t width;
        Format format;
        Pool pool;
    };
    // A 4 x 2 A8R8G8B8 surface in system memory would match the target. Each row departs from that
    // in one respect, so a refusal has one cause.
    const Case cases[] = {
        {"other size", 2, Format::A8R8G8B8, Pool::SystemMem},
        {"other format", 4, Format::X8R8G8B8, Pool::SystemMem},
        {"managed", 4, Format::A8R8G8B8, Pool::Managed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Texture* copy = nullptr;
        ASSERT_EQ(m_device.CreateTexture(c.width, 2, 1, 0, c.format, c.pool, &copy), os::S_OK);
        gfx::Surface* destination = nullptr;
        copy->GetSurfaceLevel(0, &destination);
        EXPECT_EQ(m_device.GetRenderTargetData(m_surface, destination), os::D3DERR_INVALIDCALL);
        // None of these textures was made as a render target, so they are refused as a source as
        // well.
        EXPECT_EQ(m_device.GetRenderTargetData(destination, destination), os::D3DERR_INVALIDCALL) << "not a target";
        destination->Release();
        copy->Release();
    }
}

TEST_F(NullRenderTargets, DepthClearsNeedADepthBuffer) {
    // This second device has its own resources, so TearDown's count for the fixture's device does
    // not cover them.
    gfx::NullDevice bare{gfx::Caps{}, Parameters(false)};
    EXPECT_EQ(bare.Clear(gfx::kClearTarget, 0, 1.0f, 0), os::S_OK);
    // The colour part alone would be accepted, as the line before shows, but the missing depth
    // buffer makes the combined call fail.
    EXPECT_EQ(bare.Clear(gfx::kClearTarget | gfx::kClearZBuffer, 0, 1.0f, 0), os::D3DERR_INVALIDCALL);
    gfx::Surface* depth = nullptr;
    EXPECT_EQ(bare.GetDepthStencilSurface(&depth), os::D3DERR_NOTFOUND);
    ASSERT_EQ(bare.CreateDepthStencilSurface(16, 8, Format::D16, &depth), os::S_OK);
    ASSERT_EQ(bare.SetDepthStencilSurface(depth), os::S_OK);
    EXPECT_EQ(bare.Clear(gfx::kClearZBuffer, 0, 0.5f, 0), os::S_OK);
    EXPECT_EQ(bare.Clear(gfx::kClearStencil, 0, 0.5f, 3), os::D3DERR_INVALIDCALL) << "D16 has no stencil";
    gfx::LockedRect locked;
    EXPECT_EQ(depth->LockRect(&locked, 0), os::D3DERR_INVALIDCALL) << "depth buffers are not locked";
    // Unbinding comes first, so that the test holds the last reference and Release returns 0.
    ASSERT_EQ(bare.SetDepthStencilSurface(nullptr), os::S_OK);
    EXPECT_EQ(depth->Release(), 0u);
    EXPECT_EQ(bare.CreateDepthStencilSurface(16, 8, Format::A8R8G8B8, &depth), os::D3DERR_INVALIDCALL);
}

}  // namespace
