/*
 * Checks what stops a reset of the null device and what state the device has after one. Resources
 * in the default pool, and references a caller still holds to the back buffer or depth buffer,
 * make Reset fail until they are released; managed and system memory textures do not. Each test
 * therefore tries the reset with something in the way, removes it and tries again. There is no
 * leak check on teardown, so the tests release what they create themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gfx/null/null_device.h"

namespace {

using gfx::Format;
using gfx::Pool;

// The width is the part the tests vary, so that buffers made by the reset can be told from those
// before it.
gfx::PresentParameters Parameters(uint32_t width = 32) {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = width;
    parameters.backBufferHeight = 32;
    parameters.backBufferFormat = Format::X8R8G8B8;
    return parameters;
}

class NullReset : public ::testing::Test {
protected:
    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
};

TEST_F(NullReset, ALiveDefaultPoolResourceStopsTheReset) {
    struct Case {
        const char* name;
        bool renderTarget;
    };
    // Both rounds use the same device, so the second also shows that a device can be lost and
    // reset more than once.
    for (const Case& c : {Case{"render-target texture", true}, Case{"depth surface", false}}) {
        SCOPED_TRACE(c.name);
        // Textures and surfaces are both reference counted, so the common base is enough for the
        // release further down.
        gfx::RefCounted* resource = nullptr;
        if (c.renderTarget) {
            gfx::Texture* texture = nullptr;
            ASSERT_EQ(m_device.CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture),
                      os::S_OK);
            resource = texture;
        } else {
            gfx::Surface* depth = nullptr;
            ASSERT_EQ(m_device.CreateDepthStencilSurface(8, 8, Format::D24S8, &depth), os::S_OK);
            resource = depth;
        }
        m_device.SimulateLoss();
        EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL);
        // A refused reset leaves the device waiting for one; it must not count as half recovered.
        EXPECT_EQ(m_device.TestCooperativeLevel(), os::D3DERR_DEVICENOTRESET);
        // This was the only reference, so the resource is destroyed and the same Reset call now
        // succeeds.
        resource->Release();
        EXPECT_EQ(m_device.Reset(Parameters()), os::S_OK);
        EXPECT_EQ(m_device.TestCooperativeLevel(), os::S_OK);
    }
}

TEST_F(NullReset, ManagedAndSystemMemoryTexturesLiveThroughIt) {
    gfx::Texture* managed = nullptr;
    gfx::Texture* system = nullptr;
    ASSERT_EQ(m_device.CreateTexture(2, 2, 1, 0, Format::A8R8G8B8, Pool::Managed, &managed), os::S_OK);
    ASSERT_EQ(m_device.CreateTexture(2, 2, 1, 0, Format::A8R8G8B8, Pool::SystemMem, &system), os::S_OK);
    gfx::LockedRect locked;
    managed->LockRect(0, &locked, 0);
    // One marked byte is enough to tell whether the texture kept its contents or was made anew.
    static_cast<uint8_t*>(locked.bits)[0] = 42;
    managed->UnlockRect(0);
    // Neither texture has been released, and the width changes from 32 to 64, so this is a real
    // change of size with both alive.
    EXPECT_EQ(m_device.Reset(Parameters(64)), os::S_OK);
    managed->LockRect(0, &locked, gfx::kLockReadOnly);
    EXPECT_EQ(static_cast<uint8_t*>(locked.bits)[0], 42);
    managed->UnlockRect(0);
    managed->Release();
    system->Release();
}

TEST_F(NullReset, AHeldBackBufferOrDepthBufferStopsTheReset) {
    gfx::Surface* back = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &back), os::S_OK);
    // The device holds the back buffer too, and that does not hinder it; the reference held by the
    // caller does.
    EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL);
    back->Release();
    gfx::Surface* depth = nullptr;
    // The back buffer is released by now, so the depth buffer alone causes the next refusal.
    ASSERT_EQ(m_device.GetDepthStencilSurface(&depth), os::S_OK);
    EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL);
    depth->Release();
    EXPECT_EQ(m_device.Reset(Parameters()), os::S_OK);
}

TEST_F(NullReset, TheResetDeviceStartsAfresh) {
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(m_device.CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, Format::A8R8G8B8, Pool::Default, &texture), os::S_OK);
    gfx::Surface* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    // After the two releases below, this binding is all that keeps the texture alive, and that is
    // enough to stop the reset.
    ASSERT_EQ(m_device.SetRenderTarget(1, surface), os::S_OK);
    surface->Release();
    texture->Release();
    EXPECT_EQ(m_device.Reset(Parameters()), os::D3DERR_INVALIDCALL) << "a bound target is still alive";
    ASSERT_EQ(m_device.SetRenderTarget(1, nullptr), os::S_OK);
    // Unbound so that finding a depth buffer later proves that the reset made and bound one.
    ASSERT_EQ(m_device.SetDepthStencilSurface(nullptr), os::S_OK);
    // This puts 1.0 into m[3][0], the x part of the translation row. Reading 0 there after the
    // reset shows that the view transform was put back.
    m_device.SetTransform(gfx::TransformState::View, gfx::MatrixTranslation(1.0f, 2.0f, 3.0f));
    m_device.LightEnable(3, true);
    ASSERT_EQ(m_device.Reset(Parameters(48)), os::S_OK);
    gfx::Surface* back = nullptr;
    ASSERT_EQ(m_device.GetRenderTarget(0, &back), os::S_OK);
    EXPECT_EQ(back->GetDesc().width, 48u);
    back->Release();
    gfx::Surface* depth = nullptr;
    ASSERT_EQ(m_device.GetDepthStencilSurface(&depth), os::S_OK) << "the depth buffer is bound again";
    EXPECT_EQ(depth->GetDesc().width, 48u);
    depth->Release();
    gfx::Matrix view;
    m_device.GetTransform(gfx::TransformState::View, &view);
    EXPECT_EQ(view.m[3][0], 0.0f);
    bool enabled = true;
    // The light switched on before is unknown again, so the query fails instead of reporting it as
    // off.
    EXPECT_EQ(m_device.GetLightEnable(3, &enabled), os::D3DERR_INVALIDCALL);
    // The device has a back buffer and a depth buffer at this point, yet neither counts as a live
    // resource.
    EXPECT_EQ(m_device.GetLiveResources().live, 0u);
}

}  // namespace
