#include "tests/support/address_space_growth.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/child_process.h"

namespace testsupport {

namespace {

constexpr int kTimeoutSeconds = 120;
// Before the figure on the copy's standard output, after whatever body wrote there.
constexpr std::string_view kMark = "address space growth: ";

// A line of /proc/self/status such as "VmPeak:   123 kB", in bytes; 0 when it is missing.
uint64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

}  // namespace

std::optional<uint64_t> AddressSpaceGrowth(const std::function<void()>& body) {
    // A fork starts its peak afresh at the size it inherits.
    const ChildResult result = RunForked(
        [&] {
            const uint64_t start = StatusBytes("VmSize");
            body();
            const uint64_t peak = StatusBytes("VmPeak");
            if (start != 0 && peak >= start) {
                std::printf("\n%s%llu\n", kMark.data(), static_cast<unsigned long long>(peak - start));
            }
        },
        kTimeoutSeconds);
    const size_t mark = result.out.rfind(kMark);
    if (!result.finished || !result.exited || result.exitCode != 0 || mark == std::string::npos) return std::nullopt;
    return std::stoull(result.out.substr(mark + kMark.size()));
}

}  // namespace testsupport
