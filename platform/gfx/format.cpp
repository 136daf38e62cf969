/*
 * Maps each named surface format to a static string, which callers must not free.
 */
#include "platform/gfx/format.h"

namespace gfx {

const char* FormatName(Format format) {
    switch (format) {
        case Format::A8R8G8B8: return "A8R8G8B8";
        case Format::X8R8G8B8: return "X8R8G8B8";
        case Format::D24S8: return "D24S8";
        case Format::Unknown: break;
    }
    return "Unknown";
}

}  // namespace gfx
