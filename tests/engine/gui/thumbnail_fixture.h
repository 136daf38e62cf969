#pragma once
// Thumbnails made over the null device, whose targets are filled so that their pixels can be
// read back: the sprite fixture's asset folders, with the program folder's cache kept in a
// thumbnail folder of its own, and readers of the caches the tests find there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basics/asset_folders.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/os/text.h"
#include "tests/engine/graphics/sprite_fixture.h"
#include "tests/support/image_writer.h"
#include "tests/support/thumb_raw_writer.h"

namespace zovk::test {

inline constexpr size_t kRecordBytes = testsupport::kThumbRecordBytes;
inline constexpr uint32_t kTransparent = 0x00000000;

class ThumbnailFixture : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        g_pSpriteManager = manager.get();
        SetThumbnailCacheFolder(folder.Wide(u"thumbs").c_str());
    }

    void TearDown() override {
        g_pSpriteManager = nullptr;
        SpriteFixture::TearDown();
    }

    // "<place>/<Textures|Models|Videos>/<name>" with the given bytes.
    void WriteAsset(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        folder.Write(relative, std::string(bytes.begin(), bytes.end()));
    }
    void WritePng(const std::string& relative, int width, int height, std::vector<uint8_t> rgba = {255, 255, 255, 255}) const {
        WriteAsset(relative, Png(width, height, std::move(rgba)));
    }
    void WriteCache(const std::string& relative, const std::vector<testsupport::ThumbRecord>& records,
                    size_t extraBytes = 0) const {
        std::vector<uint8_t> bytes = testsupport::ThumbRawBytes(records);
        bytes.resize(bytes.size() + extraBytes, 0xAB);
        WriteAsset(relative, bytes);
    }

    std::string Cache(const std::string& relative) const { return folder.Read(relative); }

    // The names of a cache's records, as stored up to their terminator.
    std::vector<std::u16string> RecordNames(const std::string& relative) const {
        const std::string bytes = Cache(relative);
        std::vector<std::u16string> names;
        for (size_t at = 0; at + kRecordBytes <= bytes.size(); at += kRecordBytes) {
            std::u16string name;
            for (size_t unit = 0; unit < 128; ++unit) {
                const auto c = static_cast<char16_t>(static_cast<uint8_t>(bytes[at + 2 * unit]) |
                                                     static_cast<uint8_t>(bytes[at + 2 * unit + 1]) << 8);
                if (c == u'\0') break;
                name.push_back(c);
            }
            names.push_back(name);
        }
        return names;
    }

    // The stored time of record i.
    uint64_t RecordTime(const std::string& relative, size_t i) const {
        const std::string bytes = Cache(relative);
        uint64_t time = 0;
        for (size_t b = 0; b < 8; ++b) time |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i * kRecordBytes + 256 + b])) << (8 * b);
        return time;
    }

    // Pixel (x, y) of record i's picture, packed ARGB.
    uint32_t RecordPixel(const std::string& relative, size_t i, int x, int y) const {
        const std::string bytes = Cache(relative);
        const size_t at = i * kRecordBytes + 264 + (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        uint32_t argb = 0;
        for (size_t b = 0; b < 4; ++b) argb |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + b])) << (8 * b);
        return argb;
    }

    // Pixel (x, y) of a thumbnail's texture, packed ARGB.
    static uint32_t TexturePixel(CTexture* texture, int x, int y) {
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
        if (texture == nullptr || !texture->Lock(bits, pitch)) return 0xDEADBEEF;
        uint32_t argb = 0;
        for (int b = 0; b < 4; ++b) argb |= static_cast<uint32_t>(bits[y * pitch + x * 4 + b]) << (8 * b);
        texture->Unlock();
        return argb;
    }

    static void Release(CSpriteFrame*& frame, CTexture*& texture) {
        delete frame;
        frame = nullptr;
        if (texture) g_pTextureManager->ReleaseTexture(texture);
        texture = nullptr;
    }
};

}  // namespace zovk::test
