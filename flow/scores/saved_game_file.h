#pragma once
// The saved-game file: the level index and player 1's score, lives, "Unused" value and health as
// 32-bit integers, then the user variables' table; no header, version or trailer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CVariableList;

struct SavedGame {
    int32_t level = 0;
    int32_t score = 0;
    int32_t lives = 0;
    int32_t unused = 0;
    int32_t health = 0;
};

std::vector<uint8_t> SavedGameFileBytes(const SavedGame& game, const CVariableList& variables);
// The saved game, its variables into the list; nothing, with the list untouched, when the file
// is short or its table is damaged, so a broken save never replaces what the game holds.
std::optional<SavedGame> ReadSavedGameFile(std::span<const uint8_t> bytes, CVariableList& variables);

// "<folder>\\<project>.sav".
std::u16string SavedGameFilePath(const char16_t* projectFolder, const char16_t* projectName);
