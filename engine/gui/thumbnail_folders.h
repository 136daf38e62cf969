#pragma once
// Where thumbnails come from and where they are cached. Asset types: 0 textures, 1 models,
// 5 videos. Base-folder kinds: 0 the program folder (its cache in the thumbnail folder), 1 the
// data folder, 2 the project folder, each with its "Textures", "Models" and "Videos" folders.
#include <cstdint>
#include <span>
#include <string>

constexpr int32_t kThumbnailTextures = 0;
constexpr int32_t kThumbnailModels = 1;
constexpr int32_t kThumbnailVideos = 5;

constexpr int32_t kThumbnailProgramFolder = 0;
constexpr int32_t kThumbnailDataFolder = 1;
constexpr int32_t kThumbnailProjectFolder = 2;

bool IsThumbnailAssetType(int32_t type);
bool IsThumbnailFolderKind(int32_t kind);

// "<base folder>\<Textures|Models|Videos>\", where the kind's asset files are searched.
std::u16string ThumbnailAssetFolder(int32_t type, int32_t kind);
// "<cache folder>\thumb.raw": the asset folder's, or for kind 0 the thumbnail folder's.
std::u16string ThumbnailCachePath(int32_t type, int32_t kind);
// The extensions the type's files are searched by, in the order the scan meets them.
std::span<const char16_t* const> ThumbnailExtensions(int32_t type);
