/*
 * Drives os::File and the whole-file helpers built around it against real files in a fresh
 * temporary folder per test. Bytes go in through one side, the folder helper or the code under
 * test, and are checked through the other, so that a fault in both directions at once does not
 * hide itself. Paths are given as UTF-16, often with backslashes and another case than the name on
 * disk, and must still reach the existing file. Failure is told by return values: false, an empty
 * optional, zero bytes or -1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/os/file.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::TempFolder;

TEST(File, WritesReadsSeeksAndReportsShortReadsAtTheEnd) {
    TempFolder folder;
    const std::u16string path = folder.Wide(u"data.bin");
    {
        // The inner scope ends the writer's life before the same path is opened for reading, so
        // the reader sees a finished file.
        os::File out(path, os::File::Mode::Write);
        ASSERT_TRUE(out.IsOpen());
        EXPECT_TRUE(out.Write("0123456789", 10));
        EXPECT_EQ(out.Tell(), 10);
        EXPECT_EQ(out.Size(), 10);
    }
    os::File in(path, os::File::Mode::Read);
    ASSERT_TRUE(in.IsOpen());
    EXPECT_EQ(in.Size(), 10);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Three back from the end of 10 bytes is offset 7, so the next read asks for 8 bytes and gets
    // the 3 that are left, "789".
    EXPECT_TRUE(in.Seek(-3, os::File::Origin::End));
    EXPECT_EQ(in.Tell(), 7);
    EXPECT_EQ(in.Read(buffer, 8), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // A read at the end gives 0 bytes, as a failed read would; HasError is what tells the two
    // apart.
    EXPECT_EQ(in.Read(buffer, 8), 0u);
    EXPECT_FALSE(in.HasError());
    // Offset 2 from the start and 1 more from there is offset 3, where the byte is '3'.
    EXPECT_TRUE(in.Seek(2, os::File::Origin::Begin));
    EXPECT_TRUE(in.Seek(1, os::File::Origin::Current));
    EXPECT_EQ(in.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '3');
    // A file opened for reading refuses a write instead of changing the file.
    EXPECT_FALSE(in.Write("x", 1));
}

TEST(File, AppendAddsAtTheEndAndWriteStartsAfresh) {
    TempFolder folder;
    const std::u16string path = folder.Wide(u"log.txt");
    // The folder starts out empty, so the first append also has to create the file.
    EXPECT_TRUE(os::AppendText(path, "one\n"));
    EXPECT_TRUE(os::AppendText(path, "two\n"));
    EXPECT_EQ(folder.Read("log.txt"), "one\ntwo\n");
    EXPECT_TRUE(os::WriteText(path, "fresh"));
    EXPECT_EQ(folder.Read("log.txt"), "fresh");
    // Writing nothing must still cut the old content away; skipping the call for an empty text
    // would leave "fresh" behind.
    EXPECT_TRUE(os::WriteText(path, ""));
    EXPECT_EQ(folder.Read("log.txt"), "");
}

TEST(File, PathsResolveIgnoringCaseForReadingAndWriting) {
    TempFolder folder;
    folder.Write("Data/Info.TXT", "abc");
    EXPECT_TRUE(os::FileReadable(folder.Wide(u"DATA\\info.txt")));
    const auto content = os::ReadWholeFile(folder.Wide(u"data\\INFO.txt"));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(std::string(content->begin(), content->end()), "abc");
    // The append has to land in the existing file. Were the path taken literally, a second file
    // would appear and Info.TXT would still read "abc".
    EXPECT_TRUE(os::AppendText(folder.Wide(u"DATA\\info.txt"), "def"));
    EXPECT_EQ(folder.Read("Data/Info.TXT"), "abcdef");
    // A new file lands in the existing folder of another case.
    EXPECT_TRUE(os::WriteText(folder.Wide(u"data\\New.txt"), "new"));
    EXPECT_EQ(folder.Read("Data/New.txt"), "new");
}

TEST(File, MissingFilesFoldersAndUnwritablePathsFail) {
    TempFolder folder;
    folder.Write("Sub/empty.bin", "");
    EXPECT_FALSE(os::FileReadable(folder.Wide(u"missing.bin")));
    EXPECT_FALSE(os::ReadWholeFile(folder.Wide(u"missing.bin")).has_value());
    // On Linux a folder can be opened for reading, so a successful open alone does not prove a
    // readable file.
    EXPECT_FALSE(os::FileReadable(folder.Wide(u"Sub")));
    EXPECT_FALSE(os::ReadWholeFile(folder.Wide(u"sub")).has_value());
    EXPECT_FALSE(os::AppendText(folder.Wide(u"NoSuchFolder\\x.txt"), "x"));
    EXPECT_FALSE(os::WriteText(folder.Wide(u"NoSuchFolder\\x.txt"), "x"));
    // An empty file is a success with no bytes, which callers can tell from a missing file by the
    // optional.
    const auto empty = os::ReadWholeFile(folder.Wide(u"sub\\EMPTY.bin"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // A File that was never opened answers without failing hard: -1 for position and size, false
    // for a seek, no bytes for a read.
    os::File closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.Tell(), -1);
    EXPECT_EQ(closed.Size(), -1);
    EXPECT_FALSE(closed.Seek(0, os::File::Origin::Begin));
    char byte;
    EXPECT_EQ(closed.Read(&byte, 1), 0u);
}

TEST(File, ReadWholeFileReadsPastOneChunk) {
    TempFolder folder;
    std::string big(100000, '\0');
    // The cast keeps the low byte, and as 7 is odd the pattern passes through 256 different values
    // before it repeats, so bytes out of place show up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    folder.Write("big.bin", big);
    const auto content = os::ReadWholeFile(folder.Wide(u"big.bin"));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(std::string(content->begin(), content->end()), big);
}

// The bytes read without clearing a buffer first, or mapped, are the same bytes; the buffer keeps
// what it holds as it grows, as a file read on past the size it told needs.
TEST(File, FileBytesHoldWhatTheWholeFileReadHolds) {
    TempFolder folder;
    std::string big(100000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    folder.Write("big.bin", big);
    // One byte over kMappedFromBytes, to take the path for large files.
    std::string large(os::kMappedFromBytes + 1, '\0');
    // 4096 * 13 is a multiple of 256, so without the second term each 4096-byte block would be the
    // same. With it, byte 0 is 0 and byte 4096 is 1, and a block in its neighbour's place is
    // noticed.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 13 + i / 4096);
    folder.Write("large.bin", large);
    folder.Write("empty.bin", "");
    for (const char16_t* name : {u"big.bin", u"large.bin", u"empty.bin"}) {
        const auto whole = os::ReadWholeFile(folder.Wide(name));
        const auto bytes = os::ReadFileBytes(folder.Wide(name));
        ASSERT_TRUE(whole.has_value());
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(std::ranges::equal(*whole, bytes->View()));
    }
    EXPECT_FALSE(os::ReadFileBytes(folder.Wide(u"missing.bin")).has_value());
    EXPECT_FALSE(os::ReadFileBytes(folder.Wide(u"sub")).has_value());
    os::FileBytes growing;
    growing.Grow(3, 0);
    std::copy_n("abc", 3, growing.Data());
    // The second argument is how many bytes to carry over, here the three of "abc". Data() is
    // asked for again afterwards, since growing may move the buffer.
    growing.Grow(40000, 3);
    growing.Data()[39999] = 'z';
    // The size is set before View() is used, as the checks below read up to the last byte, 39999.
    growing.SetSize(40000);
    EXPECT_EQ(growing.View()[0], 'a');
    EXPECT_EQ(growing.View()[2], 'c');
    EXPECT_EQ(growing.View()[39999], 'z');
}

// What tells no size or cannot be mapped is read to its end: a pipe, a file of the system's own.
TEST(File, FileBytesReadPipesAndTheSystemsOwnFiles) {
    TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // More than the 65536 bytes a Linux pipe holds by default, so the writer cannot finish until
    // the reader has taken some out.
    std::string sent(70000, '\0');
    for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 3);
    // Opening a named pipe for writing waits until someone opens it for reading, so the writer
    // needs a thread of its own.
    std::thread writer([&] {
        const int descriptor = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        for (size_t written = 0; descriptor >= 0 && written < sent.size();) {
            // A write to a pipe may take only part of the bytes, so the loop goes on from what was
            // accepted.
            const ssize_t count = ::write(descriptor, sent.data() + written, sent.size() - written);
            if (count <= 0) break;
            written += static_cast<size_t>(count);
        }
        // Closing the last writing end is what gives the reader its end of file.
        if (descriptor >= 0) ::close(descriptor);
    });
    const auto fromPipe = os::ReadFileBytes(folder.Wide(u"pipe"));
    // Joined before the assertions: a failed ASSERT returns from the test, and destroying a thread
    // not yet joined ends the process.
    writer.join();
    ASSERT_TRUE(fromPipe.has_value());
    EXPECT_EQ(std::string(fromPipe->View().begin(), fromPipe->View().end()), sent);

    // Files under /proc report a size of zero though they have content, so trusting the size would
    // give an empty result.
    const auto whole = os::ReadWholeFile(u"/proc/self/cmdline");
    const auto bytes = os::ReadFileBytes(u"/proc/self/cmdline");
    ASSERT_TRUE(whole.has_value());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(bytes->View().empty());
    EXPECT_TRUE(std::ranges::equal(*whole, bytes->View()));
}

TEST(File, MovingHandsTheOpenFileOverAndClosingTwiceIsHarmless) {
    TempFolder folder;
    folder.Write("a.txt", "A");
    os::File first(folder.Wide(u"a.txt"), os::File::Mode::Read);
    os::File second(std::move(first));
    // The moved-from object must no longer count as open, or two objects would close the same
    // file.
    EXPECT_FALSE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    os::File third;
    third = std::move(second);
    char c = 0;
    EXPECT_EQ(third.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'A');
    third.Close();
    third.Close();
    EXPECT_FALSE(third.IsOpen());
    // A closed File can be opened again, and Open finds the name ignoring case like the
    // constructor does.
    EXPECT_TRUE(third.Open(folder.Wide(u"A.TXT"), os::File::Mode::Read));
}

}  // namespace
