#include "tests/support/score_file_writer.h"

namespace testsupport {

BinaryWriter HighScoreFile(const std::array<HighScoreEntry, 5>& entries) {
    BinaryWriter out;
    for (const HighScoreEntry& entry : entries) out.Int32(entry.score).FixedName(entry.name, 32);
    return out;
}

BinaryWriter SavedGameFile(const SavedGameFields& fields) {
    BinaryWriter out;
    for (int32_t value : {fields.level, fields.score, fields.lives, fields.unused, fields.health}) out.Int32(value);
    out.Bytes(VariableTable(fields.nextVariableId, fields.variables).Data());
    return out;
}

}  // namespace testsupport
