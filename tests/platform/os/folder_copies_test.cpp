// Making a folder and copying files over, as a project's move into a folder of its own uses them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/copy_file.h"
#include "platform/os/make_folder.h"
#include "platform/os/text.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(MakeFolder, ANewFolderIsMadeAndOneAlreadyThereOrWithoutItsParentIsTold) {
    testsupport::TempFolder folder;
    folder.Write("Data/Projects/taken/old.qdp", "x");
    folder.Write("Data/Projects/file", "x");
    // The order of the cases matters: the first makes "new", which the second then finds already
    // there, written with a trailing backslash.
    const struct {
        const char16_t* path;
        os::MadeFolder made;
    } cases[] = {
        {u"DATA\\projects\\new", os::MadeFolder::Made},
        {u"Data\\Projects\\new\\", os::MadeFolder::AlreadyExists},
        {u"data\\projects\\TAKEN", os::MadeFolder::AlreadyExists},
        {u"Data\\Projects\\file", os::MadeFolder::AlreadyExists},
        {u"Data\\Missing\\new", os::MadeFolder::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(os::Utf16ToUtf8(c.path));
        EXPECT_EQ(os::MakeFolder(folder.Wide(c.path)), c.made);
    }
    // The new folder must stand under the existing "Data/Projects", not in a second tree spelled
    // as the request was.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Data/Projects/new"));
    // Finding a folder already there leaves its content untouched.
    EXPECT_EQ(folder.Read("Data/Projects/taken/old.qdp"), "x");
}

TEST(CopyFileOver, TheWholeFileIsCopiedOverAnOldOneAndAMissingSourceOrFolderFails) {
    testsupport::TempFolder folder;
    folder.Write("data/ZOVK.zvd", "definitions");
    // At 28 characters this is longer than the 11 of "definitions", so a copy that did not cut the
    // old file would leave its tail behind.
    folder.Write("data/projects/old/old.zvd", "an older copy that is longer");
    EXPECT_TRUE(os::CopyFileOver(folder.Wide(u"Data\\zovk.zvd"), folder.Wide(u"data\\projects\\old\\old.zvd")));
    EXPECT_EQ(folder.Read("data/projects/old/old.zvd"), "definitions");
    EXPECT_TRUE(os::CopyFileOver(folder.Wide(u"data\\zovk.zvd"), folder.Wide(u"data\\projects\\old\\new.zvd")));
    EXPECT_EQ(folder.Read("data/projects/old/new.zvd"), "definitions");

    // With no source the copy must fail before it creates the target, so no empty file is left.
    EXPECT_FALSE(os::CopyFileOver(folder.Wide(u"data\\zovk.zvs"), folder.Wide(u"data\\projects\\old\\old.zvs")));
    EXPECT_FALSE(folder.Exists("data/projects/old/old.zvs"));
    // Copying does not make the target's folder; that has to exist already.
    EXPECT_FALSE(os::CopyFileOver(folder.Wide(u"data\\zovk.zvd"), folder.Wide(u"data\\missing\\old.zvd")));
}

}  // namespace
