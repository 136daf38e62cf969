/*
 * Exercises a file object that reads in the background: StartRead begins a read into the caller's
 * buffer and WaitForRead collects its byte count. One read may be outstanding at a time, and the
 * buffer must outlive it. The fixture's file makes each byte tell its own offset.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "platform/os/async_read.h"
#include "tests/support/temp_folder.h"

namespace {

class AsyncRead : public ::testing::Test {
protected:
    void SetUp() override {
        std::string bytes(1000, '\0');
        // Byte i holds i modulo 256, since the char wraps round.
        std::iota(bytes.begin(), bytes.end(), '\0');
        folder.Write("data.bin", bytes);
        ASSERT_TRUE(file.Open(folder.Wide(u"data.bin")));
    }

    testsupport::TempFolder folder;
    os::AsyncFile file;
};

TEST_F(AsyncRead, ReadsAtTheOffsetGivenAndStopsAtTheEndOfTheFile) {
    // A read that crosses the end is short: 1000 - 990 leaves 10 bytes. One at or past the end
    // succeeds with 0.
    const struct {
        int64_t offset;
        size_t count;
        int64_t expected;
    } cases[] = {{0, 10, 10}, {500, 100, 100}, {990, 100, 10}, {1000, 10, 0}, {5000, 10, 0}};
    for (const auto& c : cases) {
        std::vector<uint8_t> buffer(c.count, 0xEE);
        ASSERT_TRUE(file.StartRead(c.offset, buffer.data(), buffer.size()));
        EXPECT_EQ(file.WaitForRead(), c.expected) << c.offset;
        for (int64_t i = 0; i < c.expected; ++i) {
            EXPECT_EQ(buffer[i], static_cast<uint8_t>(c.offset + i)) << c.offset << " + " << i;
        }
        EXPECT_TRUE(file.IsReadComplete());
    }
}

TEST_F(AsyncRead, TakesOneReadAtATime) {
    std::array<uint8_t, 100> first{};
    std::array<uint8_t, 100> second{};
    ASSERT_TRUE(file.StartRead(0, first.data(), first.size()));
    // The first read holds its place until WaitForRead collects it, even if its bytes have already
    // arrived.
    EXPECT_FALSE(file.StartRead(100, second.data(), second.size()));
    EXPECT_EQ(file.WaitForRead(), 100);
    // With nothing left to collect the wait returns -1, distinct from the 0 of a read at the end.
    EXPECT_EQ(file.WaitForRead(), -1);
    EXPECT_TRUE(file.StartRead(100, second.data(), second.size()));
    EXPECT_EQ(file.WaitForRead(), 100);
    EXPECT_EQ(second[0], 100);
}

TEST_F(AsyncRead, ClosingWaitsForTheReadInFlight) {
    std::array<uint8_t, 1000> buffer{};
    ASSERT_TRUE(file.StartRead(0, buffer.data(), buffer.size()));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // The last byte, 999 % 256 = 231, must be there once Close returns.
    EXPECT_EQ(buffer[999], static_cast<uint8_t>(999 % 256));
    EXPECT_FALSE(file.StartRead(0, buffer.data(), buffer.size()));
}

TEST(AsyncReadOpen, FailsForAMissingFileAndForAFolder) {
    testsupport::TempFolder folder;
    folder.Write("sub/file.bin", "x");
    os::AsyncFile file;
    EXPECT_FALSE(file.Open(folder.Wide(u"missing.bin")));
    EXPECT_FALSE(file.Open(folder.Wide(u"sub")));
    // Names match regardless of case, and backslashes separate folders.
    EXPECT_TRUE(file.Open(folder.Wide(u"SUB\\FILE.BIN")));
}

}  // namespace
