/*
 * Copies render target 0 into a system-memory texture, packs its pixels into BMP bytes in memory,
 * and writes those to disk in one go. ReadTarget delivers both the pixels and the description
 * whose width and height EncodeBmp needs. A failed read-back ends the save before the output file
 * is opened, so an existing file of that name is kept.
 */
#include "platform/framework/screenshot.h"

#include <fstream>
#include <optional>

#include "platform/gfx/device/device.h"
#include "platform/gfx/resources/surface.h"

namespace framework::detail {

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;

// Low byte first, as BMP stores numbers, whatever the host's byte order: 0x1234 goes out as 0x34,
// 0x12.
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, static_cast<uint16_t>(value));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

// Render target 0 copied into system memory, row by row from the top.
std::optional<std::vector<uint32_t>> ReadTarget(gfx::Device& device, gfx::SurfaceDesc& desc) {
    gfx::Surface* target = nullptr;
    if (device.GetRenderTarget(0, &target) != os::S_OK) return std::nullopt;
    desc = target->GetDesc();
    std::optional<std::vector<uint32_t>> pixels;
    gfx::Texture* copy = nullptr;
    gfx::Surface* level = nullptr;
    gfx::LockedRect locked;
    // The chain stops at the first failure with pixels still empty. The releases below run either
    // way, which is why copy and level start as null.
    if (device.CreateTexture(desc.width, desc.height, 1, 0, desc.format, gfx::Pool::SystemMem, &copy) == os::S_OK &&
        copy->GetSurfaceLevel(0, &level) == os::S_OK && device.GetRenderTargetData(target, level) == os::S_OK &&
        copy->LockRect(0, &locked, gfx::kLockReadOnly) == os::S_OK) {
        pixels.emplace();
        for (uint32_t y = 0; y < desc.height; ++y) {
            // Rows are stepped by the pitch, which may be larger than the visible row.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                                static_cast<size_t>(y) * locked.pitch);
            pixels->insert(pixels->end(), row, row + desc.width);
        }
        copy->UnlockRect(0);
    }
    if (level) level->Release();
    if (copy) copy->Release();
    target->Release();
    return pixels;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
    // Each row is padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes;
    std::vector<uint8_t> out;
    out.reserve(offset + static_cast<size_t>(rowBytes) * height);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + rowBytes * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, kInfoHeaderBytes);
    Put32(out, width);
    // A positive height declares the rows as bottom-up, which the loop below must match.
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    for (int field = 0; field < 6; ++field) Put32(out, 0);  // no compression, default resolution and palette
    // Rows are stored from the bottom up.
    for (uint32_t y = height; y-- > 0;) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t argb = pixels[static_cast<size_t>(y) * width + x];
            // Blue, green, red: 0xFF102030 goes out as 0x30, 0x20, 0x10.
            out.push_back(static_cast<uint8_t>(argb));
            out.push_back(static_cast<uint8_t>(argb >> 8));
            out.push_back(static_cast<uint8_t>(argb >> 16));
        }
        out.resize(out.size() + (rowBytes - width * 3), 0);
    }
    return out;
}

bool SaveScreenshot(gfx::Device& device, const std::string& path) {
    gfx::SurfaceDesc desc;
    const std::optional<std::vector<uint32_t>> pixels = ReadTarget(device, desc);
    if (!pixels) return false;
    const std::vector<uint8_t> bytes = EncodeBmp(desc.width, desc.height, *pixels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // along with the flush.
    return static_cast<bool>(file.flush());
}

}  // namespace framework::detail
