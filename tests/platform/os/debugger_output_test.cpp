/*
 * Checks where debugger text goes: to a sink whenever one is set, and to standard error only while
 * output is enabled. Both settings are global, so the fixture restores them after each test.
 */
#include <gtest/gtest.h>

#include "platform/os/debugger_output.h"

namespace {

class DebuggerOutputTest : public ::testing::Test {
protected:
    void SetUp() override { wasEnabled = os::DebuggerOutputEnabled(); }
    void TearDown() override {
        // A test's sink may refer to its local variables, which are gone by now, so it must not
        // stay installed.
        os::SetDebuggerOutputSink({});
        os::EnableDebuggerOutput(wasEnabled);
    }
    bool wasEnabled = false;
};

TEST_F(DebuggerOutputTest, ASinkReceivesNarrowAndWideTextWhetherEnabledOrNot) {
    std::string captured;
    os::SetDebuggerOutputSink([&](std::string_view text) { captured += text; });
    os::EnableDebuggerOutput(false);
    testing::internal::CaptureStderr();
    // The "%s" must come through as it is: the text is not a format string.
    os::DebuggerOutput("narrow 100%s\n");
    os::DebuggerOutputW(u"wide \u00e9\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(captured, "narrow 100%s\nwide \xc3\xa9\n");
}

TEST_F(DebuggerOutputTest, StandardErrorGetsTextOnlyWhileEnabled) {
    os::EnableDebuggerOutput(false);
    testing::internal::CaptureStderr();
    os::DebuggerOutput("hidden\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    os::EnableDebuggerOutput(true);
    EXPECT_TRUE(os::DebuggerOutputEnabled());
    testing::internal::CaptureStderr();
    os::DebuggerOutput("shown\n");
    os::DebuggerOutputW(u"\u4e2d\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n\xe4\xb8\xad\n");
}

}  // namespace
