/*
 * Turns a format into a fixed text through one switch; the strings are literals, so callers may
 * keep the pointer and must not free it.
 */
#include "platform/gfx/resources/format.h"

namespace gfx {

const char* FormatName(Format format) {
    switch (format) {
        case Format::R8G8B8: return "R8G8B8";
        case Format::A8R8G8B8: return "A8R8G8B8";
        case Format::X8R8G8B8: return "X8R8G8B8";
        case Format::R5G6B5: return "R5G6B5";
        case Format::X1R5G5B5: return "X1R5G5B5";
        case Format::A1R5G5B5: return "A1R5G5B5";
        case Format::A4R4G4B4: return "A4R4G4B4";
        case Format::A8B8G8R8: return "A8B8G8R8";
        case Format::X8B8G8R8: return "X8B8G8R8";
        case Format::D24S8: return "D24S8";
        case Format::D16: return "D16";
        case Format::A16B16G16R16F: return "A16B16G16R16F";
        case Format::R32F: return "R32F";
        case Format::DXT1: return "DXT1";
        case Format::DXT3: return "DXT3";
        case Format::DXT5: return "DXT5";
        // Shares the return below with numbers that match no enumerator, such as one cast from
        // file data.
        case Format::Unknown: break;
    }
    return "Unknown";
}

}  // namespace gfx
