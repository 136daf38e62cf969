// An image file of any kind the texture layer reads made into textures on the null device as the
// texture manager makes them: a 2D texture with the manager's mipmap levels, and a cube.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/texture/texture_from_file.h"

namespace {

// The texture manager's level count for mipmapped textures.
constexpr uint32_t kMipLevels = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::Device& device = fuzz::NullDevice();
    gfx::Texture* texture = nullptr;
    gfx::CreateTextureFromFileInMemoryEx(device, fuzz::Input(data, size), gfx::kDefaultNonPow2, gfx::kDefaultNonPow2,
                                         kMipLevels, 0, gfx::Format::Unknown, gfx::Pool::Managed, &texture);
    gfx::ReleaseAndClear(texture);
    gfx::CubeTexture* cube = nullptr;
    gfx::CreateCubeTextureFromFileInMemory(device, fuzz::Input(data, size), &cube);
    gfx::ReleaseAndClear(cube);
    return 0;
}
