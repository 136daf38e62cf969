#pragma once
// Textures made from image files (DDS, PNG, JPEG, TGA, BMP, PGM, PPM, HDR and PFM), on disk
// or in memory.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/gfx/device/device.h"
#include "platform/os/result_code.h"

namespace gfx {

// Size requests that take the file's own width and height.
constexpr uint32_t kDefaultNonPow2 = 0xFFFFFFFE;
constexpr uint32_t kFromFile = 0xFFFFFFFD;
// A level request of 0 or kDefault makes the whole chain; kFromFile takes the file's levels.
constexpr uint32_t kDefault = 0xFFFFFFFF;

// A 2D texture of the file's image (the first face of a cube map). Images are not resampled,
// so an explicit width or height must be the file's. Format Unknown keeps the file's format;
// a plain colour format converts to it; a compressed one must be the file's. Levels beyond
// those the file holds are made by box filtering, except for a compressed format, which
// gets no more levels than its file holds. The pool must allow locking (managed, system
// memory, or dynamic usage). ERROR_FILE_NOT_FOUND when the file cannot be read,
// D3DXERR_INVALIDDATA when it is no image, D3DERR_INVALIDCALL for a request it cannot meet.
os::Result CreateTextureFromFileEx(Device& device, std::u16string_view path, uint32_t width, uint32_t height,
                                   uint32_t mipLevels, uint32_t usage, Format format, Pool pool, Texture** texture);
os::Result CreateTextureFromFileInMemoryEx(Device& device, std::span<const uint8_t> bytes, uint32_t width,
                                           uint32_t height, uint32_t mipLevels, uint32_t usage, Format format,
                                           Pool pool, Texture** texture);

// A cube texture of a cube-map DDS file: its size and format, the whole chain as above, in
// the managed pool. A file of one 2D image gives D3DXERR_INVALIDDATA.
os::Result CreateCubeTextureFromFile(Device& device, std::u16string_view path, CubeTexture** texture);
os::Result CreateCubeTextureFromFileInMemory(Device& device, std::span<const uint8_t> bytes, CubeTexture** texture);

}  // namespace gfx
