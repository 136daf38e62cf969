#pragma once
// The high-score file and the saved-game file as the game stores them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/binary_writer.h"
#include "tests/support/variable_writer.h"

namespace testsupport {

struct HighScoreEntry {
    int32_t score = 0;
    std::u16string name;  // cut to 32 units, zeros after it
};

// Five records of a score and a 32-unit name block.
BinaryWriter HighScoreFile(const std::array<HighScoreEntry, 5>& entries);

struct SavedGameFields {
    int32_t level = 0;
    int32_t score = 0;
    int32_t lives = 0;
    int32_t unused = 0;
    int32_t health = 0;
    int32_t nextVariableId = 0;
    std::vector<VariableRecordFields> variables;
};

// The five integers, then the variables' table.
BinaryWriter SavedGameFile(const SavedGameFields& fields);

}  // namespace testsupport
