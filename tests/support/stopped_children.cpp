/*
 * Forks a watcher that polls /proc for the children of the calling process and sends each one
 * SIGSTOP until that process ends.
 */
#include "tests/support/stopped_children.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace testsupport {

namespace {

// The children of every thread of the process.
std::set<pid_t> ChildrenOf(pid_t process) {
    std::set<pid_t> children;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    // With the error code, a task folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream listed(task.path() / "children");
        for (pid_t child = 0; listed >> child;) children.insert(child);
    }
    return children;
}

[[noreturn]] void StopChildrenWhileAlive(pid_t process) {
    const pid_t self = getpid();
    // When the watched process ends, the watcher gets another parent and the loop stops.
    while (getppid() == process) {
        for (const pid_t child : ChildrenOf(process)) {
            // The watcher is itself a child of the process and would otherwise stop itself.
            if (child != self) kill(child, SIGSTOP);
        }
        usleep(100);
    }
    // _exit skips the exit handlers and stream buffers inherited through fork.
    _exit(0);
}

}  // namespace

bool StopEveryChildOfThisProcess() {
    const pid_t process = getpid();
    const pid_t watcher = fork();
    if (watcher == 0) StopChildrenWhileAlive(process);
    return watcher > 0;
}

}  // namespace testsupport
