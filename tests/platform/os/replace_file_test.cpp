#include "platform/os/replace_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

// Writes at most one byte a call and fails once the budget of bytes is spent, or fails the sync
// or the rename when asked.
class FailingSteps : public os::ReplaceSteps {
public:
    explicit FailingSteps(size_t byteBudget, bool failSync = false, bool failRename = false)
        : m_budget(byteBudget), m_failSync(failSync), m_failRename(failRename) {}

    long Write(int fd, const uint8_t* data, size_t size) override {
        if (m_budget == 0) return -1;
        --m_budget;
        return ReplaceSteps::Write(fd, data, size > 0 ? 1 : 0);
    }
    bool Sync(int fd) override { return !m_failSync && ReplaceSteps::Sync(fd); }
    bool Rename(const char* from, const char* to) override { return !m_failRename && ReplaceSteps::Rename(from, to); }

private:
    size_t m_budget;
    bool m_failSync;
    bool m_failRename;
};

// Runs something of its own at the first write, while the replacement holds its temporary file.
class StepsThatPauseAtTheWrite : public os::ReplaceSteps {
public:
    explicit StepsThatPauseAtTheWrite(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}
    long Write(int fd, const uint8_t* data, size_t size) override {
        if (m_meanwhile) std::exchange(m_meanwhile, {})();
        return ReplaceSteps::Write(fd, data, size);
    }

private:
    std::function<void()> m_meanwhile;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

size_t FilesIn(const std::filesystem::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(ReplaceFile, AWriteThatFailsAtAnyByteLeavesTheOldFileWholeAndNoTemporaryFile) {
    testsupport::TempFolder folder;
    folder.Write("game.hst", "old content");
    const std::vector<uint8_t> content = Bytes("the new and longer content");
    for (size_t budget = 0; budget < content.size(); ++budget) {
        FailingSteps steps(budget);
        EXPECT_FALSE(os::ReplaceFile(folder.Wide(u"\\game.hst"), content, steps)) << budget;
        EXPECT_EQ(folder.Read("game.hst"), "old content") << budget;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << budget;
    }
}

TEST(ReplaceFile, AFailedSyncOrRenameLeavesTheOldFileWhole) {
    testsupport::TempFolder folder;
    folder.Write("game.sav", "old");
    for (const auto& [failSync, failRename] : {std::pair{true, false}, std::pair{false, true}}) {
        FailingSteps steps(1000, failSync, failRename);
        EXPECT_FALSE(os::ReplaceFile(folder.Wide(u"\\game.sav"), Bytes("new"), steps));
        EXPECT_EQ(folder.Read("game.sav"), "old");
        EXPECT_EQ(FilesIn(folder.Path()), 1u);
    }
}

TEST(ReplaceFile, ShortWritesStillLandEveryByte) {
    testsupport::TempFolder folder;
    folder.Write("game.sav", "a much longer old content that the new one must not keep a tail of");
    const std::vector<uint8_t> content = Bytes("new");
    FailingSteps steps(1000);
    ASSERT_TRUE(os::ReplaceFile(folder.Wide(u"\\game.sav"), content, steps));
    EXPECT_EQ(folder.Read("game.sav"), "new");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(ReplaceFile, CreatesAMissingFileAndRefusesAFolderThatDoesNotExist) {
    testsupport::TempFolder folder;
    const std::vector<uint8_t> empty;
    EXPECT_TRUE(os::ReplaceFile(folder.Wide(u"\\fresh.hst"), empty));
    EXPECT_TRUE(folder.Exists("fresh.hst"));
    EXPECT_EQ(folder.Read("fresh.hst"), "");
    EXPECT_FALSE(os::ReplaceFile(folder.Wide(u"\\missing\\fresh.hst"), Bytes("x")));
}

// The message that tells a failed save names the step's reason.
TEST(ReplaceFile, AFailureCarriesTheReasonOfTheStepThatFailed) {
    testsupport::TempFolder folder;
    const os::Replacement missing = os::ReplaceFile(folder.Wide(u"\\missing\\fresh.hst"), Bytes("x"));
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(missing.Reason(), "No such file or directory");
    folder.Write("game.hst/in the way", "");
    EXPECT_EQ(os::ReplaceFile(folder.Wide(u"\\game.hst"), Bytes("x")).error, EISDIR);
    // A write that fails without saying why is an input/output error, never success.
    FailingSteps silent(0);
    errno = 0;
    EXPECT_EQ(os::ReplaceFile(folder.Wide(u"\\game.sav"), Bytes("x"), silent).error, EIO);
    EXPECT_TRUE(os::ReplaceFile(folder.Wide(u"\\game.sav"), Bytes("x")));
    EXPECT_EQ(os::ReplaceFile(folder.Wide(u"\\game.sav"), Bytes("x")).Reason(), "");
}

// A process killed in the middle of its write leaves its temporary file; a clean-up removes it
// and leaves the file it was to replace as it was.
TEST(ReplaceFile, WhatAKilledWriterLeftIsRemovedByTheNextCleanUp) {
    testsupport::TempFolder folder;
    folder.Write("game.hst", "old");
    class DieAtTheWrite : public os::ReplaceSteps {
        long Write(int, const uint8_t*, size_t) override { _exit(0); }
    };
    const testsupport::ChildResult killed = testsupport::RunForked(
        [&] {
            DieAtTheWrite steps;
            os::ReplaceFile(folder.Wide(u"\\game.hst"), Bytes("new"), steps);
        },
        30);
    ASSERT_TRUE(killed.finished);
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
    EXPECT_EQ(os::RemoveUnfinishedReplacementsOf((folder.Path() / "game.hst").string()), 1u);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
    EXPECT_EQ(folder.Read("game.hst"), "old");
}

// A second process cleans up while the first is between its temporary file and the rename:
// the clean-up leaves the file, and the first one's save lands whole.
TEST(ReplaceFile, ACleanUpInAnotherProcessDuringAWriteLeavesItWhole) {
    testsupport::TempFolder folder;
    folder.Write("game.hst", "old");
    const std::string target = (folder.Path() / "game.hst").string();
    testsupport::ChildResult other;
    StepsThatPauseAtTheWrite steps([&] {
        other = testsupport::RunForked([&] { std::printf("%zu", os::RemoveUnfinishedReplacementsOf(target)); }, 30);
    });
    ASSERT_TRUE(os::ReplaceFile(folder.Wide(u"\\game.hst"), Bytes("the new table"), steps));
    ASSERT_TRUE(other.finished && other.exited) << other.err;
    EXPECT_EQ(other.out, "0");
    EXPECT_EQ(folder.Read("game.hst"), "the new table");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// A clean-up waits for nobody: with the folder's lock held elsewhere it removes nothing, and
// once the lock is free it removes what was left.
TEST(ReplaceFile, ACleanUpWhileTheFolderIsLockedRemovesNothing) {
    testsupport::TempFolder folder;
    const std::string left = os::UnfinishedReplacementPrefix("game.sav") + "a8Zq0c";
    folder.Write(left, "partial");
    const std::string target = (folder.Path() / "game.sav").string();
    {
        const os::FolderLock held(folder.Path().string(), os::FolderLock::Wait::Never);
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(os::RemoveUnfinishedReplacementsOf(target), 0u);
        EXPECT_TRUE(folder.Exists(left));
    }
    EXPECT_EQ(os::RemoveUnfinishedReplacementsOf(target), 1u);
    EXPECT_FALSE(folder.Exists(left));
}

}  // namespace
