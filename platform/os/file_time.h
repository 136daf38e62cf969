#pragma once
// A file's last-write time as Windows stores it: a FILETIME, the count of 100-nanosecond
// intervals since 1 January 1601 (UTC).
#include <cstdint>
#include <string_view>

namespace os {

// Of the file at the (Windows-style) path; 0 when it cannot be found or its time lies before 1601.
uint64_t LastWriteFileTime(std::u16string_view path);

// The FILETIME of a time in seconds and nanoseconds since 1 January 1970; 0 before 1601.
uint64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds);

}  // namespace os
