/*
 * Keeps the scores in descending order and tracks the name being typed: Insert sets
 * nameEntryIndex, while Clear and CutNamesForEntry set it back to -1.
 */
#include "flow/scores/high_score_table.h"

#include <algorithm>
#include <iterator>

namespace {

// At most 31 units of the text, then a terminator; the units after it keep what they held.
void CopyName(char16_t (&field)[kHighScoreNameUnits], const char16_t* text) {
    int32_t unit = 0;
    // A null text gives an empty name.
    for (; text && text[unit] != 0 && unit < kHighScoreNameUnits - 1; ++unit) field[unit] = text[unit];
    field[unit] = 0;
}

}  // namespace

void HighScoreTable::Clear() { *this = HighScoreTable{}; }

bool HighScoreTable::Insert(int32_t score, const char16_t* name) {
    const int32_t* beaten =
        std::find_if(std::begin(scores), std::end(scores), [score](int32_t s) { return s < score; });
    if (beaten == std::end(scores)) return false;
    const int32_t index = static_cast<int32_t>(beaten - std::begin(scores));
    // From the bottom up, so each entry is copied before it is overwritten.
    for (int32_t entry = kHighScoreEntries - 1; entry > index; --entry) {
        scores[entry] = scores[entry - 1];
        CopyName(names[entry], names[entry - 1]);
    }
    scores[index] = score;
    // CopyName leaves the units after its terminator alone; without this "A" over "BOB" would keep
    // the last "B" behind it.
    std::fill_n(names[index], 4, u'\0');
    CopyName(names[index], name);
    nameEntryIndex = index;
    return true;
}

void HighScoreTable::CutNamesForEntry() {
    for (char16_t(&name)[kHighScoreNameUnits] : names) name[kEnteredNameUnits] = 0;
    nameEntryIndex = -1;
}
