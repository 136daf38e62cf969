#pragma once
// The picture of render target 0 saved as an uncompressed 24-bit BMP file, for scripted runs
// that check what a frame showed.
#include <cstdint>
#include <string>
#include <vector>

namespace gfx {
class Device;
}

namespace framework::detail {

// The file's bytes for pixels row by row from the top, each 0xAARRGGBB; alpha is dropped.
std::vector<uint8_t> EncodeBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels);

// False when the target cannot be read back or the file cannot be written whole.
bool SaveScreenshot(gfx::Device& device, const std::string& path);

}  // namespace framework::detail
