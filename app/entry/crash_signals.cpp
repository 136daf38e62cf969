#include "app/entry/crash_signals.h"

#include <csignal>

#include "app/entry/frame_guard.h"

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Writing the log is not safe in a signal handler; it is the best that can be done before the
// process ends, and SA_RESETHAND makes a fault inside it end the process at once.
void OnCrashSignal(int signal) {
    LogCrashStateAndTrail();
    std::raise(signal);
}

}  // namespace

void InstallCrashSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnCrashSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals) sigaction(signal, &action, nullptr);
}
