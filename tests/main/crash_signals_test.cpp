#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "basics/error_context.h"
#include "flow/flow_globals.h"
#include "main/crash_signals.h"
#include "platform/os/debugger_output.h"
#include "platform/os/file.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/foreign_bus_fault.h"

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

// Whether the crash handler comes before or after the first mapped data file, a data file that
// another program cuts reads as zeros, and any other bus fault still logs and ends the process.
TEST_F(CrashSignals, ACutDataFileReadsAsZerosAndOtherBusFaultsStillCrash) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::filesystem::path data = folder.Path() / "large.zvt";
    for (const bool handlerFirst : {true, false}) {
        std::filesystem::remove(folder.Path() / "SystemLog.txt");
        std::ofstream(data, std::ios::binary) << std::string(os::kMappedFromBytes, 'x');
        EXPECT_EXIT(
            {
                if (handlerFirst) InstallCrashSignalHandlers();
                const std::optional<os::FileBytes> bytes = os::ReadFileBytes(data.u16string());
                if (!handlerFirst) InstallCrashSignalHandlers();
                if (!bytes || ::truncate(data.c_str(), 0) != 0) _exit(10);
                const std::span<const uint8_t> view = bytes->View();
                if (std::any_of(view.begin(), view.end(), [](uint8_t byte) { return byte != 0; })) _exit(11);
                EditorModeFlag = false;
                g_EditorPages.current = 2;
                LogContext("loader", 7, "LoadMap", 1, "Levels");
                testsupport::FaultOutsideTheMappings(folder.Path() / "other.bin");
            },
            testing::KilledBySignal(SIGBUS), "")
            << (handlerFirst ? "crash handler first" : "mapping first");
        EXPECT_EQ(SystemLog(), "A:0, B:2\nException: Context: loader Line:7 LoadMap Levels\n")
            << (handlerFirst ? "crash handler first" : "mapping first");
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
