/*
 * Checks the system log through its two outputs: the file in the log folder and the text sent to
 * the debugger, which the fixture gathers in debugger. The early tests cover the banner,
 * formatting, length limits and error lines, and the middle ones how the folder's path is matched
 * and limited. The last two cover a folder that refuses the log: the lines go to the state folder
 * if it can take them, otherwise they are lost, and standard error is told once in either case.
 */
#include <filesystem>
#include <regex>

#include "tests/basics/log_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/refused_folder.h"

namespace {

using zovk::test::kStampPattern;

class SystemLogTest : public zovk::test::LogFixture {};

TEST_F(SystemLogTest, StartRewritesTheLogWithItsBannerAndEndAppendsTheClosingLine) {
    // Leftover text from an earlier run; regex_match must match the whole file, so any of it
    // surviving the start would fail the test.
    folder.Write("SystemLog.txt", "old run\n");
    ASSERT_TRUE(StartSystemLog());
    LogSystemMessage("Loading %d files\n", 3);
    EndSystemLog();
    const std::string expected = std::string("\n") + std::string(53, '-') + "\nLog started: " + kStampPattern +
                                 "\nLoading 3 files\nLog completed: " + kStampPattern + "\n";
    EXPECT_TRUE(std::regex_match(SystemLog(), std::regex(expected))) << SystemLog();
    // The banner and the closing line go to the file alone; the debugger sees only the message.
    EXPECT_EQ(debugger, "Loading 3 files\n");
}

TEST_F(SystemLogTest, WithoutAFolderOnlyTheDebuggerOutputHappens) {
    SetLogFolder(u"");
    EXPECT_FALSE(StartSystemLog());
    LogSystemMessage("narrow\n");
    LogSystemMessageW(u"wide\n");
    EndSystemLog();
    EXPECT_EQ(debugger, "narrow\nwide\n");
    // The other tests log into this folder without setting it, so its being empty shows that
    // nothing fell back to it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SystemLogTest, MessagesAreFormattedOnceSoPercentSignsInArgumentsStayLiteral) {
    // Were the finished text used as a format again, the %s and %d inside the argument would read
    // arguments that were not passed.
    LogSystemMessage("Texture %s (%d)\n", "Stone%s%d.dds", 7);
    LogSystemMessageW(u"Model %s\n", u"Tree%s \u00e9");
    const std::string expected = "Texture Stone%s%d.dds (7)\nModel Tree%s \xc3\xa9\n";
    EXPECT_EQ(SystemLog(), expected);
    EXPECT_EQ(debugger, expected);
}

TEST_F(SystemLogTest, UserEventsStampTheTimeBeforeTheMessage) {
    LogUserEvent("Pressed %s\n", "Start%s");
    LogUserEventW(u"Chose %s\n", u"Level 2");
    // In the raw string \n reaches the regex as its own escape for a newline. Unlike the banner,
    // the time stamp goes to the debugger too.
    const std::regex expected(R"(User Event: \d\d:\d\d:\d\d Pressed Start%s\nUser Event: \d\d:\d\d:\d\d Chose Level 2\n)");
    EXPECT_TRUE(std::regex_match(SystemLog(), expected)) << SystemLog();
    EXPECT_EQ(debugger, SystemLog());
}

TEST_F(SystemLogTest, LongMessagesAreCutAtTheirLimits) {
    static const std::string narrow(600, 'n');
    static const std::u16string wide(600, u'w');
    // Any time of day in this form has the same width, so the sample measures the 21 characters to
    // skip before the message. The 511-byte limit applies to the message without its stamp.
    const size_t stamp = std::string("User Event: 09:05:30 ").size();
    const struct {
        // Lambdas without captures convert to plain function pointers; they can still use narrow
        // and wide because those are static.
        void (*log)();
        size_t skip;
        // The two error cases expect neither the code's name nor a newline, since the cut takes
        // the end of the line: with "Error: " that leaves 7 + 120 = 127 and 7 + 252 = 259 bytes.
        std::string expected;
    } cases[] = {
        {[] { LogSystemMessage("%s", narrow.c_str()); }, 0, std::string(511, 'n')},
        {[] { LogSystemMessageW(u"%s", wide.c_str()); }, 0, std::string(511, 'w')},
        {[] { LogUserEvent("%s", narrow.c_str()); }, stamp, std::string(511, 'n')},
        {[] { LogUserEventW(u"%s", wide.c_str()); }, stamp, std::string(511, 'w')},
        {[] { LogHResult(os::E_FAIL, narrow.c_str()); }, 0, "Error: " + std::string(120, 'n')},
        {[] { ReportHResult(os::E_FAIL, u"%s", wide.c_str()); }, 0, "Error: " + std::string(252, 'w')},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Messages are appended, so without the removal each case would also read the lines of
        // those before it.
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        cases[i].log();
        const std::string log = SystemLog();
        // Stops here on a short log, because substr throws when its start lies past the end.
        ASSERT_GE(log.size(), cases[i].skip) << "case " << i;
        EXPECT_EQ(log.substr(cases[i].skip), cases[i].expected) << "case " << i;
    }
}

TEST_F(SystemLogTest, CutsNeverSplitAnEncodedCharacter) {
    // 255 two-byte characters and one more: the 511-byte limit falls inside the last one.
    std::string text;
    for (int i = 0; i < 256; ++i) text += "\xc3\xa9";
    LogSystemMessage("%s", text.c_str());
    // 255 x 2 = 510 bytes: the lone lead byte that would still fit is dropped, which keeps the
    // file valid UTF-8.
    EXPECT_EQ(SystemLog(), text.substr(0, 510));
}

TEST_F(SystemLogTest, LogHResultWritesOneLineForFailuresOnly) {
    EXPECT_TRUE(LogHResult(os::E_FAIL, "CreateDevice failed."));
    EXPECT_EQ(SystemLog(), "Error: CreateDevice failed.  E_FAIL\n");
    EXPECT_FALSE(LogHResult(os::S_OK, "fine"));
    // S_FALSE is nonzero yet a success code, so a test for anything but S_OK would wrongly log it.
    EXPECT_FALSE(LogHResult(os::S_FALSE, "also fine"));
    // LogHResult takes plain text rather than a format, so the %s is written as it stands;
    // ReportHResult is the one that formats.
    EXPECT_TRUE(LogHResult(os::D3DERR_DEVICELOST, "Present 100%s"));
    EXPECT_EQ(SystemLog(), "Error: CreateDevice failed.  E_FAIL\nError: Present 100%s  D3DERR_DEVICELOST\n");
    EXPECT_EQ(debugger, SystemLog());
}

TEST_F(SystemLogTest, ReportHResultFormatsTheMessageAndNamesTheCode) {
    EXPECT_TRUE(ReportHResult(os::D3DERR_INVALIDCALL, u"Create %s failed (%d)", u"Tex%s.dds", 2));
    EXPECT_EQ(SystemLog(), "Error: Create Tex%s.dds failed (2)  D3DERR_INVALIDCALL\n");
    EXPECT_FALSE(ReportHResult(os::S_OK, u"fine"));
    // Without a message even a failing code returns false and writes nothing, so the result does
    // not simply mirror the code.
    EXPECT_FALSE(ReportHResult(os::E_FAIL, nullptr));
    EXPECT_EQ(SystemLog(), "Error: Create Tex%s.dds failed (2)  D3DERR_INVALIDCALL\n");
    EXPECT_EQ(debugger, SystemLog());
}

TEST_F(SystemLogTest, TheFolderIsAWindowsPathMatchedIgnoringCase) {
    // The empty file is there only to create the folders, whose names differ in case from the path
    // set next.
    folder.Write("Projects/Quill%s/keep", "");
    SetLogFolder(folder.Wide(u"PROJECTS\\quill%s"));
    ASSERT_TRUE(StartSystemLog());
    LogSystemMessage("here\n");
    EXPECT_TRUE(folder.Read("Projects/Quill%s/SystemLog.txt").ends_with("here\n"));
    // The folder is returned as it was set, not in the spelling found on disk.
    EXPECT_EQ(GetLogFolder(), folder.Wide(u"PROJECTS\\quill%s"));
}

TEST_F(SystemLogTest, APathOverTheLimitIsNotOpenedRatherThanCut) {
    // The folder's length makes "<folder>\SystemLog.txt" exactly 259 characters, then 260.
    const size_t base = folder.Wide().size() + 1;
    // The sizes are unsigned: with a longer temporary path the subtraction below would wrap to a
    // huge length instead of going negative.
    ASSERT_LT(base + 14, 259u);
    const std::string fits(259 - 14 - base, 'f');
    const std::string over = fits + "o";
    // Both folders exist, so only the length of the path can stop the second log from opening.
    std::filesystem::create_directory(folder.Path() / fits);
    std::filesystem::create_directory(folder.Path() / over);

    SetLogFolder(folder.Wide(os::Utf8ToUtf16(fits)));
    EXPECT_EQ(LogFilePath(u"SystemLog.txt").size(), 259u);
    LogSystemMessage("fits\n");
    EXPECT_EQ(folder.Read(fits + "/SystemLog.txt"), "fits\n");

    SetLogFolder(folder.Wide(os::Utf8ToUtf16(over)));
    EXPECT_EQ(LogFilePath(u"SystemLog.txt"), u"");
    EXPECT_FALSE(StartSystemLog());
    LogSystemMessage("over\n");
    // A path cut to fit would have left a file with a shortened name here.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / over));
    EXPECT_EQ(debugger, "fits\nover\n");
}

}  // namespace

namespace {

// A log that cannot be written (here a folder stands in its place, as a read-only or full
// folder would refuse it), where the state folder cannot take it either, is told on standard
// error once, and the game goes on.
TEST_F(SystemLogTest, ALogThatCannotBeWrittenIsToldOnStandardErrorOnce) {
    folder.Write("not a folder", "");
    // A state folder cannot be made beneath a plain file, so the fallback fails as well.
    const testsupport::ScopedEnvironment refusingState("XDG_STATE_HOME", (folder.Path() / "not a folder").c_str());
    // Writing a file below this name makes SystemLog.txt a folder, which cannot be opened as a
    // log.
    folder.Write("SystemLog.txt/in the way", "");
    folder.Write("ErrorLog.txt/in the way", "");
    CErrorLog errors;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartSystemLog());
    LogSystemMessage("first\n");
    LogSystemMessage("second\n");
    errors.Open();
    errors.LogError(u"Texture Load Failed (%s).", u"a.png");
    errors.Close();
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string systemLog = os::Utf16ToUtf8(folder.Wide()) + "\\SystemLog.txt";
    const std::string errorLog = os::Utf16ToUtf8(folder.Wide()) + "\\ErrorLog.txt";
    // One notice for each log, although each is written to several times; they come in the order
    // in which the logs first failed.
    EXPECT_EQ(told, "Cannot write the log " + systemLog + ": its lines are lost while it cannot be written.\n" +
                        "Cannot write the log " + errorLog + ": its lines are lost while it cannot be written.\n");
    // Losing the file does not silence the debugger, which gets the system messages but not the
    // error log's.
    EXPECT_EQ(debugger, "first\nsecond\n");

    // The same log spelt another way is the same file.
    SetLogFolder(folder.Wide() + u"\\.\\");
    testing::internal::CaptureStderr();
    LogSystemMessage("again\n");
    // What has been told is remembered by the file the path leads to, not by the path's spelling.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Another folder's is told afresh.
    testsupport::TempFolder other;
    other.Write("SystemLog.txt/in the way", "");
    SetLogFolder(other.Wide());
    testing::internal::CaptureStderr();
    LogSystemMessage("third\n");
    LogSystemMessage("fourth\n");
    // One notice for two messages: the new folder's log has its own first failure, and the second
    // message adds nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot write the log " + os::Utf16ToUtf8(other.Wide()) +
                  "\\SystemLog.txt: its lines are lost while it cannot be written.\n");
}

}  // namespace

namespace {

// A game folder that cannot take the logs (a folder in a log's place, a read-only folder, a full
// one) sends them whole to the state folder, and standard error says once where they went.
TEST_F(SystemLogTest, LogsTheFolderRefusesGoWholeToTheStateFolderAndStandardErrorSaysWhere) {
    enum class Refused { InTheWay, ReadOnly, Full };
    const bool mountsAllowed = testsupport::OwnMountsAllowed();
    for (const Refused refused : {Refused::InTheWay, Refused::ReadOnly, Refused::Full}) {
        // Read-only and full folders are imitated with mounts, which not every system lets a
        // process make; the folder in the way needs none.
        if (refused != Refused::InTheWay && !mountsAllowed) continue;
        testsupport::TempFolder game;
        testsupport::TempFolder home;
        const testsupport::ScopedEnvironment stateIn("XDG_STATE_HOME", home.Path().c_str());
        // The state folder's log must be started anew as well, so these lines have to be gone at
        // the end.
        home.Write("zovk/SystemLog.txt", "an earlier run's lines\n");
        if (refused == Refused::InTheWay) game.Write("SystemLog.txt/in the way", "");
        // A child process keeps the mounts, the log's remembered state and standard error apart
        // for each case, so every round begins as a fresh run would.
        const testsupport::ChildResult run = testsupport::RunForked(
            [&] {
                if (refused == Refused::ReadOnly) testsupport::RefuseWritesIn(game.Path(), testsupport::Refusal::ReadOnly);
                if (refused == Refused::Full) testsupport::RefuseWritesIn(game.Path(), testsupport::Refusal::Full);
                SetLogFolder(game.Wide());
                StartSystemLog();
                LogSystemMessage("first\n");
                CErrorLog errors;
                errors.Open();
                errors.LogError(u"Texture Load Failed (%s).", u"a.png");
                // Setting the same folder again must not send later lines elsewhere or repeat the
                // notice: "second" has to follow "first" in the same file.
                SetLogFolder(game.Wide());  // the project's folder set again at its load
                LogSystemMessage("second\n");
                errors.Close();
                EndSystemLog();
            },
            30);
        const int kase = static_cast<int>(refused);
        ASSERT_TRUE(run.finished && run.exited && run.exitCode == 0) << kase << run.err;
        const std::string expected = std::string("\n") + std::string(53, '-') + "\nLog started: " + kStampPattern +
                                     "\nfirst\nsecond\nLog completed: " + kStampPattern + "\n";
        EXPECT_TRUE(std::regex_match(home.Read("zovk/SystemLog.txt"), std::regex(expected)))
            << kase << home.Read("zovk/SystemLog.txt");
        // The error log, which the folder in the way does not refuse, stays there.
        const std::string errorLog = refused == Refused::InTheWay ? game.Read("ErrorLog.txt") : home.Read("zovk/ErrorLog.txt");
        EXPECT_TRUE(std::regex_match(errorLog,
                                     std::regex(std::string("Game started: ") + kStampPattern +
                                                "\nTexture Load Failed \\(a\\.png\\)\\.\nGame finished: " +
                                                kStampPattern + "\n1 Error was reported\\.\n")))
            << kase << errorLog;
        // The whole of standard error is this one notice, even where both logs moved and the
        // folder was set twice.
        EXPECT_EQ(run.err, "The logs cannot be written in " + game.Path().string() + ": they are written in " +
                               (home.Path() / "zovk").string() + " instead.\n")
            << kase;
    }
    // Skipping comes last, so the case already tried still counts: a failed expectation there
    // marks the test failed, not skipped.
    if (!mountsAllowed) GTEST_SKIP() << "no mounts of a process's own here: only the folder in the way was tried";
}

}  // namespace
