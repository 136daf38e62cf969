/*
 * Runs small guarded functions that finish, return early or throw, then matches what reached the
 * logs. ZOVK_TRY records a "Begin" context, ZOVK_STEP a formatted one and the end macro "EndTry";
 * an exception skips the rest of the block, is logged with the trail, and the function returns the
 * end macro's value or, in the continuing form, carries on. Each record site has a fixed step id,
 * so a second failure at the same site writes no second trail within a test.
 */
#include <array>
#include <regex>
#include <stdexcept>

#include "tests/basics/log_fixture.h"

// Stands for a header that counts with __COUNTER__ before this file's own record sites.
[[maybe_unused]] constexpr int kCountedByAHeader = __COUNTER__ + __COUNTER__;

ZOVK_TRACE_SOURCE("guardtest");

namespace {

// These must stay the first record sites below ZOVK_TRACE_SOURCE, since the test expects ids 0 and
// 1; the earlier uses of __COUNTER__ must not shift them.
std::array<int, 2> FirstTwoSites() { return {ZOVK_TRACE("Sites", "first"), ZOVK_TRACE("Sites", "second")}; }

enum class Outcome { Finish, ReturnEarly, StandardException, OtherException };

bool RunGuarded(Outcome outcome) {
    ZOVK_TRY("CGuard::Run");
    if (outcome == Outcome::ReturnEarly) return true;
    ZOVK_STEP("Process %d", 2);
    // The %s shows that the exception's text is logged as it is and not used as a format.
    if (outcome == Outcome::StandardException) throw std::runtime_error("bad index 100%s");
    if (outcome == Outcome::OtherException) throw 7;
    ZOVK_END_TRY(false);
    return true;
}

// A void function has no failure value to check, so this tells whether the code after the block
// ran.
bool g_afterBlock = false;

void RunVoid(bool fail) {
    g_afterBlock = false;
    ZOVK_TRY_STEP("CGuard::RunVoid", "Read Input");
    if (fail) throw std::logic_error("void");
    ZOVK_END_TRY();
    g_afterBlock = true;
}

const char* RunPointer() {
    ZOVK_TRY("CGuard::RunPointer");
    // A double is not a std::exception, so this takes the path without text and the caller gets
    // nullptr, not "done".
    throw 1.5;
    ZOVK_END_TRY(nullptr);
    return "done";
}

int RunAndContinue(bool fail) {
    // Declared outside the block so that it survives the exception: a failure leaves it at 1 and
    // gives 10, a full run gives 20.
    int reached = 0;
    ZOVK_TRY("CGuard::RunAndContinue");
    reached = 1;
    if (fail) throw std::runtime_error("continue");
    reached = 2;
    ZOVK_END_TRY_AND_CONTINUE();
    return reached * 10;
}

int Accessor() {
    ZOVK_TRACE_AUTO("CGuard::Accessor");
    return 5;
}

class GuardTest : public zovk::test::LogFixture {};

// "Context: guardtest Line:<n> <function> <label>\n" for each (function, label), newest first.
std::string Trail(std::initializer_list<std::pair<const char*, const char*>> contexts) {
    std::string pattern;
    for (const auto& [function, label] : contexts) {
        // The line number is matched as any digits, so edits that move the sites do not break the
        // tests. Function and label go in unescaped and must hold no special regex characters.
        pattern += std::string(R"(Context: guardtest Line:\d+ )") + function + " " + label + "\n";
    }
    return pattern;
}

TEST_F(GuardTest, StepIdsCountThisFilesRecordSitesFromZero) {
    EXPECT_EQ(FirstTwoSites(), (std::array<int, 2>{0, 1}));
}

TEST_F(GuardTest, ANormalRunRecordsBeginStepsAndEndTry) {
    EXPECT_TRUE(RunGuarded(Outcome::Finish));
    LogException();
    EXPECT_TRUE(std::regex_match(
        debugger, std::regex(Trail({{"CGuard::Run", "EndTry"}, {"CGuard::Run", "Process 2"}, {"CGuard::Run", "Begin"}}))))
        << debugger;
}

TEST_F(GuardTest, AReturnInsideTheBlockRecordsNothingMore) {
    EXPECT_TRUE(RunGuarded(Outcome::ReturnEarly));
    LogException();
    EXPECT_TRUE(std::regex_match(debugger, std::regex(Trail({{"CGuard::Run", "Begin"}})))) << debugger;
}

TEST_F(GuardTest, AStandardExceptionLogsItsTextAndTheTrailThenReturnsTheFailureValue) {
    EXPECT_FALSE(RunGuarded(Outcome::StandardException));
    // No line feed separates the exception's text from "Exception: ", so the two run together in
    // the expected text.
    const std::string once =
        "Language Exception: bad index 100%sException: " + Trail({{"CGuard::Run", "Process 2"}, {"CGuard::Run", "Begin"}});
    EXPECT_TRUE(std::regex_match(SystemLog(), std::regex(once))) << SystemLog();
    // The same step fails again: its text is logged again, its trail is not.
    EXPECT_FALSE(RunGuarded(Outcome::StandardException));
    EXPECT_TRUE(std::regex_match(SystemLog(), std::regex(once + "Language Exception: bad index 100%s"))) << SystemLog();
}

TEST_F(GuardTest, AnyOtherExceptionLogsOnlyTheTrail) {
    EXPECT_FALSE(RunGuarded(Outcome::OtherException));
    EXPECT_TRUE(std::regex_match(SystemLog(), std::regex("Exception: " + Trail({{"CGuard::Run", "Process 2"},
                                                                                  {"CGuard::Run", "Begin"}}))))
        << SystemLog();
    // Called after the log has been compared, because it logs a trail of its own.
    EXPECT_EQ(RunPointer(), nullptr);
}

TEST_F(GuardTest, VoidFunctionsReturnAtTheFailureAndContinuingGuardsGoOn) {
    RunVoid(false);
    EXPECT_TRUE(g_afterBlock);
    RunVoid(true);
    EXPECT_FALSE(g_afterBlock);
    // The ring still holds the two contexts of the run that passed, so they follow the failing
    // run's "Read Input".
    EXPECT_TRUE(std::regex_match(SystemLog(), std::regex("Language Exception: voidException: " +
                                                         Trail({{"CGuard::RunVoid", "Read Input"},
                                                                {"CGuard::RunVoid", "EndTry"},
                                                                {"CGuard::RunVoid", "Read Input"}}))))
        << SystemLog();

    EXPECT_EQ(RunAndContinue(false), 20);
    EXPECT_EQ(RunAndContinue(true), 10);
    // The search is tied to the end because the file already holds RunVoid's output. This "Begin"
    // is the sixth context since the reset (2 + 1 + 2 came before), so it sits in slot 0 and
    // stands alone.
    EXPECT_TRUE(std::regex_search(SystemLog(), std::regex("Language Exception: continueException: " +
                                                          Trail({{"CGuard::RunAndContinue", "Begin"}}) + "$")))
        << SystemLog();
}

TEST_F(GuardTest, RecordOnlyFunctionsLeaveOneAutoContext) {
    EXPECT_EQ(Accessor(), 5);
    LogException();
    EXPECT_TRUE(std::regex_match(debugger, std::regex(Trail({{"CGuard::Accessor", "Auto"}})))) << debugger;
}

}  // namespace
