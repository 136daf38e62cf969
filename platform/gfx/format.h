#pragma once
// Surface formats, numbered as on the platform the game's data was made for, so that a
// format read from a file keeps its meaning.
#include <cstdint>

namespace gfx {

enum class Format : uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    D24S8 = 75,
};

// "A8R8G8B8"; "Unknown" for a value without a name.
const char* FormatName(Format format);

}  // namespace gfx
