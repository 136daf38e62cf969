// A stored form of compiled effect shaders, read as the OpenGL backend reads its cache folder.
#include <cstdint>
#include <string_view>

#include "platform/gfx/gl/gl_shader_cache_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::ReadShaderCacheFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
