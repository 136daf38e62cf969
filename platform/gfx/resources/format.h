#pragma once
// Surface formats, numbered as on the platform the game's data was made for, so that a
// format read from a file keeps its meaning.
#include <cstdint>

namespace gfx {

// A block-compressed format is named by the four characters of its code, first in the low byte.
constexpr uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

enum class Format : uint32_t {
    Unknown = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8B8G8R8 = 32,
    X8B8G8R8 = 33,
    D24S8 = 75,
    // Floating-point colour: four 16-bit channels, or one 32-bit red channel.
    A16B16G16R16F = 113,
    R32F = 114,
    D16 = 80,
    DXT1 = FourCC('D', 'X', 'T', '1'),
    DXT3 = FourCC('D', 'X', 'T', '3'),
    DXT5 = FourCC('D', 'X', 'T', '5'),
};

// "A8R8G8B8"; "Unknown" for a value without a name.
const char* FormatName(Format format);

}  // namespace gfx
