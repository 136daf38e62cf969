/*
 * Maps an asset type and a base-folder kind to the folder searched, the cache path and the file
 * extensions. The two switch functions at the top also decide what is valid: a null from either
 * marks the number as unknown, and FolderOf turns that into an empty path. A new type therefore
 * needs an entry in both AssetSubfolder and ThumbnailExtensions.
 */
#include "engine/gui/thumbnail_folders.h"

#include "basics/asset_folders.h"
#include "platform/os/text.h"

namespace {

// Written without the dot.
constexpr const char16_t* kTextureExtensions[] = {u"tga", u"dds", u"bmp", u"jpg", u"dib",
                                                  u"hdr", u"pfm", u"png", u"ppm"};
constexpr const char16_t* kModelExtensions[] = {u"x", u"cpx", u"obj"};
constexpr const char16_t* kVideoExtensions[] = {u"ogg", u"mp4"};

const char16_t* AssetSubfolder(int32_t type) {
    switch (type) {
        case kThumbnailTextures: return u"Textures";
        case kThumbnailModels: return u"Models";
        case kThumbnailVideos: return u"Videos";
    }
    // The type numbers have gaps, so 2, for example, ends here.
    return nullptr;
}

const char16_t* BaseFolder(int32_t kind) {
    switch (kind) {
        case kThumbnailProgramFolder: return AssetFolderPath(AssetFolder::Program);
        case kThumbnailDataFolder: return AssetFolderPath(AssetFolder::Data);
        case kThumbnailProjectFolder: return AssetFolderPath(AssetFolder::Project);
    }
    return nullptr;
}

std::u16string FolderOf(int32_t type, const char16_t* base) {
    const char16_t* subfolder = AssetSubfolder(type);
    if (subfolder == nullptr || base == nullptr) return {};
    // The result ends in a separator.
    return os::FormatWide(u"%s\\%s\\", base, subfolder);
}

}  // namespace

bool IsThumbnailAssetType(int32_t type) { return AssetSubfolder(type) != nullptr; }

// A kind whose base path came back null would count as unknown too.
bool IsThumbnailFolderKind(int32_t kind) { return BaseFolder(kind) != nullptr; }

std::u16string ThumbnailAssetFolder(int32_t type, int32_t kind) { return FolderOf(type, BaseFolder(kind)); }

std::u16string ThumbnailCachePath(int32_t type, int32_t kind) {
    // Only the program folder keeps its cache apart from its assets; the other kinds use the same
    // base for both.
    const char16_t* base = kind == kThumbnailProgramFolder ? ThumbnailCacheFolder() : BaseFolder(kind);
    const std::u16string folder = FolderOf(type, base);
    // An empty folder stays empty instead of becoming a path that names thumb.raw at the root.
    return folder.empty() ? folder : os::FormatWide(u"%s\\thumb.raw", folder.c_str());
}

std::span<const char16_t* const> ThumbnailExtensions(int32_t type) {
    switch (type) {
        case kThumbnailTextures: return kTextureExtensions;
        case kThumbnailModels: return kModelExtensions;
        case kThumbnailVideos: return kVideoExtensions;
    }
    // An unknown type gives an empty span, so a loop over it does nothing. The other spans point
    // at static arrays and stay valid.
    return {};
}
