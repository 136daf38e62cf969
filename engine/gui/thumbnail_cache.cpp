// Bringing a cache up to date: the scan of the asset folder, the records it appends and the
// clean-up pass that drops the records of files that went.
#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnails.h"
#include "platform/os/case_fold.h"
#include "platform/os/file.h"
#include "platform/os/file_time.h"
#include "platform/os/folder_listing.h"
#include "platform/os/replace_file.h"

namespace {

// The search copies names to at most this many characters, the maker's copy to fewer.
constexpr size_t kListedNameCapacity = 256;
constexpr size_t kMadeNameCapacity = 259;

bool Known(int32_t type, int32_t kind) { return IsThumbnailAssetType(type) && IsThumbnailFolderKind(kind); }

std::u16string AssetPath(int32_t type, int32_t kind, std::u16string_view name) {
    return ThumbnailAssetFolder(type, kind) + u"\\" + std::u16string(name);
}

// The existing cache, or a new empty one; nothing when neither opens.
std::optional<CThumbRawFile> OpenOrCreate(const std::u16string& path) {
    CThumbRawFile file;
    if (file.Open(path, os::File::Mode::Read)) return file;
    if (file.Open(path, os::File::Mode::Write)) return file;
    return std::nullopt;
}

// A partial record at the end would put every record appended after it out of step.
void DropPartialRecord(const std::u16string& path, CThumbRawFile& file) {
    const auto whole = static_cast<int64_t>(file.GetRecordCount(kThumbnailSize, kThumbnailSize)) *
                       static_cast<int64_t>(ThumbRecordSize(kThumbnailSize, kThumbnailSize));
    if (file.GetSize() == whole) return;
    file.Close();
    std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    if (bytes && static_cast<int64_t>(bytes->size()) >= whole) {
        bytes->resize(static_cast<size_t>(whole));
        os::ReplaceFile(path, *bytes);
    }
    file.Open(path, os::File::Mode::Read);
}

// The names of the records, as the scan compares them.
std::unordered_set<std::u16string> CachedNames(CThumbRawFile& file) {
    std::unordered_set<std::u16string> names;
    const int32_t count = file.GetRecordCount(kThumbnailSize, kThumbnailSize);
    ThumbRecordHeader header;
    for (int32_t i = 0; i < count; ++i) {
        if (file.ReadHeader(i, kThumbnailSize, kThumbnailSize, header)) names.insert(os::ToLowerSimple(header.name));
    }
    return names;
}

// Drops the records whose name is not a file of the asset folder (or not a name at all), and
// rewrites the cache when any went.
void RemoveRecordsOfGoneFiles(int32_t type, int32_t kind, const std::u16string& path) {
    CThumbRawFile file;
    if (!file.Open(path, os::File::Mode::Read)) return;
    const int32_t count = file.GetRecordCount(kThumbnailSize, kThumbnailSize);
    std::vector<int32_t> kept;
    ThumbRecordHeader header;
    for (int32_t i = 0; i < count; ++i) {
        if (file.ReadHeader(i, kThumbnailSize, kThumbnailSize, header) &&
            os::FileReadable(AssetPath(type, kind, header.name))) {
            kept.push_back(i);
        }
    }
    file.Close();
    if (kept.size() == static_cast<size_t>(count)) return;
    const std::optional<std::vector<uint8_t>> bytes = os::ReadWholeFile(path);
    const size_t recordSize = ThumbRecordSize(kThumbnailSize, kThumbnailSize);
    if (!bytes || bytes->size() < static_cast<size_t>(count) * recordSize) return;
    std::vector<uint8_t> remaining;
    remaining.reserve(kept.size() * recordSize);
    for (int32_t i : kept) {
        const auto start = bytes->begin() + static_cast<ptrdiff_t>(static_cast<size_t>(i) * recordSize);
        remaining.insert(remaining.end(), start, start + static_cast<ptrdiff_t>(recordSize));
    }
    os::ReplaceFile(path, remaining);
}

using Maker = bool (*)(int32_t, const char16_t*, int32_t, int32_t, CSpriteFrame*&, CTexture*&,
                       const ThumbnailRecordTarget*);

Maker MakerOf(int32_t type) {
    switch (type) {
        case kThumbnailTextures: return MakeTextureThumbnail;
        case kThumbnailModels: return MakeModelThumbnail;
        case kThumbnailVideos: return MakeVideoThumbnail;
    }
    return nullptr;
}

}  // namespace

int32_t GetThumbnailCount(int32_t type, int32_t width, int32_t height, int32_t kind) {
    CThumbRawFile file;
    if (!Known(type, kind) || !file.Open(ThumbnailCachePath(type, kind), os::File::Mode::Read)) return 0;
    return file.GetRecordCount(width, height);
}

int32_t GetThumbnailFileSize(int32_t type, int32_t kind) {
    CThumbRawFile file;
    if (!Known(type, kind) || !file.Open(ThumbnailCachePath(type, kind), os::File::Mode::Read)) return 0;
    return static_cast<int32_t>(std::min<int64_t>(file.GetSize(), std::numeric_limits<int32_t>::max()));
}

void AddThumbnail(int32_t type, const char16_t* fileName, int32_t kind) {
    const Maker maker = MakerOf(type);
    if (maker == nullptr || fileName == nullptr || !IsThumbnailFolderKind(kind)) return;
    CThumbRawFile file;
    if (!file.Open(ThumbnailCachePath(type, kind), os::File::Mode::Append)) return;
    const std::u16string name = std::u16string(fileName).substr(0, kMadeNameCapacity);
    const ThumbnailRecordTarget record{&file, os::LastWriteFileTime(AssetPath(type, kind, name))};
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    maker(0, name.c_str(), kThumbnailSize, kThumbnailSize, frame, texture, &record);
    delete frame;
    if (texture != nullptr && g_pTextureManager != nullptr) g_pTextureManager->ReleaseTexture(texture);
}

void ScanThumbnailFolder(int32_t type, int32_t kind) {
    if (!Known(type, kind)) return;
    const std::u16string path = ThumbnailCachePath(type, kind);
    std::optional<CThumbRawFile> file = OpenOrCreate(path);
    if (!file) return;
    DropPartialRecord(path, *file);
    const std::unordered_set<std::u16string> cached = CachedNames(*file);
    file->Close();
    const std::u16string folder = ThumbnailAssetFolder(type, kind);
    for (const char16_t* extension : ThumbnailExtensions(type)) {
        for (std::u16string& name : os::ListFilesWithExtension(folder, extension)) {
            name.resize(std::min(name.size(), kListedNameCapacity));
            // A longer name would be stored cut, so its record would never be found again.
            if (name.size() >= kThumbNameUnits) continue;
            if (!cached.contains(os::ToLowerSimple(name))) AddThumbnail(type, name.c_str(), kind);
        }
    }
    RemoveRecordsOfGoneFiles(type, kind, path);
}
