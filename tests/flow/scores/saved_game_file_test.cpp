/*
 * Checks that a saved game read from bytes gives back its fields and variables and writes the same
 * bytes again, and that bytes which cannot be read whole change nothing. ReadSavedGameFile returns
 * the fields as an optional and fills the caller's variable list, so the tests look at both
 * results.
 */
#include "flow/scores/saved_game_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "basics/data/binary_reader.h"
#include "game/definitions/variable_list.h"
#include "tests/support/score_file_writer.h"

namespace {

testsupport::SavedGameFields Stored() {
    testsupport::SavedGameFields fields;
    fields.level = 3;
    fields.score = 1250;
    fields.lives = 2;
    fields.unused = 7;
    fields.health = 40;
    fields.nextVariableId = 13;
    fields.variables = {testsupport::VariableRecordFields{}};
    return fields;
}

TEST(SavedGameFile, TheFileRoundTripsByteForByte) {
    const testsupport::BinaryWriter file = testsupport::SavedGameFile(Stored());
    CVariableList variables;
    const std::optional<SavedGame> game = ReadSavedGameFile(file.Data(), variables);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->level, 3);
    EXPECT_EQ(game->score, 1250);
    EXPECT_EQ(game->lives, 2);
    EXPECT_EQ(game->unused, 7);
    EXPECT_EQ(game->health, 40);
    EXPECT_EQ(variables.GetCount(), 1);
    EXPECT_EQ(variables.GetNextId(), 13);
    EXPECT_EQ(SavedGameFileBytes(*game, variables), file.Data());
}

TEST(SavedGameFile, AShortOrDamagedFileChangesNothing) {
    const std::vector<uint8_t> whole = testsupport::SavedGameFile(Stored()).Data();
    // Gives the list a next id of 99 before each failing read; if the read had touched the list,
    // 99 would be gone.
    const testsupport::BinaryWriter held = testsupport::VariableTable(99, {});
    testsupport::BinaryWriter damaged;
    for (int32_t value : {1, 2, 3, 4, 5}) damaged.Int32(value);
    damaged.Int32(1000000).Int32(1);  // far more variables than bytes
    // The cuts leave nothing, end inside the five 4-byte fields, end just after them (5 x 4 = 20),
    // and drop the last byte.
    for (size_t cut : {size_t{0}, size_t{12}, size_t{20}, whole.size() - 1}) {
        CVariableList variables;
        CBinaryReader in(held.Data());
        variables.Load(in);
        EXPECT_FALSE(ReadSavedGameFile(std::span(whole).first(cut), variables)) << cut;
        EXPECT_EQ(variables.GetNextId(), 99) << cut;
    }
    CVariableList variables;
    EXPECT_FALSE(ReadSavedGameFile(damaged.Data(), variables));
    EXPECT_EQ(variables.GetNextId(), 0);
}

}  // namespace
