#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "app/entry/crash_signals.h"
#include "app/error_context.h"
#include "flow/flow_globals.h"
#include "tests/app/log_fixture.h"

namespace {

class CrashSignals : public zovk::test::LogFixture {
protected:
    void TearDown() override {
        EditorModeFlag = true;
        g_EditorPages.current = 0;
        LogFixture::TearDown();
    }
};

// The child of each death test shares this process's log folder, so the parent reads what it wrote.
TEST_F(CrashSignals, AFaultLogsTheCrashStateAndTheTrailThenEndsTheProcessWithTheSignal) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        EXPECT_EXIT(
            {
                InstallCrashSignalHandlers();
                EditorModeFlag = false;
                g_EditorPages.current = 2;
                LogContext("renderer", 42, "OnFrameRender", 7, "Shadow map");
                std::raise(signal);
            },
            testing::KilledBySignal(signal), "")
            << "signal " << signal;
        EXPECT_EQ(SystemLog(), "A:0, B:2\nException: Context: renderer Line:42 OnFrameRender Shadow map\n")
            << "signal " << signal;
    }
}

}  // namespace
