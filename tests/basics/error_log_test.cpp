/*
 * Checks CErrorLog through the text of ErrorLog.txt. Open starts the file afresh with a time stamp
 * and sets the count to zero, LogError adds a line and counts it, and Close writes a second stamp
 * and a summary worded for none, one or several errors. The count is kept apart from the file, so
 * it grows even when nothing can be written.
 */
#include <regex>

#include "tests/basics/log_fixture.h"

namespace {

using zovk::test::kStampPattern;

class ErrorLogTest : public zovk::test::LogFixture {};

TEST_F(ErrorLogTest, OpenRestartsTheLogAndCloseSummarisesTheCount) {
    const struct {
        int errors;
        const char* summary;
    } cases[] = {
        {0, "No Errors were reported.\n"},
        {1, "1 Error was reported.\n"},
        {2, "2 Errors were reported.\n"},
        {3, "3 Errors were reported.\n"},
    };
    for (const auto& c : cases) {
        // Old text that Open must discard; regex_match covers the whole file, so any remnant fails
        // the case.
        folder.Write("ErrorLog.txt", "previous game\n");
        CErrorLog log;
        log.Open();
        std::string lines;
        for (int i = 0; i < c.errors; ++i) {
            // The argument holds its own %s, which must reach the file unformatted.
            log.LogError(u"Texture %s failed (%d).", u"Stone%s.dds", i);
            lines += "Texture Stone%s.dds failed (" + std::to_string(i) + ").\n";
        }
        log.Close();
        EXPECT_EQ(log.GetErrorCount(), c.errors);
        const std::string expected = std::string("Game started: ") + kStampPattern + "\n" +
                                     zovk::test::RegexLiteral(lines) + "Game finished: " + kStampPattern + "\n" +
                                     c.summary;
        EXPECT_TRUE(std::regex_match(ErrorLog(), std::regex(expected))) << ErrorLog();
    }
}

TEST_F(ErrorLogTest, ReopeningStartsTheCountAgain) {
    CErrorLog log;
    log.Open();
    log.LogError(u"first game");
    // Opened again without a Close, so both the count and the first game's text must go.
    log.Open();
    EXPECT_EQ(log.GetErrorCount(), 0);
    log.Close();
    EXPECT_TRUE(ErrorLog().ends_with("No Errors were reported.\n")) << ErrorLog();
    EXPECT_EQ(ErrorLog().find("first game"), std::string::npos);
}

TEST_F(ErrorLogTest, TheCountGrowsEvenWhenTheFileCannotBeOpened) {
    // The folder does not exist and must not be created, which the is_empty check confirms.
    SetLogFolder(folder.Wide(u"Missing"));
    CErrorLog log;
    log.Open();
    log.LogError(u"lost");
    log.LogError(u"lost again");
    EXPECT_EQ(log.GetErrorCount(), 2);
    log.Close();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_EQ(debugger, "");
}

TEST_F(ErrorLogTest, ALongErrorIsCutAt509CharactersBeforeItsLineFeed) {
    CErrorLog log;
    const std::u16string message(700, u'e');
    // Logged without Open, yet the line still reaches the file: 509 of the 700 characters plus the
    // line feed.
    log.LogError(u"%s", message.c_str());
    EXPECT_EQ(ErrorLog(), std::string(509, 'e') + "\n");
}

}  // namespace
