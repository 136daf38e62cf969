/*
 * Keeps the error log of one session: Open replaces the file and zeroes the count, LogError
 * appends lines, and Close appends the end time and the total. Every write builds the path again
 * and goes through WriteLogFile, so the object holds only the count and no open file.
 */
#include "basics/error_log.h"

#include <cstdarg>
#include <string>

#include "basics/logging.h"
#include "platform/os/clock.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr size_t kLineLimit = 509;
constexpr char16_t kErrorLogName[] = u"ErrorLog.txt";

std::string DateAndTime(const char* format) {
    return os::FormatNarrow(format, os::DateString().c_str(), os::TimeString().c_str());
}

void Append(std::string_view text) { WriteLogFile(LogFilePath(kErrorLogName), text, LogWrite::Append); }

std::string CountLine(int32_t count) {
    if (count == 0) return "No Errors were reported.\n";
    if (count == 1) return "1 Error was reported.\n";
    return os::FormatNarrow("%d Errors were reported.\n", count);
}

}  // namespace

void CErrorLog::Open() {
    m_errorCount = 0;
    WriteLogFile(LogFilePath(kErrorLogName), DateAndTime("Game started: %s at %s\n"), LogWrite::Replace);
}

void CErrorLog::LogError(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The cut comes before the line feed is added, so even a shortened message ends its own line.
    const std::u16string line = os::CutUtf16(os::FormatWideV(format, args), kLineLimit) + u"\n";
    va_end(args);
    Append(os::Utf16ToUtf8(line));
    ++m_errorCount;
}

void CErrorLog::Close() {
    Append(DateAndTime("Game finished: %s at %s\n"));
    Append(CountLine(m_errorCount));
}
