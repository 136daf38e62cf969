/*
 * Checks how a UTF-16 path in the Windows manner becomes a native UTF-8 path. Backslashes turn
 * into slashes, and the components are looked up one after another ignoring case, taking the
 * spelling found on disk. From the first component that is not found, the rest keeps the spelling
 * asked for, so that a new file can be created there. What was learned of a folder must not
 * outlive a change in it, which two tests provoke between two lookups. The tests need a file
 * system that tells upper from lower case.
 */
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/os/native_path.h"
#include "platform/os/text.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::TempFolder;

// Lays out a small tree with mixed-case names. Resolve gives the path found for a query, and
// Native the path a test expects, both below the same temporary folder.
class NativePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Data/Textures/Stone.DDS", "stone");
        folder.Write("Data/Sounds/Hit.wav", "hit");
        folder.Write("Levels/Level1.qlv", "level");
    }
    std::string Native(const std::string& relative) const { return (folder.Path() / relative).string(); }
    std::string Resolve(std::u16string_view relative) const { return os::NativePath(folder.Wide(relative)); }

    TempFolder folder;
};

TEST_F(NativePathTest, ExactNamesOnlyTurnBackslashesIntoSlashes) {
    EXPECT_EQ(Resolve(u"Data\\Textures\\Stone.DDS"), Native("Data/Textures/Stone.DDS"));
    EXPECT_EQ(Resolve(u"Data/Sounds\\Hit.wav"), Native("Data/Sounds/Hit.wav"));
    EXPECT_EQ(os::NativePath(u""), "");
}

TEST_F(NativePathTest, FindsEveryComponentIgnoringCase) {
    // Only names are corrected: "." and ".." pass through without being folded away, a doubled
    // separator stays doubled, and a trailing one is kept.
    const struct {
        std::u16string_view query;
        const char* real;
    } cases[] = {
        {u"DATA\\TEXTURES\\STONE.DDS", "Data/Textures/Stone.DDS"},
        {u"data\\textures\\stone.dds", "Data/Textures/Stone.DDS"},
        {u"Data\\sounds\\hit.WAV", "Data/Sounds/Hit.wav"},
        {u"levels\\LEVEL1.QLV", "Levels/Level1.qlv"},
        {u"data\\..\\LEVELS\\.\\level1.qlv", "Data/../Levels/./Level1.qlv"},
        {u"data\\\\textures\\stone.dds", "Data//Textures/Stone.DDS"},
        {u"data\\textures\\", "Data/Textures/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Resolve(c.query), Native(c.real)) << os::Utf16ToUtf8(c.query);
    }
}

TEST_F(NativePathTest, MissingPartsKeepTheirSpellingUnderTheResolvedFolders) {
    EXPECT_EQ(Resolve(u"DATA\\textures\\New.dds"), Native("Data/Textures/New.dds"));
    // "Missing" is not found, so nothing below it can be looked up either and the remaining parts
    // are taken as written.
    EXPECT_EQ(Resolve(u"data\\Missing\\Deeper\\x.txt"), Native("Data/Missing/Deeper/x.txt"));
    // A file cannot be a folder: the rest of the path stays unresolved.
    EXPECT_EQ(Resolve(u"levels\\level1.qlv\\inner"), Native("Levels/Level1.qlv/inner"));
}

TEST_F(NativePathTest, AFileThatAppearsAfterTheFolderWasIndexedIsFound) {
    // This lookup sees the folder before the file exists; an answer remembered from it would hide
    // the file written next.
    EXPECT_EQ(Resolve(u"data\\sounds\\later.wav"), Native("Data/Sounds/later.wav"));
    folder.Write("Data/Sounds/Later.WAV", "later");
    EXPECT_EQ(Resolve(u"data\\sounds\\later.wav"), Native("Data/Sounds/Later.WAV"));
}

TEST_F(NativePathTest, AnEntryRenamedAfterIndexingIsFoundUnderItsNewName) {
    EXPECT_EQ(Resolve(u"data\\sounds\\hit.wav"), Native("Data/Sounds/Hit.wav"));
    // Only the case changes, so an old listing would still seem to match but would give a path
    // that no longer exists.
    std::filesystem::rename(folder.Path() / "Data/Sounds/Hit.wav", folder.Path() / "Data/Sounds/HIT.Wav");
    EXPECT_EQ(Resolve(u"data\\sounds\\hit.wav"), Native("Data/Sounds/HIT.Wav"));
}

// In byte order 'S' (0x53) comes before 's' (0x73), so "Same.txt" wins although it is written
// second. A fixed rule keeps the answer free of the order in which the folder lists its entries.
TEST_F(NativePathTest, NamesEqualButForCasePickTheSmallestRealName) {
    folder.Write("Twins/same.txt", "b");
    folder.Write("Twins/Same.txt", "a");
    EXPECT_EQ(Resolve(u"twins\\SAME.TXT"), Native("Twins/Same.txt"));
}

// The names on disk are UTF-8 and the queries UTF-16, so folding case for ASCII alone would not
// find them.
TEST_F(NativePathTest, NonAsciiLettersMatchIgnoringCase) {
    folder.Write("\xc3\x84rger/\xc3\x89lan.txt", "latin");                        // Ärger/Élan.txt
    folder.Write("\xd0\x9f\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0/f.txt", "cyrillic");  // Папка/f.txt
    EXPECT_EQ(Resolve(u"\u00e4RGER\\\u00e9LAN.txt"), Native("\xc3\x84rger/\xc3\x89lan.txt"));
    EXPECT_EQ(Resolve(u"\u043f\u0410\u041f\u041a\u0410\\F.TXT"), Native("\xd0\x9f\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0/f.txt"));
}

TEST_F(NativePathTest, RelativePathsResolveFromTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string resolved = os::NativePath(u"data\\TEXTURES\\stone.dds");
    const std::string dotted = os::NativePath(u".\\LEVELS\\level1.qlv");
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(previous);
    // A relative query gives a relative result; the current folder is not put in front, and a
    // leading "./" stays.
    EXPECT_EQ(resolved, "Data/Textures/Stone.DDS");
    EXPECT_EQ(dotted, "./Levels/Level1.qlv");
}

}  // namespace
