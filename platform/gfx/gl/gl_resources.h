#pragma once
// The OpenGL device's textures and surfaces. A texture that can be locked keeps its pixels
// in memory too, and GL takes them when it next samples a changed level; so a managed
// texture survives a context made again after a loss. Render targets and depth buffers
// live in GL alone.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/resources/null_resources.h"
#include "platform/gfx/resources/surface.h"
#include "platform/gfx/resources/texture.h"

namespace gfx {

class GlContext;

// Where a device's GL objects are made. Resources may outlive their device, or the context
// they were made in; their GL names are then given up rather than deleted.
struct GlObjectsHome {
    const GlContext* context = nullptr;  // null once the device has gone
    uint32_t generation = 1;
    // Counts the textures deleted, so that what is attached by name can be known to be stale.
    uint64_t texturesDeleted = 0;
};
using GlHome = std::shared_ptr<GlObjectsHome>;

// The pixels of a texture (one face, or six), in memory and in GL.
class GlImage {
public:
    GlImage(const SurfaceDesc& top, uint32_t levels, uint32_t faces, GlHome home);
    ~GlImage();
    GlImage(const GlImage&) = delete;
    GlImage& operator=(const GlImage&) = delete;

    const SurfaceDesc& Top() const { return m_top; }
    uint32_t LevelCount() const { return m_levels; }
    SurfaceDesc LevelDesc(uint32_t level) const;
    // Null for pixels kept by GL alone, or outside the image.
    PixelStore* Pixels(uint32_t face, uint32_t level);
    void MarkChanged(uint32_t face, uint32_t level);

    // The texture in the current context, made and given the changed levels first; 0 when
    // the device has gone.
    GLuint Name();
    GLenum Target() const { return m_faces == 1 ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP; }
    GLenum FaceTarget(uint32_t face) const;
    // A level takes source's pixels: in memory when it keeps some, else in GL.
    void Write(uint32_t face, uint32_t level, const PixelStore& source);

private:
    size_t Slot(uint32_t face, uint32_t level) const { return static_cast<size_t>(face) * m_levels + level; }
    void Make();
    void Upload(uint32_t face, uint32_t level, const PixelStore& source);

    SurfaceDesc m_top;
    uint32_t m_levels;
    uint32_t m_faces;
    GlHome m_home;
    GlFormat m_format;
    std::vector<std::unique_ptr<PixelStore>> m_pixels;
    std::vector<bool> m_changed;
    GLuint m_name = 0;
    uint32_t m_generation = 0;
};

// A level of a texture, the back buffer or a depth buffer.
class GlSurface final : public WithContainerRefCount<Surface> {
public:
    // A surface of its own, with an image of one level; the device's own are in no ledger.
    GlSurface(const SurfaceDesc& desc, GlHome home, ResourceLedger ledger);
    // A level of a texture: its references are the texture's.
    GlSurface(RefCounted& container, GlImage& image, uint32_t face, uint32_t level);
    ~GlSurface() override;

    SurfaceDesc GetDesc() const override { return m_image->LevelDesc(m_level); }
    os::Result LockRect(LockedRect* locked, uint32_t flags) override;
    os::Result UnlockRect() override;

    GlImage& Image() const { return *m_image; }
    uint32_t Face() const { return m_face; }
    uint32_t Level() const { return m_level; }
    PixelStore* Pixels() const { return m_image->Pixels(m_face, m_level); }
    // The references of a surface of its own.
    using WithContainerRefCount::RefCount;

private:
    std::unique_ptr<GlImage> m_ownImage;
    GlImage* m_image;
    uint32_t m_face = 0;
    uint32_t m_level = 0;
    std::optional<LedgerEntry> m_entry;
};

class GlTexture final : public WithRefCount<Texture> {
public:
    // The arguments were checked by the device.
    GlTexture(const SurfaceDesc& top, uint32_t levels, GlHome home, ResourceLedger ledger);

    uint32_t GetLevelCount() const override { return m_image.LevelCount(); }
    os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
    os::Result GetSurfaceLevel(uint32_t level, Surface** surface) override;
    os::Result LockRect(uint32_t level, LockedRect* locked, uint32_t flags) override;
    os::Result UnlockRect(uint32_t level) override;

    GlImage& Image() { return m_image; }

private:
    ~GlTexture() override = default;
    GlSurface* Level(uint32_t level) const { return level < m_levels.size() ? m_levels[level].get() : nullptr; }

    LedgerEntry m_entry;
    GlImage m_image;
    std::vector<std::unique_ptr<GlSurface>> m_levels;
};

class GlCubeTexture final : public WithRefCount<CubeTexture> {
public:
    GlCubeTexture(const SurfaceDesc& top, uint32_t levels, GlHome home, ResourceLedger ledger);

    uint32_t GetLevelCount() const override { return m_image.LevelCount(); }
    os::Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
    os::Result GetCubeMapSurface(CubeFace face, uint32_t level, Surface** surface) override;
    os::Result LockRect(CubeFace face, uint32_t level, LockedRect* locked, uint32_t flags) override;
    os::Result UnlockRect(CubeFace face, uint32_t level) override;

    GlImage& Image() { return m_image; }

private:
    ~GlCubeTexture() override = default;
    GlSurface* Level(CubeFace face, uint32_t level) const;

    LedgerEntry m_entry;
    GlImage m_image;
    std::vector<std::unique_ptr<GlSurface>> m_levels;  // face by face
};

}  // namespace gfx
