/*
 * Turns a Unix time, given directly or taken from stat, into a count of 100-nanosecond intervals
 * since 1601, with 0 as the failure value.
 */
#include "platform/os/file_time.h"

#include <sys/stat.h>

#include <string>

#include "platform/os/native_path.h"

namespace os {

namespace {

// From 1601 to 1970.
constexpr int64_t kUnixEpochSeconds = 11644473600;
constexpr int64_t kIntervalsPerSecond = 10000000;
constexpr int64_t kNanosecondsPerInterval = 100;

}  // namespace

uint64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
    const int64_t since1601 = seconds + kUnixEpochSeconds;
    // Past the year 30828 the count no longer fits, as on Windows.
    if (since1601 < 0 || since1601 > INT64_MAX / kIntervalsPerSecond - 1) return 0;
    // Second 0 with 250 nanoseconds gives 11644473600 * 10000000 + 2 = 116444736000000002; the
    // division drops the last 50 nanoseconds.
    return static_cast<uint64_t>(since1601 * kIntervalsPerSecond + nanoseconds / kNanosecondsPerInterval);
}

uint64_t LastWriteFileTime(std::u16string_view path) {
    struct stat info;
    if (::stat(NativePath(path).c_str(), &info) != 0) return 0;
    return FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

}  // namespace os
