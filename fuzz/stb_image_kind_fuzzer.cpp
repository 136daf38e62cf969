// The picture kinds stb_image reads for us beyond PNG, JPEG, TGA and BMP, each behind its own
// signature so that every input reaches that kind's reader and its size bound: the first byte
// picks binary PGM, binary PPM or Radiance HDR, the rest follows the signature.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/texture/image_file.h"

namespace {

constexpr std::string_view kSignatures[] = {"P5\n", "P6\n", "#?RADIANCE\n"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view signature = kSignatures[data[0] % std::size(kSignatures)];
    std::vector<uint8_t> file(signature.begin(), signature.end());
    file.insert(file.end(), data + 1, data + size);
    gfx::ImageData image;
    gfx::DecodeImageFile(file, &image);
    return 0;
}
