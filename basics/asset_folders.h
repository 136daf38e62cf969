#pragma once
// Where the game's assets are found: the project folder, then the data folder, then the
// program folder. The base game hands its folders over whenever one of them changes.
#include <optional>
#include <string>

enum class AssetFolder { Project, Data, Program };

// What the base game handed over; the basics' globals hold the one set (g_AssetFolderPaths).
struct AssetFolderPaths {
    std::u16string project;
    std::u16string data;
    std::u16string program;
    bool handedOver = false;
    std::u16string thumbnails;
};

struct AssetFile {
    std::u16string path;
    AssetFolder folder;
};

// Keeps copies; a null folder counts as empty. Names joined to a folder stay inside it: a path
// that climbs out of one names no file (os::SetContainedFolders).
void SetAssetFolders(const char16_t* project, const char16_t* data, const char16_t* program);
// Where the thumbnails of the program folder's assets are cached; a null folder counts as empty.
void SetThumbnailCacheFolder(const char16_t* folder);
const char16_t* ThumbnailCacheFolder();
// Forgets the folders, as before the base game handed any over.
void ClearAssetFolders();
// Whether the base game has handed its folders over.
bool HaveAssetFolders();
// The folder as handed over; empty before.
const char16_t* AssetFolderPath(AssetFolder folder);

// "<folder>\<subfolder>\<name>" in the first folder that holds the file. The misses in the
// project and data folders are reported by FileExists; the program folder is asked quietly,
// and nothing comes back when it does not hold the file either.
std::optional<AssetFile> FindAssetFile(const char16_t* subfolder, const char16_t* name);
