#pragma once
// The high-score file: five records of a 32-bit score and a 32-unit name block, in table order,
// 340 bytes with no header and no trailer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "flow/scores/high_score_table.h"
#include "platform/os/replace_file.h"

constexpr size_t kHighScoreFileBytes = kHighScoreEntries * (4 + 2 * kHighScoreNameUnits);

std::vector<uint8_t> HighScoreFileBytes(const HighScoreTable& table);
// The records in order straight into the table; a short file leaves the fields it lacks as they
// were. A name block without a terminator keeps its first 31 units.
void ReadHighScoreFile(std::span<const uint8_t> bytes, HighScoreTable& table);

// "<folder>\\<project>.hst".
std::u16string HighScoreFilePath(const char16_t* projectFolder, const char16_t* projectName);
// A missing file leaves the table as it is.
void LoadHighScoreFile(const std::u16string& path, HighScoreTable& table);
// False, with the reason, when the file could not be replaced; the old one is then kept whole.
os::Replacement SaveHighScoreFile(const std::u16string& path, const HighScoreTable& table);
