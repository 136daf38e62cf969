// A PFM picture read by our own reader, and made into a mipmapped texture on the null device as
// the texture manager makes it, its made levels passing through the half-float codec.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/texture/pfm_file.h"
#include "platform/gfx/texture/texture_from_file.h"

namespace {

constexpr uint32_t kMipLevels = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gfx::ImageData image;
    gfx::ReadPfm(fuzz::Input(data, size), &image);
    gfx::Texture* texture = nullptr;
    gfx::CreateTextureFromFileInMemoryEx(fuzz::NullDevice(), fuzz::Input(data, size), gfx::kDefaultNonPow2,
                                         gfx::kDefaultNonPow2, kMipLevels, 0, gfx::Format::Unknown,
                                         gfx::Pool::Managed, &texture);
    gfx::ReleaseAndClear(texture);
    return 0;
}
