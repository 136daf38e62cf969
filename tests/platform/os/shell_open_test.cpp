#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/shell_open.h"
#include "platform/os/text.h"
#include "tests/support/temp_folder.h"

namespace {

// Stands in for the desktop's opener: a script that records its argument count and
// arguments, then signals through a FIFO that it has run.
class ShellOpen : public ::testing::Test {
protected:
    ShellOpen() {
        if (const char* value = getenv("ZOVK_SHELL_OPEN")) m_savedOpener = value;
        m_folder.Write("opener.sh",
                       "#!/bin/sh\n"
                       "here=$(dirname \"$0\")\n"
                       "printf '%s\\n' \"$#\" \"$@\" > \"$here/arguments.txt\"\n"
                       "printf done > \"$here/ran.fifo\"\n");
        std::filesystem::permissions(Script(), std::filesystem::perms::owner_all);
        mkfifo((m_folder.Path() / "ran.fifo").c_str(), 0600);
        // Held open for both ends, so the script's write never blocks or fails.
        m_fifo = open((m_folder.Path() / "ran.fifo").c_str(), O_RDWR | O_CLOEXEC);
        setenv("ZOVK_SHELL_OPEN", Script().c_str(), 1);
    }
    ~ShellOpen() override {
        if (m_fifo >= 0) close(m_fifo);
        if (m_savedOpener) setenv("ZOVK_SHELL_OPEN", m_savedOpener->c_str(), 1);
        else unsetenv("ZOVK_SHELL_OPEN");
    }

    std::string Script() const { return (m_folder.Path() / "opener.sh").string(); }

    // The recorded arguments once the opener has run; empty when it has not within a long
    // safety margin (a broken opener must fail the test, not hang it).
    std::string RecordedArguments() const {
        pollfd ready{m_fifo, POLLIN, 0};
        if (poll(&ready, 1, 60'000) != 1) return {};
        char signal[4];
        if (read(m_fifo, signal, sizeof signal) != sizeof signal) return {};
        return m_folder.Read("arguments.txt");
    }

    testsupport::TempFolder m_folder;
    std::optional<std::string> m_savedOpener;
    int m_fifo = -1;
};

TEST_F(ShellOpen, PassesTheDocumentAsOneArgumentWithoutAShell) {
    const std::string name = "Release Notes $(touch injected); `touch injected` 'q\".txt";
    m_folder.Write(name, "notes");
    ASSERT_GE(m_fifo, 0);
    ASSERT_TRUE(os::ShellOpen(m_folder.Wide(os::Utf8ToUtf16(name))));
    EXPECT_EQ(RecordedArguments(), "1\n" + (m_folder.Path() / name).string() + "\n");
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(m_folder.Exists("injected"));
}

TEST_F(ShellOpen, FindsTheDocumentByAWindowsPathIgnoringCase) {
    m_folder.Write("Release Notes.txt", "notes");
    ASSERT_TRUE(os::ShellOpen(m_folder.Wide(u"release notes.TXT")));
    EXPECT_EQ(RecordedArguments(), "1\n" + (m_folder.Path() / "Release Notes.txt").string() + "\n");
}

TEST_F(ShellOpen, FailsForAMissingDocumentOrOpener) {
    EXPECT_FALSE(os::ShellOpen(m_folder.Wide(u"Release Notes.txt")));
    EXPECT_FALSE(os::ShellOpen(u""));
    m_folder.Write("Release Notes.txt", "notes");
    setenv("ZOVK_SHELL_OPEN", (m_folder.Path() / "no-such-opener").c_str(), 1);
    EXPECT_FALSE(os::ShellOpen(m_folder.Wide(u"Release Notes.txt")));
}

}  // namespace
