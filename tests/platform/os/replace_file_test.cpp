#include "platform/os/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
