/*
 * Checks how a table of five scores and names takes in a new score, cuts its names and passes
 * through its file form. TableOf names the entries A to E, so a letter shows where an entry has
 * moved, and ScoresOf takes the scores out for comparison. The table tests stay in memory. The
 * first two file tests read bytes from the test writer, and the last one saves and loads a real
 * file in a temporary folder.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "flow/scores/high_score_file.h"
#include "flow/scores/high_score_table.h"
#include "tests/support/score_file_writer.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets just the first unit of each name, so comparing a name with u"A" relies on a new table
// having its names zeroed.
HighScoreTable TableOf(std::array<int32_t, 5> scores) {
    HighScoreTable table;
    for (int32_t entry = 0; entry < 5; ++entry) {
        table.scores[entry] = scores[entry];
        table.names[entry][0] = static_cast<char16_t>(u'A' + entry);
    }
    return table;
}

std::array<int32_t, 5> ScoresOf(const HighScoreTable& table) {
    return {table.scores[0], table.scores[1], table.scores[2], table.scores[3], table.scores[4]};
}

struct InsertCase {
    const char* label;
    std::array<int32_t, 5> before;
    int32_t score;
    bool inserted;
    std::array<int32_t, 5> after;
    int32_t index;
};

TEST(HighScoreTable, AScoreGoesBelowEqualScoresAndPushesTheLastOut) {
    const InsertCase cases[] = {
        {"tie goes below", {900, 500, 300, 0, 0}, 500, true, {900, 500, 500, 300, 0}, 2},
        {"best", {900, 500, 300, 0, 0}, 1000, true, {1000, 900, 500, 300, 0}, 0},
        {"fifth dropped", {50, 40, 30, 20, 10}, 25, true, {50, 40, 30, 25, 20}, 3},
        {"equal to the fifth", {50, 40, 30, 20, 10}, 10, false, {50, 40, 30, 20, 10}, 7},
        {"below all", {50, 40, 30, 20, 10}, 5, false, {50, 40, 30, 20, 10}, 7},
        {"zero into an empty table", {0, 0, 0, 0, 0}, 0, false, {0, 0, 0, 0, 0}, 7},
    };
    for (const InsertCase& c : cases) {
        HighScoreTable table = TableOf(c.before);
        // 7 lies outside the five entries, so a refused score shows that it left the index alone.
        // An accepted score puts its own place there: 500 into 900, 500, 300 gives 2, below the
        // equal score.
        table.nameEntryIndex = 7;
        EXPECT_EQ(table.Insert(c.score, u"NEW"), c.inserted) << c.label;
        EXPECT_EQ(ScoresOf(table), c.after) << c.label;
        EXPECT_EQ(table.nameEntryIndex, c.index) << c.label;
    }
}

TEST(HighScoreTable, NamesMoveWithTheirScoresAndALongNameKeeps31Units) {
    HighScoreTable table = TableOf({900, 500, 300, 0, 0});
    const std::u16string longName(40, u'x');
    // 600 lands at place 1, between 900 and 500, so B, C and D each move down one and E drops out.
    ASSERT_TRUE(table.Insert(600, longName.c_str()));
    EXPECT_EQ(std::u16string(table.names[0]), u"A");
    EXPECT_EQ(std::u16string(table.names[1]), std::u16string(31, u'x'));
    EXPECT_EQ(std::u16string(table.names[2]), u"B");
    EXPECT_EQ(std::u16string(table.names[3]), u"C");
    EXPECT_EQ(std::u16string(table.names[4]), u"D");
}

TEST(HighScoreTable, FinishingTheEntryCutsEveryNameToThreeUnits) {
    HighScoreTable table;
    const char16_t* names[] = {u"ALEXANDER", u"BO", u"CHRISTINE", u"", u"DAVE"};
    // copy adds no terminator; each name ends at a zero that the new table already holds.
    for (int32_t entry = 0; entry < 5; ++entry) std::u16string(names[entry]).copy(table.names[entry], 31);
    // Place 2 is the one being entered, yet the cut reaches the other names too, and the index
    // goes to -1 when the entry is over.
    table.nameEntryIndex = 2;
    table.CutNamesForEntry();
    EXPECT_EQ(std::u16string(table.names[0]), u"ALE");
    EXPECT_EQ(std::u16string(table.names[1]), u"BO");
    EXPECT_EQ(std::u16string(table.names[2]), u"CHR");
    EXPECT_EQ(std::u16string(table.names[3]), u"");
    EXPECT_EQ(std::u16string(table.names[4]), u"DAV");
    EXPECT_EQ(table.nameEntryIndex, -1);
}

TEST(HighScoreFile, TheTableRoundTripsThroughThe340ByteFile) {
    // Five records of a 4-byte score and 32 two-byte units make 5 x (4 + 64) = 340 bytes.
    const testsupport::BinaryWriter file =
        testsupport::HighScoreFile({{{900, u"ANN"}, {500, u"BOB"}, {300, u"CY"}, {10, u""}, {0, u"Z"}}});
    HighScoreTable table;
    ReadHighScoreFile(file.Data(), table);
    EXPECT_EQ(ScoresOf(table), (std::array<int32_t, 5>{900, 500, 300, 10, 0}));
    EXPECT_EQ(std::u16string(table.names[2]), u"CY");
    // Compares whole bytes, so the units behind each name's end have to match as well as the text.
    EXPECT_EQ(HighScoreFileBytes(table), file.Data());
    EXPECT_EQ(file.Size(), kHighScoreFileBytes);
}

TEST(HighScoreFile, ANameWithoutTerminatorKeeps31UnitsAndAShortFileKeepsWhatItLacks) {
    testsupport::BinaryWriter file;
    // The file ends after the second score. Entry 0 has 32 units with no zero among them, and
    // entry 1 has a score but no name, so 600 replaces 2 while the name B and the scores 3, 4 and
    // 5 stay.
    file.Int32(700).FixedName(std::u16string(32, u'q'), 32).Int32(600);
    HighScoreTable table = TableOf({1, 2, 3, 4, 5});
    ReadHighScoreFile(file.Data(), table);
    EXPECT_EQ(std::u16string(table.names[0]), std::u16string(31, u'q'));
    EXPECT_EQ(ScoresOf(table), (std::array<int32_t, 5>{700, 600, 3, 4, 5}));
    EXPECT_EQ(std::u16string(table.names[1]), u"B");
}

TEST(HighScoreFile, AMissingFileLeavesTheTableAndASaveReplacesTheFile) {
    testsupport::TempFolder folder;
    const std::u16string path = HighScoreFilePath(folder.Wide().c_str(), u"game");
    HighScoreTable table = TableOf({5, 4, 3, 2, 1});
    // Nothing has been saved at this path yet, so the load has no file to read.
    LoadHighScoreFile(path, table);
    EXPECT_EQ(ScoresOf(table), (std::array<int32_t, 5>{5, 4, 3, 2, 1}));
    ASSERT_TRUE(SaveHighScoreFile(path, table));
    HighScoreTable loaded;
    LoadHighScoreFile(path, loaded);
    EXPECT_EQ(ScoresOf(loaded), ScoresOf(table));
    EXPECT_EQ(folder.Read("game.hst").size(), kHighScoreFileBytes);
}

}  // namespace
