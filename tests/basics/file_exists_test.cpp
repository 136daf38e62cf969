/*
 * Checks FileExists by its result and by what it writes. A file that opens leaves both logs alone;
 * a miss writes one line to each log and raises the error count, unless the quiet flag is set or
 * there is no error log to tell.
 */
#include "basics/file_exists.h"
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"

namespace {

class FileExistsTest : public zovk::test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        folder.Write("Data/Stone.dds", "dds");
        // Set after the base SetUp, which resets the engine globals; the base TearDown deletes it.
        g_pErrorLog = new CErrorLog();
    }
};

TEST_F(FileExistsTest, AFileThatOpensIsFoundQuietlyWhateverTheCaseOfItsPath) {
    // Quiet is off here, so the empty logs come from finding the file despite the backslash and
    // changed case.
    EXPECT_TRUE(FileExists(folder.Wide(u"DATA\\stone.DDS").c_str(), false));
    EXPECT_EQ(SystemLog(), "");
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_EQ(g_pErrorLog->GetErrorCount(), 0);
}

TEST_F(FileExistsTest, AMissingFileWithQuietSetWritesNothing) {
    EXPECT_FALSE(FileExists(folder.Wide(u"Data\\Missing.dds").c_str(), true));
    // A folder does not count as a file.
    EXPECT_FALSE(FileExists(folder.Wide(u"Data").c_str(), true));
    EXPECT_EQ(SystemLog(), "");
    EXPECT_EQ(ErrorLog(), "");
    EXPECT_EQ(debugger, "");
    EXPECT_EQ(g_pErrorLog->GetErrorCount(), 0);
}

TEST_F(FileExistsTest, AMissingFileWritesOneLineToEachLogWithThePathLiteral) {
    const std::u16string path = folder.Wide(u"Data\\Tex%s%d.dds");
    const std::string shown = os::Utf16ToUtf8(path);
    EXPECT_FALSE(FileExists(path.c_str(), false));
    EXPECT_EQ(SystemLog(), "File not found (" + shown + ").\n");
    EXPECT_EQ(debugger, SystemLog());
    EXPECT_EQ(ErrorLog(), "File not found (" + shown + ").\n");
    EXPECT_EQ(g_pErrorLog->GetErrorCount(), 1);
}

TEST_F(FileExistsTest, WithoutTheErrorLogOnlyTheSystemLogHearsOfIt) {
    delete g_pErrorLog;
    // Cleared so that TearDown does not delete it a second time.
    g_pErrorLog = nullptr;
    EXPECT_FALSE(FileExists(nullptr, false));
    EXPECT_EQ(SystemLog(), "File not found ((null)).\n");
    EXPECT_FALSE(folder.Exists("ErrorLog.txt"));
}

}  // namespace
