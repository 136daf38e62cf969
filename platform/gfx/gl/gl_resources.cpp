/*
 * Keeps textures, cube maps and surfaces in memory and in GL, and moves pixels from the first to
 * the second when they are needed. Surfaces and textures pass locks to a shared image's pixel
 * stores; a successful unlock marks the level changed, and asking the image for its GL name
 * creates the texture if need be and uploads the changed levels. Images without pixel stores are
 * written straight to GL. Names are tied to the generation of the context they were made in, so a
 * new generation leads to a new texture filled again from memory.
 */
#include "platform/gfx/gl/gl_resources.h"

#include "platform/gfx/gl/gl_context.h"
#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace gfx {

namespace {

bool KeepsPixels(const SurfaceDesc& desc) {
    return (desc.usage & (kUsageRenderTarget | kUsageDepthStencil)) == 0 && !IsDepthFormat(desc.format);
}

SurfaceDesc LevelOf(const SurfaceDesc& top, uint32_t level) {
    SurfaceDesc desc = top;
    desc.type = ResourceType::Surface;
    desc.width = LevelExtent(top.width, level);
    desc.height = LevelExtent(top.height, level);
    return desc;
}

// Swizzles belong to the texture object bound to target, so setting them once when it is made is
// enough. A single-channel format reads as (r, 1, 1, 1), and an opaque one reads alpha as 1
// whatever its spare bits hold.
void SetSwizzles(GLenum target, const GlFormat& format) {
    if (format.singleChannel) {
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    }
    if (format.opaque || format.singleChannel) glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, GL_ONE);
}

}  // namespace

// Makes no GL call: the texture waits for the first Name(). Stores are added face by face, in the
// order Slot() counts them; with 4 levels, face 2 level 1 is entry 2 * 4 + 1 = 9.
GlImage::GlImage(const SurfaceDesc& top, uint32_t levels, uint32_t faces, GlHome home)
    : m_top(top), m_levels(levels), m_faces(faces), m_home(std::move(home)), m_changed(size_t{levels} * faces, true) {
    GetGlFormat(top.format, &m_format);
    if (!KeepsPixels(top)) return;
    for (uint32_t face = 0; face < faces; ++face) {
        for (uint32_t level = 0; level < levels; ++level) {
            m_pixels.push_back(std::make_unique<PixelStore>(LevelOf(top, level)));
        }
    }
}

GlImage::~GlImage() {
    // A name from an earlier generation may by now belong to another texture in the new context,
    // so deleting it could destroy that one.
    if (m_name == 0 || m_home->context == nullptr || m_generation != m_home->generation) return;
    // The last reference can be dropped while another context is current, and glDeleteTextures
    // acts on the current one.
    m_home->context->MakeCurrent();
    glDeleteTextures(1, &m_name);
    ++m_home->texturesDeleted;
}

SurfaceDesc GlImage::LevelDesc(uint32_t level) const { return LevelOf(m_top, level); }

PixelStore* GlImage::Pixels(uint32_t face, uint32_t level) {
    if (m_pixels.empty() || face >= m_faces || level >= m_levels) return nullptr;
    return m_pixels[Slot(face, level)].get();
}

void GlImage::MarkChanged(uint32_t face, uint32_t level) {
    if (face < m_faces && level < m_levels) m_changed[Slot(face, level)] = true;
}

GLenum GlImage::FaceTarget(uint32_t face) const {
    return m_faces == 1 ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
}

// Every level gets its storage at once, so that the texture is complete before it is drawn.
void GlImage::Make() {
    glGenTextures(1, &m_name);
    m_generation = m_home->generation;
    const GLenum target = Target();
    glBindTexture(target, m_name);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is 1000; without this a texture with a shorter mip chain would be
    // incomplete under mipmap filters.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels) - 1);
    SetSwizzles(target, m_format);
    for (uint32_t face = 0; face < m_faces; ++face) {
        for (uint32_t level = 0; level < m_levels; ++level) {
            const SurfaceDesc desc = LevelDesc(level);
            glTexImage2D(FaceTarget(face), static_cast<GLint>(level), m_format.internalFormat,
                         static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), 0, m_format.layout,
                         m_format.type, nullptr);
        }
    }
    // The new storage has undefined contents, so levels uploaded to an earlier texture must go up
    // again as well.
    m_changed.assign(m_changed.size(), true);
}

// Expects the context to be current, as it doesn't make it so. Making or uploading leaves this
// texture bound on the active unit, so callers should bind what they need afterwards.
GLuint GlImage::Name() {
    if (m_home->context == nullptr) return 0;
    if (m_name == 0 || m_generation != m_home->generation) Make();
    if (m_pixels.empty()) return m_name;
    for (uint32_t face = 0; face < m_faces; ++face) {
        for (uint32_t level = 0; level < m_levels; ++level) {
            // A locked level may be half written; it keeps its flag and goes up on a later call,
            // after the unlock.
            if (!m_changed[Slot(face, level)] || m_pixels[Slot(face, level)]->IsLocked()) continue;
            Upload(face, level, *m_pixels[Slot(face, level)]);
            m_changed[Slot(face, level)] = false;
        }
    }
    return m_name;
}

// The copied area is source's own size, so it must fit the level. Unless the format is decoded,
// source's bytes are read in the image's format and must already be in it.
void GlImage::Upload(uint32_t face, uint32_t level, const PixelStore& source) {
    const SurfaceDesc& desc = source.Desc();
    glBindTexture(Target(), m_name);
    const auto width = static_cast<GLsizei>(desc.width);
    const auto height = static_cast<GLsizei>(desc.height);
    if (m_format.decoded) {
        // Decoded pixels are 32 bits each in tightly packed rows, which a row length of 0 and an
        // alignment of 4 describe.
        const ArgbImage image = DecodeToArgb(desc.format, source.Row(0), source.Pitch(), desc.width, desc.height);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(FaceTarget(face), static_cast<GLint>(level), 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                        image.pixels.data());
        return;
    }
    // GL counts row length in pixels: a pitch of 256 bytes at 2 bytes a pixel gives 128. The pitch
    // must be a whole number of pixels. Alignment 1 stops GL from rounding rows up, as it would
    // step a 6-byte row by 8 under alignment 4.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(source.Pitch() / m_format.bytesPerPixel));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(FaceTarget(face), static_cast<GLint>(level), 0, 0, width, height, m_format.layout, m_format.type,
                    source.Row(0));
    // Back to GL's default, or a later upload of tightly packed rows would be read with this
    // stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlImage::Write(uint32_t face, uint32_t level, const PixelStore& source) {
    if (PixelStore* kept = Pixels(face, level)) {
        kept->CopyFrom(source);
        MarkChanged(face, level);
        return;
    }
    // Name() comes first because it creates the storage that Upload writes into.
    if (Name() != 0) Upload(face, level, source);
}

// m_image is taken from m_ownImage, which relies on m_ownImage being declared before it.
GlSurface::GlSurface(const SurfaceDesc& desc, GlHome home, ResourceLedger ledger)
    : m_ownImage(std::make_unique<GlImage>(desc, 1, 1, std::move(home))), m_image(m_ownImage.get()) {
    if (ledger) m_entry.emplace(std::move(ledger), desc.pool);
}

// Borrows the container's image, which must outlive this surface; m_ownImage stays empty.
GlSurface::GlSurface(RefCounted& container, GlImage& image, uint32_t face, uint32_t level)
    : WithContainerRefCount(container), m_image(&image), m_face(face), m_level(level) {}

GlSurface::~GlSurface() = default;

os::Result GlSurface::LockRect(LockedRect* locked, uint32_t flags) {
    PixelStore* pixels = Pixels();
    return pixels ? pixels->Lock(locked, flags) : os::D3DERR_INVALIDCALL;
}

os::Result GlSurface::UnlockRect() {
    PixelStore* pixels = Pixels();
    if (pixels == nullptr) return os::D3DERR_INVALIDCALL;
    const os::Result result = pixels->Unlock();
    // Marked whatever flags the lock had, so a lock taken just to read also causes an upload.
    if (os::Succeeded(result)) m_image->MarkChanged(m_face, m_level);
    return result;
}

// The surfaces point into m_image. As m_levels is declared after it, they are destroyed before it.
GlTexture::GlTexture(const SurfaceDesc& top, uint32_t levels, GlHome home, ResourceLedger ledger)
    : m_entry(std::move(ledger), top.pool), m_image(top, levels, 1, std::move(home)) {
    for (uint32_t level = 0; level < levels; ++level) {
        m_levels.push_back(std::make_unique<GlSurface>(*this, m_image, 0, level));
    }
}

os::Result GlTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    if (Level(level) == nullptr || desc == nullptr) return os::D3DERR_INVALIDCALL;
    *desc = m_image.LevelDesc(level);
    return os::S_OK;
}

os::Result GlTexture::GetSurfaceLevel(uint32_t level, Surface** surface) {
    return ShareOut(Level(level), surface);
}

os::Result GlTexture::LockRect(uint32_t level, LockedRect* locked, uint32_t flags) {
    GlSurface* surface = Level(level);
    return surface ? surface->LockRect(locked, flags) : os::D3DERR_INVALIDCALL;
}

os::Result GlTexture::UnlockRect(uint32_t level) {
    GlSurface* surface = Level(level);
    return surface ? surface->UnlockRect() : os::D3DERR_INVALIDCALL;
}

GlCubeTexture::GlCubeTexture(const SurfaceDesc& top, uint32_t levels, GlHome home, ResourceLedger ledger)
    : m_entry(std::move(ledger), top.pool), m_image(top, levels, kCubeFaceCount, std::move(home)) {
    for (uint32_t face = 0; face < kCubeFaceCount; ++face) {
        for (uint32_t level = 0; level < levels; ++level) {
            m_levels.push_back(std::make_unique<GlSurface>(*this, m_image, face, level));
        }
    }
}

GlSurface* GlCubeTexture::Level(CubeFace face, uint32_t level) const {
    const auto index = static_cast<uint32_t>(face);
    if (index >= kCubeFaceCount || level >= m_image.LevelCount()) return nullptr;
    // Must match the constructor's face-by-face filling: with 5 levels, face 3 level 2 is entry 3
    // * 5 + 2 = 17.
    return m_levels[static_cast<size_t>(index) * m_image.LevelCount() + level].get();
}

os::Result GlCubeTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
    // All faces share the same level sizes, so one face serves to check the level number.
    if (Level(CubeFace::PositiveX, level) == nullptr || desc == nullptr) return os::D3DERR_INVALIDCALL;
    *desc = m_image.LevelDesc(level);
    return os::S_OK;
}

os::Result GlCubeTexture::GetCubeMapSurface(CubeFace face, uint32_t level, Surface** surface) {
    return ShareOut(Level(face, level), surface);
}

os::Result GlCubeTexture::LockRect(CubeFace face, uint32_t level, LockedRect* locked, uint32_t flags) {
    GlSurface* surface = Level(face, level);
    return surface ? surface->LockRect(locked, flags) : os::D3DERR_INVALIDCALL;
}

os::Result GlCubeTexture::UnlockRect(CubeFace face, uint32_t level) {
    GlSurface* surface = Level(face, level);
    return surface ? surface->UnlockRect() : os::D3DERR_INVALIDCALL;
}

}  // namespace gfx
