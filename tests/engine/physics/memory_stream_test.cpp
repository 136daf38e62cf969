/*
 * Checks the pair of memory streams against each other: values stored in a growing write buffer
 * are read back through a reader over the same bytes. The tests also fix the edges, namely the
 * growth steps, what reads on a writer and stores on a reader do, and what a read past the end
 * returns.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/memory_stream.h"

namespace {

TEST(MemoryWriteBuffer, GrowsByTheNeedPlus4096AndKeepsWhatWasWritten) {
    MemoryWriteBuffer buffer;
    EXPECT_EQ(buffer.GetCapacity(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    for (int i = 0; i < 5000; ++i) {
        buffer.StoreByte(static_cast<uint8_t>(i * 7));
        // The first byte needs 1 + 4096 = 4097 bytes of room; index 4096 fills the last of them
        // without growing.
        if (i == 0 || i == 4096) {
            EXPECT_EQ(buffer.GetCapacity(), 4097u);
        }
        // Byte number 4098 no longer fits, so the capacity becomes 4098 + 4096 = 8194.
        if (i == 4097) {
            EXPECT_EQ(buffer.GetCapacity(), 8194u);
        }
    }
    EXPECT_EQ(buffer.GetSize(), 5000u);
    EXPECT_EQ(buffer.GetCapacity(), 8194u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(buffer.GetData()[i], static_cast<uint8_t>(i * 7)) << i;
}

TEST(MemoryWriteBuffer, ReadsGiveNothing) {
    MemoryWriteBuffer buffer;
    // All bits are set, so a read that did reach the data could not pass for zero.
    buffer.StoreDword(0xFFFFFFFFu);
    EXPECT_EQ(buffer.ReadByte(), 0u);
    EXPECT_EQ(buffer.ReadDword(), 0u);
    EXPECT_EQ(buffer.ReadDouble(), 0.0);
    EXPECT_EQ(buffer.GetSize(), 4u);
}

TEST(MemoryStreams, ReadBackEveryWidthInOrder) {
    MemoryWriteBuffer buffer;
    const char text[5] = "mesh";
    buffer.StoreByte(0xAB).StoreWord(0xBEEF).StoreDword(0x12345678u).StoreFloat(-2.5f).StoreDouble(1e300);
    buffer.StoreBuffer(text, 4);
    ASSERT_EQ(buffer.GetSize(), 1u + 2u + 4u + 4u + 8u + 4u);
    // Little-endian, as in memory.
    EXPECT_EQ(buffer.GetData()[1], 0xEF);
    EXPECT_EQ(buffer.GetData()[2], 0xBE);

    const MemoryReadBuffer reader(buffer.GetData(), buffer.GetSize());
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadWord(), 0xBEEF);
    EXPECT_EQ(reader.ReadDword(), 0x12345678u);
    EXPECT_EQ(reader.ReadFloat(), -2.5f);
    EXPECT_EQ(reader.ReadDouble(), 1e300);
    // Only four letters are stored, without a terminator; the zeroed fifth byte ends the string.
    char back[5] = {};
    reader.ReadBuffer(back, 4);
    EXPECT_STREQ(back, "mesh");
    EXPECT_FALSE(reader.Overran());
}

TEST(MemoryReadBuffer, RefusesReadsPastTheEnd) {
    const uint8_t bytes[6] = {1, 0, 0, 0, 9, 9};
    const MemoryReadBuffer reader(bytes, sizeof bytes);
    EXPECT_EQ(reader.ReadDword(), 1u);
    // Two bytes are left: a dword takes none of them.
    EXPECT_EQ(reader.ReadDword(), 0u);
    EXPECT_TRUE(reader.Overran());
    EXPECT_EQ(reader.GetPosition(), 4u);
    // The refused dword left the position at 4, so the two nines are still there to read.
    EXPECT_EQ(reader.ReadWord(), 0x0909u);
    uint8_t tail[3] = {7, 7, 7};
    // Nothing is left for these three bytes: the destination is zeroed, not left at 7.
    reader.ReadBuffer(tail, sizeof tail);
    EXPECT_EQ(tail[0], 0u);
    EXPECT_EQ(reader.GetPosition(), 6u);
}

TEST(MemoryReadBuffer, StoresDoNothing) {
    const uint8_t bytes[2] = {5, 6};
    MemoryReadBuffer reader(bytes, sizeof bytes);
    reader.StoreByte(1).StoreDword(2);
    EXPECT_EQ(reader.ReadByte(), 5u);
}

}  // namespace
