/*
 * Checks running a piece of work in a copy of the process and getting its bytes back through a
 * pipe. The answer tells how the copy ended: it answered, it was stopped, or it ran out of time,
 * and in the last two cases no bytes come back. The tests also check what the call leaves in the
 * caller: unchanged memory, no child still to be waited for, and the ability to make another call.
 */
#include "platform/os/isolated_call.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Long enough that only the test of the limit itself, which passes its own, should ever reach one.
constexpr std::chrono::milliseconds kLimit = 60s;

TEST(IsolatedCall, TheWorksBytesComeBackWholeAndItsMemoryStaysItsOwn) {
    int touched = 0;
    // More than a pipe holds at once, so the answer is read while the copy still writes.
    const os::IsolatedAnswer answer = os::RunIsolated(
        [&] {
            touched = 1;
            return std::string(1 << 20, 'z') + "end";
        },
        kLimit);
    ASSERT_EQ(answer.end, os::IsolatedEnd::Answered);
    EXPECT_EQ(answer.bytes.size(), (1u << 20) + 3);
    EXPECT_EQ(answer.bytes.substr(answer.bytes.size() - 3), "end");
    EXPECT_EQ(touched, 0) << "the work ran in a copy of the process";
    // An empty answer still counts as Answered, so callers must look at the end and not at whether
    // bytes came.
    const os::IsolatedAnswer empty = os::RunIsolated([] { return std::string(); }, kLimit);
    EXPECT_EQ(empty.end, os::IsolatedEnd::Answered);
    EXPECT_EQ(empty.bytes, "");
}

TEST(IsolatedCall, AWorkThatIsKilledGivesNothingAndTheCallerGoesOn) {
    const os::IsolatedAnswer killed = os::RunIsolated(
        []() -> std::string {
            // SIGKILL cannot be caught, so the copy has no chance to report anything; the caller
            // has to learn of it from outside.
            std::raise(SIGKILL);
            return "never";
        },
        kLimit);
    EXPECT_EQ(killed.end, os::IsolatedEnd::Stopped);
    EXPECT_EQ(killed.bytes, "");
    EXPECT_EQ(os::RunIsolated([] { return std::string("after"); }, kLimit).bytes, "after");
}

TEST(IsolatedCall, ACopyPastItsTimeLimitIsKilledAndGivesNothing) {
    const os::IsolatedAnswer late = os::RunIsolated(
        [] {
            std::this_thread::sleep_for(10min);
            return std::string("too late");
        },
        100ms);
    EXPECT_EQ(late.end, os::IsolatedEnd::OutOfTime);
    EXPECT_EQ(late.bytes, "");
    int status = 0;
    // waitpid for any child gives -1 with ECHILD only when there is none left, neither running nor
    // dead and unreaped; a copy still alive would give 0.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "the copy is killed and reaped";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(os::RunIsolated([] { return std::string("after"); }, kLimit).bytes, "after");
}

// Collects the numbers of the descriptors that are pipes, by the "pipe:" their links in
// /proc/self/fd lead to. A link that can no longer be read is skipped.
std::set<int> OpenPipes() {
    std::set<int> pipes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind("pipe:", 0) == 0) pipes.insert(std::stoi(entry.path().filename().string()));
    }
    return pipes;
}

TEST(IsolatedCall, TheCopysPipeIsClosedOnExec) {
    // Taken before the call, since the copy inherits these too and they must not be mistaken for
    // the pipe made for the answer.
    const std::set<int> before = OpenPipes();
    const os::IsolatedAnswer answer = os::RunIsolated(
        [&] {
            std::string flags;
            for (const int fd : OpenPipes()) {
                if (before.count(fd)) continue;
                flags += (fcntl(fd, F_GETFD) & FD_CLOEXEC) ? "closed-on-exec " : "inherited ";
            }
            return flags;
        },
        kLimit);
    // Exactly one entry is expected, so this also shows that the copy holds just one new pipe end.
    EXPECT_EQ(answer.bytes, "closed-on-exec ");
}

}  // namespace
