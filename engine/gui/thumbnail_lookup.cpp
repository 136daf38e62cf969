// Reading pictures back out of the caches.
#include <cstring>
#include <vector>

#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnail_names.h"
#include "engine/gui/thumbnails.h"

namespace {

constexpr int32_t kThumbnailBitsPerPixel = 32;
// The look-up's pictures are named apart from the file box's (tags 0 to 2) and, by the cache
// they came from, from each other: the same record index in two caches would share a texture.
constexpr int32_t kLookupTagBase = 90;

// Unlike a bare copy, this locks and unlocks the texture itself, and it refuses one whose
// dimensions differ, as the rows would not fit.
bool CopyPixels(CTexture& texture, const std::vector<uint8_t>& pixels, int32_t width, int32_t height) {
    if (texture.GetWidth() != static_cast<uint32_t>(width) || texture.GetHeight() != static_cast<uint32_t>(height)) {
        return false;
    }
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    if (!texture.Lock(bits, pitch)) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
        std::memcpy(bits + row * static_cast<size_t>(pitch), pixels.data() + row * rowBytes, rowBytes);
    }
    texture.Unlock();
    return true;
}

// The caches a type is looked for in, in order.
std::vector<int32_t> LookupKinds(int32_t type) {
    // Videos are looked for in the project's cache alone.
    if (type == kThumbnailVideos) return {kThumbnailProjectFolder};
    return {kThumbnailProjectFolder, kThumbnailDataFolder, kThumbnailProgramFolder};
}

}  // namespace

bool ReadThumbnailHeader(int32_t index, std::u16string& name, uint64_t& fileTime, int32_t width, int32_t height,
                         CThumbRawFile* file) {
    // Starts out empty, so a null file or a failed read gives an empty name and time 0 and leaves
    // no old values in the caller's variables.
    ThumbRecordHeader header;
    const bool read = file != nullptr && file->ReadHeader(index, width, height, header);
    name = header.name;
    fileTime = header.fileTime;
    return read;
}

// Turns one record into a texture and a frame. The caller's file is closed whether or not the read
// succeeds, so it has to be opened again before another record is read; only a null file returns
// earlier.
bool LoadThumbnail(int32_t index, int32_t width, int32_t height, CSpriteFrame*& frame, CTexture*& texture,
                   std::u16string& name, CThumbRawFile* file, int32_t type, int32_t tag) {
    frame = nullptr;
    texture = nullptr;
    name.clear();
    if (file == nullptr) return false;
    ThumbRecordHeader header;
    std::vector<uint8_t> pixels;
    const bool read = file->ReadRecord(index, width, height, header, pixels);
    file->Close();
    if (!read || g_pTextureManager == nullptr) return false;
    // Type, tag and index together make the texture's name, so callers reading different caches
    // need different tags.
    CTexture* made = g_pTextureManager->CreateTexture(CachedThumbnailName(type, tag, index).c_str(), width, height,
                                                      false, kThumbnailBitsPerPixel);
    if (made == nullptr) return false;
    if (!CopyPixels(*made, pixels, width, height)) {
        g_pTextureManager->ReleaseTexture(made);
        return false;
    }
    // Set only once the pixels are in the texture, so every failure leaves the name empty.
    name = header.name;
    frame = new CSpriteFrame;
    frame->SetTexture(made);
    frame->SetSourceRect(0, width, 0, height);
    frame->SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceScreen);
    frame->SetLayer(1);
    texture = made;
    return true;
}

// Walks the caches in LookupKinds order, so a project picture wins over a data or program one of
// the same name. Each lookup goes through the records one by one, reading headers only until a
// name matches.
bool GetThumbnail(int32_t type, const char16_t* fileName, CSpriteFrame*& frame, CTexture*& texture) {
    frame = nullptr;
    texture = nullptr;
    if (!IsThumbnailAssetType(type) || fileName == nullptr) return false;
    for (int32_t kind : LookupKinds(type)) {
        CThumbRawFile file;
        // A cache that does not open is skipped and the next one tried.
        if (!file.Open(ThumbnailCachePath(type, kind), os::File::Mode::Read)) continue;
        const int32_t count = file.GetRecordCount(kThumbnailSize, kThumbnailSize);
        ThumbRecordHeader header;
        for (int32_t i = 0; i < count; ++i) {
            // Unreadable records are passed over, and letter case is ignored. Of several records
            // with the same name, the one with the lowest index is taken.
            if (!file.ReadHeader(i, kThumbnailSize, kThumbnailSize, header) || !TextEqualsNoCase(header.name, fileName)) {
                continue;
            }
            std::u16string name;
            // The first match decides: if loading it fails, the later caches are not tried.
            // LoadThumbnail closes the file, which is no longer needed here. The tag is 90 plus
            // the kind, so the project cache uses 92, data 91 and program 90.
            return LoadThumbnail(i, kThumbnailSize, kThumbnailSize, frame, texture, name, &file, type,
                                 kLookupTagBase + kind);
        }
    }
    return false;
}
