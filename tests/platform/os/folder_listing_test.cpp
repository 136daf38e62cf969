/*
 * Checks two questions asked about files on disk: which files of a folder have a given extension,
 * and when a file was last written. Both find their paths ignoring case. Neither reports an error:
 * a missing folder gives an empty list and a missing file the time zero.
 */
#include "platform/os/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/file_time.h"
#include "tests/support/temp_folder.h"

namespace {

using Names = std::vector<std::u16string>;

TEST(FolderListing, FilesOfAnExtensionAreListedWhateverTheCaseOfEitherByNameIgnoringCase) {
    testsupport::TempFolder folder;
    // The near misses are a longer extension, a name without a dot and a file in a subfolder.
    // "f.tga.png" counts by its last extension, so it is a png and not a tga.
    for (const char* name : {"b.png", "A.PNG", "c.Png", "d.pngx", "e.tga", "png", "f.tga.png", "Sub/g.png"}) {
        folder.Write(std::string("Textures/") + name, "x");
    }
    // A folder whose name ends in .png is not a file and must stay out of the list.
    std::filesystem::create_directories(folder.Path() / "Textures" / "folder.png");
    EXPECT_EQ(os::ListFilesWithExtension(folder.Wide(u"textures"), u"PNG"),
              (Names{u"A.PNG", u"b.png", u"c.Png", u"f.tga.png"}));
    EXPECT_EQ(os::ListFilesWithExtension(folder.Wide(u"Textures\\"), u"tga"), (Names{u"e.tga"}));
    EXPECT_TRUE(os::ListFilesWithExtension(folder.Wide(u"missing"), u"png").empty());
}

TEST(FileTime, TheModificationTimeBecomesWindowsIntervalsSince1601AndAMissingFileGivesZero) {
    // 1601 to 1970 is 11644473600 seconds, at 10000000 intervals of 100 ns a second.
    EXPECT_EQ(os::FileTimeFromUnix(0, 0), 116444736000000000u);
    // One second adds 10000000 intervals, and 250 ns adds 2, the remainder being dropped.
    EXPECT_EQ(os::FileTimeFromUnix(1, 250), 116444736010000002u);
    // One second before 1601 has no unsigned value, so it becomes 0 instead of wrapping round to a
    // huge time.
    EXPECT_EQ(os::FileTimeFromUnix(-11644473601, 0), 0u);

    testsupport::TempFolder folder;
    folder.Write("a.png", "x");
    const auto when = std::filesystem::file_time_type::clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(1700000000)) + std::chrono::nanoseconds(1234567));
    std::filesystem::last_write_time(folder.Path() / "a.png", when);
    EXPECT_EQ(os::LastWriteFileTime(folder.Wide(u"A.PNG")), os::FileTimeFromUnix(1700000000, 1234567));
    EXPECT_EQ(os::LastWriteFileTime(folder.Wide(u"b.png")), 0u);
}

}  // namespace
