#pragma once
// A surface: the back buffer, a depth buffer, or one level of a texture. A level's surface
// shares the reference count of its texture, so holding it keeps the texture alive.
#include <cstdint>

#include "platform/gfx/resources/ref_counted.h"
#include "platform/gfx/resources/surface_desc.h"
#include "platform/os/result_code.h"

namespace gfx {

// Lock flags.
constexpr uint32_t kLockReadOnly = 0x10;
constexpr uint32_t kLockNoSysLock = 0x800;
// Writes only where no queued draw reads (appending to a vertex buffer).
constexpr uint32_t kLockNoOverwrite = 0x1000;
constexpr uint32_t kLockDiscard = 0x2000;

// The memory of a locked surface: row y starts pitch * y bytes after bits (a row of blocks
// for a compressed format). The pitch may be larger than a row's pixels.
struct LockedRect {
    int32_t pitch = 0;
    void* bits = nullptr;
};

class Surface : public RefCounted {
public:
    virtual SurfaceDesc GetDesc() const = 0;
    // The whole surface. D3DERR_INVALIDCALL when it is locked already or cannot be locked
    // (default-pool memory without dynamic usage, depth buffers).
    virtual os::Result LockRect(LockedRect* locked, uint32_t flags) = 0;
    virtual os::Result UnlockRect() = 0;
};

}  // namespace gfx
