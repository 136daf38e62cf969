/*
 * Resets and reads the process's peak resident memory through Linux's /proc/self files.
 */
#include "bench/peak_memory.h"

#include <fstream>
#include <string>

namespace bench {

bool ResetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The write is buffered, so a refusal shows only after the flush.
    return static_cast<bool>(clear.flush());
}

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0.0;
            status >> kib;
            return kib / 1024.0;
        }
        // Skips the rest of a line whose key did not match.
        status.ignore(4096, '\n');
    }
    return 0.0;
}

}  // namespace bench
