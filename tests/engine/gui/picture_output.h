#pragma once
// Pictures the tests draw, written under the build folder for a person to look at.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/screenshot.h"

namespace zovk::test {

// <build>/pictures/<name>.bmp; pixels row by row from the top, each 0xAARRGGBB.
inline std::filesystem::path WritePicture(const std::string& name, uint32_t width, uint32_t height,
                                          const std::vector<uint32_t>& pixels) {
    const std::filesystem::path path = std::filesystem::path(ZOVK_PICTURE_DIR) / (name + ".bmp");
    std::filesystem::create_directories(path.parent_path());
    const std::vector<uint8_t> bytes = framework::detail::EncodeBmp(width, height, pixels);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace zovk::test
