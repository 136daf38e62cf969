/*
 * Forks a copy of the process, runs the work there and collects its bytes through a pipe. The
 * parent reads until the copy closes its end or the deadline passes, then reaps the copy. The
 * bytes count as an answer only when the copy also exited with status 0.
 */
#include "platform/os/isolated_call.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace os {

namespace {

using Clock = std::chrono::steady_clock;

// A pipe may accept fewer bytes than offered, so the rest is offered again from where the last
// write ended.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// False when the deadline passed before the copy closed its end of the pipe.
bool ReadAllBefore(int fd, Clock::time_point deadline, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        // Rounded up, so that a remaining 0.4 ms still waits 1 ms instead of counting as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) return false;
        // A failed poll or read ends the reading as the end of the pipe does; the exit status then
        // decides.
        if (polled < 0) return true;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool EndedWell(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A copy ended by a signal has not exited, and status 1 marks an incomplete write, so cut-off
    // bytes are refused.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

IsolatedAnswer RunIsolated(const std::function<std::string()>& work, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    int pipeEnds[2];
    // Close-on-exec, so that a program another thread starts meanwhile does not hold the pipe open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {};
    }
    if (child == 0) {
        close(pipeEnds[0]);
        // _exit: the copy runs none of this process's exit handlers.
        _exit(WriteAll(pipeEnds[1], work()) ? 0 : 1);
    }
    // While the parent held this end open, its reads would never see the end of the pipe.
    close(pipeEnds[1]);
    IsolatedAnswer answer;
    const bool inTime = ReadAllBefore(pipeEnds[0], deadline, answer.bytes);
    // Closed before the wait, so that a copy still writing gets an error instead of blocking on a
    // full pipe.
    close(pipeEnds[0]);
    if (!inTime) {
        kill(child, SIGKILL);
        // Called only to reap the killed copy; its result does not matter.
        EndedWell(child);
        return {IsolatedEnd::OutOfTime, {}};
    }
    if (!EndedWell(child)) return {};
    answer.end = IsolatedEnd::Answered;
    return answer;
}

}  // namespace os
