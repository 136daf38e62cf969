/*
 * Checks the search for an asset through the project, data and program folders, in that order:
 * which folder answers, which misses are logged and which names count as missing. The fixture
 * places all three under one temporary folder, so a test sets its scene by writing to "project/",
 * "data/" or "program/". The log grows through a test, so later expectations repeat the earlier
 * lines.
 */
#include <optional>
#include <string>

#include "basics/asset_folders.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"

namespace {

class AssetFoldersTest : public zovk::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        SetAssetFolders(folder.Wide(u"project").c_str(), folder.Wide(u"data").c_str(), folder.Wide(u"program").c_str());
    }

    // The log line expected for a miss in one folder. It carries the name as it was asked for,
    // joined with backslashes whatever the platform.
    std::string Missing(const char16_t* place, const char16_t* name) const {
        return "File not found (" + os::Utf16ToUtf8(folder.Wide(place)) + "\\models\\" + os::Utf16ToUtf8(name) + ").\n";
    }
};

TEST_F(AssetFoldersTest, TheProjectFolderComesFirstAndNothingIsReported) {
    folder.Write("project/models/a.x", "p");
    folder.Write("data/models/a.x", "d");
    const std::optional<AssetFile> found = FindAssetFile(u"models", u"a.x");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, AssetFolder::Project);
    EXPECT_EQ(found->path, folder.Wide(u"project\\models\\a.x"));
    EXPECT_EQ(SystemLog(), "");
}

TEST_F(AssetFoldersTest, EachEarlierMissIsReportedButNotTheProgramFolders) {
    // Stored as Models/B.X but asked for as models, b.x: the search has to ignore case even where
    // the file system does not.
    folder.Write("program/Models/B.X", "x");
    const std::optional<AssetFile> found = FindAssetFile(u"models", u"b.x");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, AssetFolder::Program);
    EXPECT_EQ(SystemLog(), Missing(u"project", u"b.x") + Missing(u"data", u"b.x"));

    // Found nowhere, yet just the project and data misses are added; the program folder stays
    // unreported here too.
    EXPECT_FALSE(FindAssetFile(u"models", u"c.x"));
    EXPECT_EQ(SystemLog(), Missing(u"project", u"b.x") + Missing(u"data", u"b.x") + Missing(u"project", u"c.x") +
                               Missing(u"data", u"c.x"));
}

TEST_F(AssetFoldersTest, TheDataFolderAnswersWhenTheProjectLacksTheFile) {
    folder.Write("data/models/d.x", "d");
    const std::optional<AssetFile> found = FindAssetFile(u"models", u"d.x");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, AssetFolder::Data);
    EXPECT_EQ(SystemLog(), Missing(u"project", u"d.x"));
}

// A name from a data file that climbs out of the folders is a missing file, however the folder
// beside holds it; its control characters reach the logs escaped.
TEST_F(AssetFoldersTest, ANameThatClimbsOutOfTheFoldersIsMissingAndLoggedEscaped) {
    // Lies beside the three folders, exactly where "..\..\secret.x" leads from project\models. The
    // file exists, so only the rule against climbing out can make it missing.
    folder.Write("secret.x", "s");
    folder.Write("project/models/inner.x", "i");
    // Dots that stay inside are fine: models\..\models\.\inner.x comes back to models\inner.x.
    const std::optional<AssetFile> inside = FindAssetFile(u"models", u"..\\models\\.\\inner.x");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->folder, AssetFolder::Project);
    for (const char16_t* name : {u"..\\..\\secret.x", u"../../secret.x", u"..\\..\\data\\..\\secret.x"}) {
        EXPECT_FALSE(FindAssetFile(u"models", name)) << os::Utf16ToUtf8(name);
    }
    g_pErrorLog = new CErrorLog;
    g_pErrorLog->Open();
    EXPECT_FALSE(FindAssetFile(u"models", u"\x1B[2Jgone\n.x"));
    // The escape byte and the line break must appear as the visible text \x1B and \x0A, so that a
    // name can neither control a terminal nor break a log line. The first of the doubled
    // backslashes before x1B is the path separator.
    EXPECT_NE(SystemLog().find("File not found (" + os::Utf16ToUtf8(folder.Wide(u"project")) +
                               "\\models\\\\x1B[2Jgone\\x0A.x).\n"),
              std::string::npos)
        << SystemLog();
    // The error log is checked for the raw byte as well, since finding the escaped text alone
    // would not rule it out.
    EXPECT_EQ(ErrorLog().find('\x1B'), std::string::npos) << ErrorLog();
    EXPECT_NE(ErrorLog().find("gone\\x0A.x)."), std::string::npos) << ErrorLog();
}

}  // namespace
