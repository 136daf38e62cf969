/*
 * Checks that clearing a pointer table deletes its objects once, nulls the slots and zeroes the
 * count.
 */
#include <gtest/gtest.h>

#include "engine/pointer_table.h"

namespace {

struct Counted {
    explicit Counted(int* deletions) : deletions(deletions) {}
    ~Counted() { ++*deletions; }
    int* deletions;
};

TEST(DeletePointerTable, DeletesEveryEntryNullsTheSlotsAndEmptiesTheCount) {
    int deletions = 0;
    Counted* table[kPointerTableSlots] = {};
    table[0] = new Counted(&deletions);
    table[5] = new Counted(&deletions);
    // The entries have gaps between them, so clearing must look through the whole table and cannot
    // stop after count slots.
    table[kPointerTableSlots - 1] = new Counted(&deletions);
    int count = 3;
    DeletePointerTable(table, count);
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(count, 0);
    for (Counted* slot : table) EXPECT_EQ(slot, nullptr);
    DeletePointerTable(table, count);  // an empty table is left as it is
    EXPECT_EQ(deletions, 3);
}

}  // namespace
