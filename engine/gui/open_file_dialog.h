#pragma once
// The system's Open or Save As dialog over the game's window: the desktop's file chooser.
#include <cstddef>
#include <cstdint>
#include <string_view>

// Flags of the dialog; the rules read these three.
constexpr uint32_t kDialogOverwritePrompt = 0x2;
constexpr uint32_t kDialogPathMustExist = 0x800;
constexpr uint32_t kDialogFileMustExist = 0x1000;
// Long names, explorer style and hide read-only with, to open, file and path must exist; to
// save, path must exist and the overwrite prompt.
constexpr uint32_t kOpenDialogFlags = 0x281804;
constexpr uint32_t kSaveDialogFlags = 0x280806;

// The dialog's file name buffer, and the longest path it hands back.
constexpr size_t kDialogFileCapacity = 260;
constexpr size_t kDialogPathLength = 2047;

// filter: pairs of a display name and its patterns (separated by ';'), each ended by a zero unit,
// as "Textures\0*.png;*.tga\0All Files\0*.*\0". initialFolder and initialFileName are game paths;
// a file name with a folder in it opens there. True with the chosen path in outPath (at most
// 2047 characters and a terminator, and less than outCapacity); false, outPath untouched, when
// nothing was chosen, there is no desktop to ask, or the path would not fit or could not be
// opened by the game's file layer (a backslash in a name).
bool OpenFileDialog(const char16_t* title, std::u16string_view filter, const char16_t* initialFolder,
                    const char16_t* defaultExtension, uint32_t extraFlags, bool open, char16_t* outPath,
                    size_t outCapacity, const char16_t* initialFileName);
