/*
 * Formats messages, cuts them to fixed limits and sends them to the debugger output and the system
 * log, and supplies paths and file writing to other logs. Narrow and wide messages meet in
 * AppendToSystemLog, which passes UTF-8 to WriteLogFile. The folder from SetLogFolder is shared
 * state: while it is empty, LogFilePath returns an empty path and system log messages reach only
 * the debugger output.
 */
#include "basics/logging.h"

#include <cstdarg>
#include <cstdio>

#include "basics/error_context.h"
#include "basics/refused_logs.h"
#include "platform/os/clock.h"
#include "platform/os/debugger_output.h"
#include "platform/os/file.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr size_t kMessageLimit = 511;
constexpr size_t kHResultLimit = 127;
constexpr size_t kReportLimit = 259;
constexpr size_t kPathLimit = 259;
constexpr char16_t kSystemLogName[] = u"SystemLog.txt";

std::u16string g_logFolder;

std::string DateAndTime(const char* format) {
    return os::FormatNarrow(format, os::DateString().c_str(), os::TimeString().c_str());
}

// The 0 marks arguments that arrive as a va_list, so the compiler can check only the format
// string.
__attribute__((format(printf, 1, 0))) std::string FormatMessage(const char* format, va_list args) {
    return os::CutUtf8(os::FormatNarrowV(format, args), kMessageLimit);
}

std::u16string FormatMessageW(const char16_t* format, va_list args) {
    return os::CutUtf16(os::FormatWideV(format, args), kMessageLimit);
}

void LogSystemTextW(std::u16string_view text) {
    os::DebuggerOutputW(text);
    AppendToSystemLog(os::Utf16ToUtf8(text));
}

}  // namespace

void SetLogFolder(std::u16string_view folder) {
    g_logFolder = folder;
    ForgetMovedLogs();
}

bool WriteLogFile(const std::u16string& path, std::string_view text, LogWrite how) {
    if (path.empty()) return false;
    // A log already marked as moved skips the direct write, and a direct write that fails falls
    // through as well; in both cases the result is WriteRefusedLog's.
    if (!IsLogMoved(path) && (how == LogWrite::Append ? os::AppendText(path, text) : os::WriteText(path, text))) {
        return true;
    }
    return WriteRefusedLog(path, text, how);
}

const std::u16string& GetLogFolder() { return g_logFolder; }

std::u16string LogFilePath(std::u16string_view fileName) {
    if (g_logFolder.empty()) return {};
    std::u16string path = g_logFolder + u"\\" + std::u16string(fileName);
    // An overlong path becomes empty instead of being cut, since a cut path would name a different
    // file. WriteLogFile then returns false.
    return path.size() <= kPathLimit ? path : std::u16string{};
}

void LogSystemText(std::string_view text) {
    os::DebuggerOutput(text);
    AppendToSystemLog(text);
}

void AppendToSystemLog(std::string_view text) { WriteLogFile(LogFilePath(kSystemLogName), text, LogWrite::Append); }

void LogSystemMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatMessage(format, args);
    va_end(args);
    LogSystemText(text);
}

void LogSystemMessageW(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const std::u16string text = FormatMessageW(format, args);
    va_end(args);
    LogSystemTextW(text);
}

bool StartSystemLog() {
    // Cleared with each new log, so a step id whose trail went into the previous one can be
    // written again.
    ClearReportedFlags();
    return WriteLogFile(LogFilePath(kSystemLogName),
                        DateAndTime("\n-----------------------------------------------------\nLog started: %s at %s\n"),
                        LogWrite::Replace);
}

void EndSystemLog() { AppendToSystemLog(DateAndTime("Log completed: %s at %s\n")); }

void LogUserEvent(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatMessage(format, args);
    va_end(args);
    // The time goes out as a separate message, so it takes nothing from the 511 allowed for the
    // event's own text.
    LogSystemMessage("User Event: %s ", os::TimeString().c_str());
    LogSystemText(text);
}

void LogUserEventW(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    const std::u16string text = FormatMessageW(format, args);
    va_end(args);
    LogSystemMessage("User Event: %s ", os::TimeString().c_str());
    LogSystemTextW(text);
}

bool LogHResult(os::Result code, const char* message) {
    // True means a failure was logged, so a caller can test and report a result in one condition.
    if (!os::Failed(code)) return false;
    LogSystemText(os::CutUtf8(os::FormatNarrow("Error: %s  %s\n", message, os::ResultName(code)), kHResultLimit));
    return true;
}

bool ReportHResult(os::Result code, const char16_t* format, ...) {
    // A null format also returns false, even for a failed code, and logs nothing.
    if (!os::Failed(code) || format == nullptr) return false;
    va_list args;
    va_start(args, format);
    const std::u16string message = FormatMessageW(format, args);
    va_end(args);
    const std::u16string name = os::Utf8ToUtf16(os::ResultName(code));
    // The 259 limit covers the whole line, prefix and result name included, and is applied to the
    // UTF-16 text, so the UTF-8 written may be longer in bytes.
    LogSystemText(os::Utf16ToUtf8(
        os::CutUtf16(os::FormatWide(u"Error: %s  %s\n", message.c_str(), name.c_str()), kReportLimit)));
    return true;
}
