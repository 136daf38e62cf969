#include "main/crash_signals.h"

#include <unistd.h>

#include <csignal>

#include "main/frame_guard.h"
#include "platform/os/mapping_faults.h"

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Ample for the crash lines; short enough that a hung crash still ends soon.
constexpr unsigned kLogSeconds = 2;

volatile sig_atomic_t g_crashSignal = 0;

// SA_RESETHAND has already put the crash signal back to its default action, and SA_NODEFER
// leaves it unblocked, so raising it ends the process with that signal.
void OnLogTimeout(int) { std::raise(g_crashSignal); }

// Logging can wait forever on a lock the fault left held (the log's, the allocator's, a
// stream's); the alarm ends the process instead.
void ArmLogTimeout() {
    struct sigaction action {};
    action.sa_handler = OnLogTimeout;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmSignal;
    sigemptyset(&alarmSignal);
    sigaddset(&alarmSignal, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmSignal, nullptr);
    alarm(kLogSeconds);
}

// Writing the log is not safe in a signal handler; it is the best that can be done before the
// process ends, and SA_RESETHAND makes a fault inside it end the process at once.
void OnCrashSignal(int signal) {
    g_crashSignal = signal;
    ArmLogTimeout();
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
    // A bus fault in a mapped data file that another program cut reads as zeros; the recovery
    // stands in front and passes every other bus fault on to the handler above.
    os::InstallMappingFaultHandler();
}
