#pragma once
// How each surface format lives in an OpenGL texture: its internal format, the layout its
// pixels are given and read in, and whether they are decoded to 32-bit ARGB first.
#include <epoxy/gl.h>

#include "platform/gfx/resources/format.h"

namespace gfx {

struct GlFormat {
    GLint internalFormat = 0;
    GLenum layout = 0;  // of the pixels given to or read from GL
    GLenum type = 0;
    uint32_t bytesPerPixel = 0;  // of those pixels
    // Given as ARGB words decoded from the stored pixels (packed and compressed formats).
    bool decoded = false;
    // Formats without alpha, or with one channel, read 1 where they have no channel.
    bool opaque = false;
    bool singleChannel = false;
};

// False for a format OpenGL is not given (Unknown).
bool GetGlFormat(Format format, GlFormat* gl);
// Colour formats the GL device can draw into.
bool IsGlRenderableColour(Format format);

}  // namespace gfx
