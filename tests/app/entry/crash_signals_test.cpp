#include <gtest/gtest.h>
#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/core/error_context.h"
#include "app/entry/crash_signals.h"
#include "flow/flow_globals.h"
#include "platform/os/debugger_output.h"
#include "tests/app/core/log_fixture.h"
#include "tests/support/child_process.h"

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

// Stands in for the log's lock: the first text takes it and faults while holding it, so the
// crash handler's own lines wait on it for ever. A normal mutex deadlocks on a second lock.
void FaultWhileHoldingTheLogLock() {
    static pthread_mutex_t logLock;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_NORMAL);
    pthread_mutex_init(&logLock, &attributes);
    os::SetDebuggerOutputSink([](std::string_view) {
        pthread_mutex_lock(&logLock);
        std::raise(SIGSEGV);
    });
    InstallCrashSignalHandlers();
    LogSystemMessage("frame %d\n", 1);
}

TEST_F(CrashSignals, AFaultInsideALogCallStillEndsTheProcessWithTheSignal) {
    const testsupport::ChildResult result = testsupport::RunForked(FaultWhileHoldingTheLogLock, 10);
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.finished) << "the crash handler hung";
    EXPECT_EQ(result.signal, SIGSEGV);
}

}  // namespace
