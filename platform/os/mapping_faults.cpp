#include "platform/os/mapping_faults.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace os {

namespace {

// A free slot has size 0. A slot is taken by its size, then given its start, and freed the other
// way round, so that the handler, which reads the start first, never pairs a start with the size
// of an entry before it.
struct WatchedRange {
    std::atomic<uintptr_t> begin{0};
    std::atomic<size_t> size{0};
};
static_assert(std::atomic<uintptr_t>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free);

std::array<WatchedRange, kWatchedMappings> g_ranges;
std::atomic<uintptr_t> g_pageSize{0};

// The action the handler passes other faults on to; set before the handler is put in front.
struct sigaction g_previous {};
std::mutex g_installing;

// The part of the watched range from the faulted page on becomes zero pages; false when the
// address is in no watched range.
bool ZeroRestOfRange(uintptr_t address) {
    const uintptr_t page = g_pageSize.load(std::memory_order_relaxed);
    for (WatchedRange& range : g_ranges) {
        const uintptr_t begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin) continue;
        const size_t size = range.size.load(std::memory_order_acquire);
        if (address - begin >= size || range.begin.load(std::memory_order_acquire) != begin) continue;
        const uintptr_t from = address & ~(page - 1);
        const uintptr_t end = (begin + size + page - 1) & ~(page - 1);
        return ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
                      -1, 0) != MAP_FAILED;
    }
    return false;
}

void RestoreDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

// As the kernel would have delivered the signal to the previous action: its reset, its mask,
// its kind of handler. A default or ignored action gets the signal back: a sent one is sent
// again, a fault recurs when the faulting read runs again.
void PassOn(int signal, siginfo_t* info, void* context) {
    const struct sigaction previous = g_previous;
    const bool withInfo = (previous.sa_flags & SA_SIGINFO) != 0;
    const bool sent = info->si_code <= 0;
    if (!withInfo && (previous.sa_handler == SIG_DFL || previous.sa_handler == SIG_IGN)) {
        if (previous.sa_handler == SIG_IGN && sent) return;
        RestoreDefault(signal);
        if (sent) std::raise(signal);
        return;
    }
    if ((previous.sa_flags & SA_RESETHAND) != 0) RestoreDefault(signal);
    sigset_t mask = previous.sa_mask;
    if ((previous.sa_flags & SA_NODEFER) == 0) sigaddset(&mask, signal);
    ::pthread_sigmask(SIG_BLOCK, &mask, nullptr);
    if (withInfo) {
        previous.sa_sigaction(signal, info, context);
    } else {
        previous.sa_handler(signal);
    }
}

void OnBusFault(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const bool recovered = info->si_code > 0 && ZeroRestOfRange(reinterpret_cast<uintptr_t>(info->si_addr));
    errno = savedErrno;
    if (!recovered) PassOn(signal, info, context);
}

bool IsOurs(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == OnBusFault;
}

}  // namespace

void InstallMappingFaultHandler() {
    const std::lock_guard lock(g_installing);
    g_pageSize.store(static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE)), std::memory_order_relaxed);
    struct sigaction current {};
    ::sigaction(SIGBUS, nullptr, &current);
    if (IsOurs(current)) return;
    g_previous = current;
    struct sigaction action {};
    action.sa_sigaction = OnBusFault;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

bool WatchMappedRange(const void* begin, size_t size) {
    static std::once_flag installed;
    std::call_once(installed, InstallMappingFaultHandler);
    if (size == 0) return false;
    for (WatchedRange& range : g_ranges) {
        size_t free = 0;
        if (!range.size.compare_exchange_strong(free, size, std::memory_order_acq_rel)) continue;
        range.begin.store(reinterpret_cast<uintptr_t>(begin), std::memory_order_release);
        return true;
    }
    return false;
}

void ForgetMappedRange(const void* begin) {
    const auto address = reinterpret_cast<uintptr_t>(begin);
    for (WatchedRange& range : g_ranges) {
        if (range.begin.load(std::memory_order_acquire) != address) continue;
        range.begin.store(0, std::memory_order_release);
        range.size.store(0, std::memory_order_release);
        return;
    }
}

}  // namespace os
