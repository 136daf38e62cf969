/*
 * Maps surface formats to OpenGL's texture formats, either directly or through a decode to 32-bit
 * ARGB, and tells which colour formats can be drawn into.
 */
#include "platform/gfx/gl/gl_formats.h"

#include "platform/gfx/resources/format_layout.h"
#include "platform/gfx/texture/pixel_codec.h"

namespace gfx {

bool GetGlFormat(Format format, GlFormat* gl) {
    switch (format) {
        // An ARGB word lies in little-endian memory as the bytes B, G, R, A, hence GL_BGRA with
        // unsigned bytes.
        case Format::A8R8G8B8: *gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4}; return true;
        case Format::X8R8G8B8: *gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, true}; return true;
        case Format::A8B8G8R8: *gl = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4}; return true;
        case Format::X8B8G8R8: *gl = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false, true}; return true;
        case Format::A16B16G16R16F: *gl = {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8}; return true;
        case Format::R32F: *gl = {GL_R32F, GL_RED, GL_FLOAT, 4, false, false, true}; return true;
        case Format::D24S8: *gl = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4}; return true;
        case Format::D16: *gl = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, 2}; return true;
        default: break;
    }
    // Formats without a direct match are uploaded as decoded words, so the 4 bytes count the
    // decoded pixel, not the stored one. On false, *gl is left untouched.
    if (!CanDecodeToArgb(format)) return false;
    *gl = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, true};
    return true;
}

bool IsGlRenderableColour(Format format) {
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::A16B16G16R16F ||
           format == Format::R32F;
}

}  // namespace gfx
