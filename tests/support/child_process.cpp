/*
 * Starts a child process, captures what it writes and reports how it ended. RunChild prepares an
 * argument list and an environment and then executes a program, while RunForked runs a function in
 * a copy of this process; both hand a callback to ForkAndWait. That function sends the child's
 * output to temporary files, waits with a time limit and reads the files back once the wait is
 * over. Files are used instead of pipes, so a child with much output cannot block on a full pipe
 * while the parent only waits.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// Whole names are compared, so setting PATH drops the inherited PATH entry but keeps PATHEXT. The
// set entries go in last, so a name that is both unset and set ends up present with the set value.
std::vector<std::string> ChildEnvironment(const ChildRun& run) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool dropped = false;
        for (const std::string& unset : run.unset) dropped = dropped || name == unset;
        for (const auto& [setName, value] : run.set) dropped = dropped || name == setName;
        if (!dropped) environment.emplace_back(text);
    }
    for (const auto& [name, value] : run.set) environment.push_back(name + "=" + value);
    return environment;
}

// The pointers lead into the strings of texts, which must outlive the result and stay unchanged
// until execve has run. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(std::FILE* file) {
    std::string text;
    // The child's descriptors share their file offset with the parent's after fork and dup2, so
    // the offset stands where the child stopped writing.
    std::rewind(file);
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
    return text;
}

// Polls rather than blocks, so that the bound holds whatever the child does.
bool WaitBounded(pid_t child, int timeoutSeconds, int* status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(child, status, WNOHANG);
        if (done == child) return true;
        if (done < 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait that follows ends, and it also
    // reaps the child so that no zombie is left.
    kill(child, SIGKILL);
    waitpid(child, status, 0);
    return false;
}

// Exit code and signal exclude each other: a child ended by a signal gets exitCode -1, and one
// that exited gets signal 0.
void TakeStatus(int status, ChildResult& result) {
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Forks with the child's standard output and error in temporary files; inChild runs in the
// child and must not return.
ChildResult ForkAndWait(const std::function<void()>& inChild, int timeoutSeconds) {
    ChildResult result;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        if (out != nullptr) std::fclose(out);
        if (err != nullptr) std::fclose(err);
        return result;
    }
    // Text still buffered here would be copied into the child by fork, and a flush there would
    // write it a second time, into the captured output.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (dup2(fileno(out), STDOUT_FILENO) < 0 || dup2(fileno(err), STDERR_FILENO) < 0) _exit(126);
        inChild();
        // Reached when inChild returns, which for RunChild means that execve failed. Like 125 for
        // prepare and 126 for the redirection or folder, 127 can also be a program's own exit
        // code.
        _exit(127);
    }
    if (child > 0) {
        result.started = true;
        int status = 0;
        result.finished = WaitBounded(child, timeoutSeconds, &status);
        TakeStatus(status, result);
    }
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return result;
}

}  // namespace

ChildResult RunChild(const ChildRun& run) {
    if (run.arguments.empty()) return {};
    // Everything that allocates is built before the fork, which leaves chdir and execve for the
    // child once prepare is done.
    std::vector<std::string> arguments = run.arguments;
    std::vector<std::string> environment = ChildEnvironment(run);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string folder = run.folder.string();
    return ForkAndWait(
        [&] {
            if (run.prepare && !run.prepare()) _exit(125);
            // Only async-signal-safe calls between fork and exec.
            if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
            execve(argv[0], argv.data(), envp.data());
        },
        run.timeoutSeconds);
}

ChildResult RunForked(const std::function<void()>& body, int timeoutSeconds) {
    return ForkAndWait(
        [&] {
            body();
            // _exit does not flush stdio buffers, so without this line text that body printed
            // could be missing from the captured output. It also skips the exit handlers copied
            // from the parent.
            std::fflush(nullptr);
            _exit(0);
        },
        timeoutSeconds);
}

}  // namespace testsupport
