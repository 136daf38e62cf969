#pragma once
// Textures: a chain of mip levels, or six faces of them for a cube texture.
#include <cstdint>

#include "platform/gfx/resources/ref_counted.h"
#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

namespace gfx {

enum class CubeFace : uint32_t {
    PositiveX = 0,
    NegativeX = 1,
    PositiveY = 2,
    NegativeY = 3,
    PositiveZ = 4,
    NegativeZ = 5,
};

constexpr uint32_t kCubeFaceCount = 6;

// Levels outside the chain give D3DERR_INVALIDCALL.
class Texture : public RefCounted {
public:
    virtual uint32_t GetLevelCount() const = 0;
    virtual os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
    // The level's surface with one more reference (of the texture).
    virtual os::Result GetSurfaceLevel(uint32_t level, Surface** surface) = 0;
    virtual os::Result LockRect(uint32_t level, LockedRect* locked, uint32_t flags) = 0;
    virtual os::Result UnlockRect(uint32_t level) = 0;
};

class CubeTexture : public RefCounted {
public:
    virtual uint32_t GetLevelCount() const = 0;
    virtual os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
    virtual os::Result GetCubeMapSurface(CubeFace face, uint32_t level, Surface** surface) = 0;
    virtual os::Result LockRect(CubeFace face, uint32_t level, LockedRect* locked, uint32_t flags) = 0;
    virtual os::Result UnlockRect(CubeFace face, uint32_t level) = 0;
};

}  // namespace gfx
