/*
 * Checks that an event action is read from bytes field by field, for a layout without the stored
 * pop-up and for one with it. Version 28 ends at the action type and leaves the pop-up at -1;
 * version 29 stores it last.
 */
#include "game/event_action.h"

#include <gtest/gtest.h>

#include "app/data/binary_reader.h"
#include "tests/support/binary_writer.h"

namespace {

// The two arrays count up from different bases, so a shifted or swapped read shows in the value:
// switchOn[7] must be 107 and switchOff[0] must be 200.
testsupport::BinaryWriter StoredAction(int32_t version) {
    testsupport::BinaryWriter out;
    out.Int32(4).Int32(5).Int32(6).Int32(7);
    for (int32_t i = 0; i < 8; ++i) out.Int32(100 + i);
    for (int32_t i = 0; i < 8; ++i) out.Int32(200 + i);
    out.Int32(3).Int32(12).Int32(7);
    if (version > 28) out.Int32(900);
    return out;
}

TEST(EventActionRecord, ReadsItsFieldsInStoredOrderWithThePopUpLast) {
    for (int32_t version : {28, 29}) {
        SCOPED_TRACE(version);
        testsupport::BinaryWriter bytes = StoredAction(version);
        // A marker placed right after the record. It reads back intact only if the load consumed
        // exactly the record's own bytes.
        bytes.Int32(0x5EA1);
        CBinaryReader file(bytes.Data());
        EventAction action;
        ASSERT_TRUE(action.Load(file, version));
        EXPECT_EQ(action.selfUpgrade, 4);
        EXPECT_EQ(action.otherUpgrade, 5);
        EXPECT_EQ(action.spareIds[1], 7);
        EXPECT_EQ(action.switchOn[7], 107);
        EXPECT_EQ(action.switchOff[0], 200);
        EXPECT_EQ(action.switchOnCount, 3);
        EXPECT_EQ(action.switchOffCount, 12);
        EXPECT_EQ(action.actionType, 7);
        EXPECT_EQ(action.hudPopUp, version > 28 ? 900 : -1);
        int32_t sentinel = 0;
        file.ReadInt32(sentinel);
        EXPECT_EQ(sentinel, 0x5EA1);
    }
}

}  // namespace
