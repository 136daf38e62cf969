#pragma once
// Where the game's assets are found: the project folder, then the data folder, then the
// program folder that the base game handed over.
#include <string>

// "<folder>\<subfolder>\<name>" in the first of the three folders that has the file; a file
// in none of them gives the program folder's path. The misses in the project and data
// folders are reported by FileExists. Empty before the base game hands its folders over.
std::u16string FindAssetPath(const char16_t* subfolder, const char16_t* name);
