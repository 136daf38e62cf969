/*
 * Checks how the null device creates textures and cube textures, which of them can be locked, and
 * how long they live. A test creates a resource, locks a level to reach its pixels, unlocks it and
 * releases it, and the returned counts show who still holds a reference. Level and face surfaces
 * are views on their parent: they reach the same pixels and keep the parent alive. The fixture
 * ends each test by asking its device for the number of live resources, so a test must release all
 * it creates there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/gfx/null/null_device.h"
#include "platform/gfx/resources/format_layout.h"

namespace {

using gfx::Format;
using gfx::Pool;

gfx::PresentParameters Parameters() {
    gfx::PresentParameters parameters;
    parameters.backBufferWidth = 32;
    parameters.backBufferHeight = 32;
    parameters.backBufferFormat = Format::X8R8G8B8;
    return parameters;
}

class NullTextures : public ::testing::Test {
protected:
    // Runs after the test body but before m_device is destroyed, since members go after the
    // destructor's own body. The device can therefore still be asked for its count.
    ~NullTextures() override { EXPECT_EQ(m_device.GetLiveResources().live, 0u) << "nothing leaked"; }

    gfx::NullDevice m_device{gfx::Caps{}, Parameters()};
};

TEST_F(NullTextures, CreationFollowsThePlatformsRules) {
    struct Case {
        const char* name;
        // A levels value of 0 asks for the whole chain down to 1 x 1.
        uint32_t width, height, levels, usage;
        Format format;
        Pool pool;
        os::Result expected;
        // Compared only when creation succeeds; the refused rows carry 0 as filler.
        uint32_t levelCount;
    };
    constexpr uint32_t rt = gfx::kUsageRenderTarget;
    constexpr uint32_t dynamic = gfx::kUsageDynamic;
    // Each refused row breaks one rule and is otherwise plain. For 64 x 32 the whole chain has
    // widths 64, 32, 16, 8, 4, 2, 1, which makes 7 levels. A 4 x 4 texture has only 3 levels (4,
    // 2, 1), so asking for 4 is refused.
    const Case cases[] = {
        {"managed", 64, 32, 1, 0, Format::A8R8G8B8, Pool::Managed, os::S_OK, 1},
        {"whole chain", 64, 32, 0, 0, Format::R5G6B5, Pool::SystemMem, os::S_OK, 7},
        {"compressed", 6, 6, 2, 0, Format::DXT3, Pool::Managed, os::S_OK, 2},
        {"render target", 16, 16, 1, rt, Format::A8R8G8B8, Pool::Default, os::S_OK, 1},
        {"dynamic", 16, 16, 1, dynamic, Format::X8R8G8B8, Pool::Default, os::S_OK, 1},
        {"no width", 0, 16, 1, 0, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"too wide", gfx::kMaxSurfaceSize + 1, 1, 1, 0, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"too many levels", 4, 4, 4, 0, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"managed render target", 16, 16, 1, rt, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"compressed render target", 16, 16, 1, rt, Format::DXT1, Pool::Default, os::D3DERR_INVALIDCALL, 0},
        {"dynamic managed", 16, 16, 1, dynamic, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"depth format", 16, 16, 1, 0, Format::D24S8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"unknown format", 16, 16, 1, 0, Format::Unknown, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
        {"unknown usage", 16, 16, 1, 0x8, Format::A8R8G8B8, Pool::Managed, os::D3DERR_INVALIDCALL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Texture* texture = nullptr;
        EXPECT_EQ(m_device.CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool, &texture), c.expected);
        // The pointer starts null in each round, so a refused call must leave it null as well as
        // return the error.
        EXPECT_EQ(texture != nullptr, c.expected == os::S_OK);
        if (texture == nullptr) continue;
        EXPECT_EQ(texture->GetLevelCount(), c.levelCount);
        gfx::SurfaceDesc last;
        ASSERT_EQ(texture->GetLevelDesc(c.levelCount - 1, &last), os::S_OK);
        // For the 64 x 32 chain this looks at level 6, where the width is 64 >> 6 = 1.
        EXPECT_EQ(last.width, gfx::LevelExtent(c.width, c.levelCount - 1));
        EXPECT_EQ(last.format, c.format);
        EXPECT_EQ(last.pool, c.pool);
        EXPECT_EQ(last.usage, c.usage);
        // Levels count from 0, so the count itself is the first index past the end.
        EXPECT_EQ(texture->GetLevelDesc(c.levelCount, &last), os::D3DERR_INVALIDCALL);
        EXPECT_EQ(texture->Release(), 0u);
    }
}

TEST_F(NullTextures, ALockHandsOutPaddedRowsThatKeepWhatWasWritten) {
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(m_device.CreateTexture(3, 2, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), os::S_OK);
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, 0), os::S_OK);
    // Three pixels of 4 bytes need 12 bytes. A larger pitch makes code that steps by width instead
    // of by pitch go wrong in tests.
    EXPECT_GT(locked.pitch, 12) << "rows are wider than their pixels";
    // The refused lock gets the same struct, and the write below still goes through it, so a
    // refusal must leave the earlier result usable.
    EXPECT_EQ(texture->LockRect(0, &locked, 0), os::D3DERR_INVALIDCALL) << "locked twice";
    const uint32_t pixel = 0x11223344;
    // One pitch down and 8 bytes in is the third pixel of the second row, the last one of the 3 x
    // 2 image. Reaching it needs the right pitch.
    std::memcpy(static_cast<uint8_t*>(locked.bits) + locked.pitch + 8, &pixel, 4);
    ASSERT_EQ(texture->UnlockRect(0), os::S_OK);
    EXPECT_EQ(texture->UnlockRect(0), os::D3DERR_INVALIDCALL);
    ASSERT_EQ(texture->LockRect(0, &locked, gfx::kLockReadOnly), os::S_OK);
    uint32_t read = 0;
    std::memcpy(&read, static_cast<const uint8_t*>(locked.bits) + locked.pitch + 8, 4);
    EXPECT_EQ(read, pixel);
    texture->UnlockRect(0);
    texture->Release();
}

// Default-pool memory locks only when the texture is dynamic; managed and system memory lock
// without any usage flag.
TEST_F(NullTextures, OnlyMemoryTheProgramMayTouchLocks) {
    struct Case {
        const char* name;
        uint32_t usage;
        Pool pool;
        bool lockable;
    };
    const Case cases[] = {
        {"managed", 0, Pool::Managed, true},
        {"system memory", 0, Pool::SystemMem, true},
        {"dynamic", gfx::kUsageDynamic, Pool::Default, true},
        {"default", 0, Pool::Default, false},
        {"render target", gfx::kUsageRenderTarget, Pool::Default, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx::Texture* texture = nullptr;
        ASSERT_EQ(m_device.CreateTexture(4, 4, 1, c.usage, Format::A8R8G8B8, c.pool, &texture), os::S_OK);
        gfx::LockedRect locked;
        EXPECT_EQ(os::Succeeded(texture->LockRect(0, &locked, 0)), c.lockable);
        // Only a lock that was granted may be given back, as a second unlock is an error.
        if (c.lockable) texture->UnlockRect(0);
        texture->Release();
    }
}

TEST_F(NullTextures, ALevelSurfaceKeepsItsTextureAlive) {
    gfx::Texture* texture = nullptr;
    // Zero levels gives 8 x 8 the sizes 8, 4, 2 and 1, so level 2 below is 2 pixels wide.
    ASSERT_EQ(m_device.CreateTexture(8, 8, 0, 0, Format::A8R8G8B8, Pool::Managed, &texture), os::S_OK);
    gfx::Surface* surface = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(2, &surface), os::S_OK);
    EXPECT_EQ(surface->GetDesc().width, 2u);
    EXPECT_EQ(surface->GetDesc().type, gfx::ResourceType::Surface);
    // The test's own reference is gone after this, and the texture may be reached only through the
    // surface.
    EXPECT_EQ(texture->Release(), 1u) << "the surface still holds it";
    // A texture and the surface taken from it count as one live resource.
    EXPECT_EQ(m_device.GetLiveResources().live, 1u);
    gfx::LockedRect locked;
    ASSERT_EQ(surface->LockRect(&locked, 0), os::S_OK);
    surface->UnlockRect();
    // The surface's last release also destroys the texture, which is why the live count drops to
    // zero next.
    EXPECT_EQ(surface->Release(), 0u);
    EXPECT_EQ(m_device.GetLiveResources().live, 0u);
    gfx::Surface* none = nullptr;
    ASSERT_EQ(m_device.CreateTexture(8, 8, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), os::S_OK);
    // A single-level texture has only index 0. The out pointer must stay null on refusal.
    EXPECT_EQ(texture->GetSurfaceLevel(1, &none), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(none, nullptr);
    texture->Release();
}

TEST_F(NullTextures, CubeFacesHaveTheirOwnPixels) {
    gfx::CubeTexture* cube = nullptr;
    ASSERT_EQ(m_device.CreateCubeTexture(4, 1, 0, Format::A8R8G8B8, Pool::Managed, &cube), os::S_OK);
    gfx::LockedRect locked;
    ASSERT_EQ(cube->LockRect(gfx::CubeFace::PositiveY, 0, &locked, 0), os::S_OK);
    static_cast<uint8_t*>(locked.bits)[0] = 0x7F;
    // Overwrites the pointer to the first face, which is fine because unlocking names the face and
    // level, not the memory.
    EXPECT_EQ(cube->LockRect(gfx::CubeFace::NegativeY, 0, &locked, 0), os::S_OK) << "another face locks alone";
    // New pixels start at zero, so a 0x7F here would mean the two faces share storage.
    EXPECT_EQ(static_cast<uint8_t*>(locked.bits)[0], 0);
    cube->UnlockRect(gfx::CubeFace::NegativeY, 0);
    cube->UnlockRect(gfx::CubeFace::PositiveY, 0);
    gfx::Surface* face = nullptr;
    // Both faces must be unlocked by now, since the surface locks the same pixels as the cube
    // does.
    ASSERT_EQ(cube->GetCubeMapSurface(gfx::CubeFace::PositiveY, 0, &face), os::S_OK);
    ASSERT_EQ(face->LockRect(&locked, gfx::kLockReadOnly), os::S_OK);
    EXPECT_EQ(static_cast<uint8_t*>(locked.bits)[0], 0x7F);
    face->UnlockRect();
    face->Release();
    // Faces are numbered 0 to 5, so 6 is the first value past the last one.
    EXPECT_EQ(cube->GetCubeMapSurface(static_cast<gfx::CubeFace>(6), 0, &face), os::D3DERR_INVALIDCALL);
    EXPECT_EQ(cube->Release(), 0u);
}

TEST_F(NullTextures, ResourcesMayOutliveTheirDevice) {
    // Uses a device of its own, because the fixture's must still exist when its destructor asks
    // for the live count.
    auto device = std::make_unique<gfx::NullDevice>(gfx::Caps{}, Parameters());
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, Format::A8R8G8B8, Pool::Managed, &texture), os::S_OK);
    device.reset();
    gfx::LockedRect locked;
    // Locking and the final release both have to work without reaching back into the destroyed
    // device.
    EXPECT_EQ(texture->LockRect(0, &locked, 0), os::S_OK);
    texture->UnlockRect(0);
    EXPECT_EQ(texture->Release(), 0u);
}

}  // namespace
