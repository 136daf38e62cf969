#include "platform/os/shell_open.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "platform/os/native_path.h"

extern char** environ;

namespace os {

namespace {

std::string Opener() {
    const char* chosen = std::getenv("ZOVK_SHELL_OPEN");
    return chosen != nullptr && chosen[0] != '\0' ? chosen : "xdg-open";
}

// The opener must not take a document's name for one of its options.
std::string AsArgument(std::string path) { return path.starts_with('-') ? "./" + path : path; }

// The child starts with default signal handling and nothing blocked, whatever this
// process has set up for its own threads.
struct CleanSignals {
    CleanSignals() {
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~CleanSignals() { posix_spawnattr_destroy(&attributes); }
    CleanSignals(const CleanSignals&) = delete;
    CleanSignals& operator=(const CleanSignals&) = delete;

    posix_spawnattr_t attributes;
};

void ReapWhenDone(pid_t child) {
    try {
        std::thread([child] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to wait with: the child stays a zombie until this process ends.
    }
}

}  // namespace

bool ShellOpen(std::u16string_view path) {
    const std::string document = NativePath(path);
    struct stat info;
    if (document.empty() || ::stat(document.c_str(), &info) != 0) return false;
    std::string program = Opener();
    std::string argument = AsArgument(document);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    CleanSignals signals;
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, &signals.attributes, arguments, environ) != 0) return false;
    ReapWhenDone(child);
    return true;
}

}  // namespace os
