/*
 * Drives LogContext and LogException and compares the exact text in SystemLog.txt and in the
 * captured debugger output. Contexts go into a ring of five slots, and LogException writes them
 * from the newest slot back, with "Exception: " in front in the file but not in the debugger.
 * Reporting a step sets a flag for its id, which silences that step until ResetErrorContext or
 * StartSystemLog clears it. A test that expects a new trail therefore needs a fresh step id or a
 * reset first.
 */
#include "platform/os/text.h"
#include "tests/basics/log_fixture.h"

ZOVK_TRACE_SOURCE("p.cpp");

namespace {

class ErrorContextTest : public zovk::test::LogFixture {
protected:
    // Records contexts 1..count, each with its own step id, as "Context: file.cpp Line:<n> F step <n>".
    static void Record(int count) {
        for (int n = 1; n <= count; ++n) LogContext("file.cpp", n, "F", n, "step %d", n);
    }
    static std::string Line(int n) { return os::FormatNarrow("Context: file.cpp Line:%d F step %d\n", n, n); }
};

// The walk stops at slot 0 and does not wrap. With 7 recorded, slot 1 holds 7 and slot 0 holds 6,
// so 3, 4 and 5 in slots 2 to 4 are left out.
TEST_F(ErrorContextTest, TheTrailRunsFromTheNewestSlotBackToTheFirstWithoutWrapping) {
    const struct {
        int recorded;
        std::vector<int> trail;
    } cases[] = {
        {1, {1}},
        {3, {3, 2, 1}},
        {5, {5, 4, 3, 2, 1}},
        // Slots 0..4 then 0 again: the newest is slot 0 and nothing older follows.
        {6, {6}},
        {7, {7, 6}},
        {10, {10, 9, 8, 7, 6}},
    };
    // The cases share step ids, one file and one string, so all three are cleared each time; a
    // flag left set could silence a later case.
    for (const auto& c : cases) {
        ResetErrorContext();
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        debugger.clear();
        Record(c.recorded);
        LogException();
        std::string lines;
        for (int n : c.trail) lines += Line(n);
        EXPECT_EQ(SystemLog(), "Exception: " + lines) << c.recorded << " recorded";
        EXPECT_EQ(debugger, lines) << c.recorded << " recorded";
    }
}

// Only the newest step's flag decides. Step 5 is new, so its trail is written and repeats step 4
// below it; step 4 recorded again as the newest writes nothing.
TEST_F(ErrorContextTest, EachStepIdWritesItsTrailOnce) {
    LogContext("a.cpp", 10, "A::Run", 4, "Begin");
    LogException();
    LogException();
    LogContext("a.cpp", 20, "A::Run", 5, "Step");
    LogException();
    LogContext("a.cpp", 10, "A::Run", 4, "Begin");
    LogException();
    EXPECT_EQ(SystemLog(),
              "Exception: Context: a.cpp Line:10 A::Run Begin\n"
              "Exception: Context: a.cpp Line:20 A::Run Step\nContext: a.cpp Line:10 A::Run Begin\n");
}

// Flags cover ids 0 to 1023. An id outside that range cannot be remembered, so two calls give two
// lines, while 1023 gives one.
TEST_F(ErrorContextTest, IdsOutsideTheFlagsAreReportedEveryTime) {
    for (int id : {1024, 5000, -1}) {
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        ResetErrorContext();
        LogContext("b.cpp", 1, "B", id, "Auto");
        LogException();
        LogException();
        EXPECT_EQ(SystemLog(), "Exception: Context: b.cpp Line:1 B Auto\nException: Context: b.cpp Line:1 B Auto\n")
            << "id " << id;
    }
    std::filesystem::remove(folder.Path() / "SystemLog.txt");
    ResetErrorContext();
    LogContext("b.cpp", 2, "B", 1023, "Auto");
    LogException();
    LogException();
    EXPECT_EQ(SystemLog(), "Exception: Context: b.cpp Line:2 B Auto\n");
}

TEST_F(ErrorContextTest, StartingTheSystemLogClearsTheFlagsButKeepsTheRing) {
    LogContext("c.cpp", 3, "C", 9, "Begin");
    LogException();
    ASSERT_TRUE(StartSystemLog());
    LogException();
    EXPECT_TRUE(SystemLog().ends_with("Exception: Context: c.cpp Line:3 C Begin\n")) << SystemLog();
    LogException();
    // Equal first and last positions mean a single "Exception:" in the file: the restart dropped
    // the earlier one, and the flag set again silenced the last call.
    EXPECT_EQ(SystemLog().find("Exception:"), SystemLog().rfind("Exception:"));
}

TEST_F(ErrorContextTest, LabelsAreFormattedOnceAndTheStepIdIsReturned) {
    // Only the label is a format: the %s in the file and function names and the %d inside the
    // argument must come out as written.
    EXPECT_EQ(LogContext("d%s.cpp", 12, "D::%s", 77, "Step %d of %s", 2, "100%d"), 77);
    LogException();
    EXPECT_EQ(debugger, "Context: d%s.cpp Line:12 D::%s Step 2 of 100%d\n");
}

TEST_F(ErrorContextTest, ATracedStepKeepsALabelWithoutArgumentsAsWrittenAndFormatsOneWithThem) {
    // __LINE__ has to share a source line with the trace it describes, because the trace records
    // its own line number.
    const int plainLine = __LINE__; ZOVK_TRACE("P", "Load 100% of %s");
    const int formattedLine = __LINE__; ZOVK_TRACE("P", "Load %d%% of %s", 50, "x");
    LogException();
    EXPECT_EQ(debugger, os::FormatNarrow("Context: p.cpp Line:%d P Load 50%% of x\n", formattedLine) +
                            os::FormatNarrow("Context: p.cpp Line:%d P Load 100%% of %%s\n", plainLine));
}

TEST_F(ErrorContextTest, ASlotReusedByAPlainLabelShowsThatLabelAndNotTheFormattedOneBefore) {
    Record(5);
    for (int n = 1; n <= 5; ++n) LogContext("g.cpp", n, "G", 10 + n, "Plain");
    LogException();
    std::string lines;
    for (int n = 5; n >= 1; --n) lines += os::FormatNarrow("Context: g.cpp Line:%d G Plain\n", n);
    EXPECT_EQ(debugger, lines);
    // This eleventh context lands in slot 0, so its trail is one line. Id 30 is unused so far, and
    // the debugger text still holds the earlier trail, hence ends_with.
    LogContext("g.cpp", 9, "G", 30, "step %d", 9);
    LogException();
    EXPECT_TRUE(debugger.ends_with("Context: g.cpp Line:9 G step 9\n")) << debugger;
}

TEST_F(ErrorContextTest, ALongContextIsCutButStillEndsItsLine) {
    const std::string label(2000, 'x');
    LogContext("e.cpp", 1, "E", 1, "first");
    LogContext("e.cpp", 2, "E", 2, "%s", label.c_str());
    LogException();
    const std::string longLine = debugger.substr(0, debugger.find('\n') + 1);
    // The 1023 characters include the line feed, so the cut label cannot run into the next
    // context.
    EXPECT_EQ(longLine.size(), 1023u);
    EXPECT_TRUE(longLine.starts_with("Context: e.cpp Line:2 E xxx"));
    EXPECT_EQ(debugger.substr(longLine.size()), "Context: e.cpp Line:1 E first\n");
}

}  // namespace
