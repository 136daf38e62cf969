#pragma once
// Runs a program as a child process, in a folder of its own and with a chosen environment,
// and waits a bounded time for it, so that a program that hangs fails its test instead of
// holding up the whole run.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildRun {
    // arguments[0] is the program's path; it is started as it is, never through a shell.
    std::vector<std::string> arguments;
    std::filesystem::path folder;
    // Removed from this process's environment, then the set ones added (replacing any).
    std::vector<std::string> unset;
    std::vector<std::pair<std::string, std::string>> set;
    int timeoutSeconds = 60;
    // Runs in the child before it changes folder and starts the program; a false return ends
    // the child with 125. Not limited to async-signal-safe calls: for a test of one thread.
    std::function<bool()> prepare;
};

struct ChildResult {
    bool started = false;
    // False when the bound ran out and the child was killed.
    bool finished = false;
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

ChildResult RunChild(const ChildRun& run);

// Runs body in a forked copy of this process, which exits with 0 when body returns, and
// waits for it as RunChild does; out and err hold what the copy wrote to its descriptors.
ChildResult RunForked(const std::function<void()>& body, int timeoutSeconds);

}  // namespace testsupport
