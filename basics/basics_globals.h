#pragma once
// The engine basics' global objects.
#include "basics/asset_folders.h"
#include "basics/frame_time.h"

class CErrorLog;

// Created and opened when the device is created, closed and deleted at shutdown; null otherwise.
extern CErrorLog* g_pErrorLog;

// The folders the base game handed over (SetAssetFolders, SetThumbnailCacheFolder).
extern AssetFolderPaths g_AssetFolderPaths;

// Where GetFrameTime reads the game's frame time; null for the framework's elapsed time.
extern FrameTimeSource g_FrameTimeSource;

// Every global above back to its first value, and the folders names must stay inside to none;
// pointers become null without deleting what they point to.
void ResetBasicsGlobals();
