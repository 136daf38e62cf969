/*
 * Formats messages, cuts them to fixed lengths and sends them to the debugger output and a system
 * log file. Narrow and wide messages take separate routes that meet in AppendToSystemLog, where
 * the text is UTF-8, and WriteLogFile does the writing. Until SetLogFolder has given a folder, the
 * file path is empty and only the debugger gets the text. StartSystemLog replaces the file, so it
 * has to follow SetLogFolder and come before any message that should be kept.
 */
#include "app/core/logging.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include "app/core/error_context.h"
#include "platform/os/clock.h"
#include "platform/os/debugger_output.h"
#include "platform/os/file.h"
#include "platform/os/native_path.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr size_t kMessageLimit = 511;
constexpr size_t kHResultLimit = 127;
constexpr size_t kReportLimit = 259;
constexpr size_t kPathLimit = 259;
constexpr char16_t kSystemLogName[] = u"SystemLog.txt";

std::u16string g_logFolder;
// The logs, by their normal native path, that standard error was told cannot be written.
std::mutex g_unwritableMutex;
std::set<std::string> g_unwritableLogs;

// The format must hold exactly two %s, the date first and the time second.
std::string DateAndTime(const char* format) {
    return os::FormatNarrow(format, os::DateString().c_str(), os::TimeString().c_str());
}

// The 0 in the attribute says the arguments arrive as a va_list, so the compiler checks the format
// string alone.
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

void SetLogFolder(std::u16string_view folder) { g_logFolder = folder; }

bool WriteLogFile(const std::u16string& path, std::string_view text, LogWrite how) {
    // An empty path is how LogFilePath reports no folder or an overlong path, so it fails without
    // a message on standard error.
    if (path.empty()) return false;
    const bool written = how == LogWrite::Append ? os::AppendText(path, text) : os::WriteText(path, text);
    if (written) return true;
    // ".\\SystemLog.txt" and ".\\\\SystemLog.txt" are one file, told once.
    const std::string file = std::filesystem::path(os::NativePath(path)).lexically_normal().string();
    // Taken only after a failed write; it guards the set and keeps two threads' notices apart.
    std::lock_guard lock(g_unwritableMutex);
    // The insert succeeds once per file and nothing here removes entries, so a log that recovers
    // and fails again is not announced twice.
    if (g_unwritableLogs.insert(file).second) {
        std::fprintf(stderr, "Cannot write the log %s: its lines are lost while it cannot be written.\n",
                     os::Utf16ToUtf8(os::PrintableName(path)).c_str());
        std::fflush(stderr);
    }
    return false;
}

const std::u16string& GetLogFolder() { return g_logFolder; }

std::u16string LogFilePath(std::u16string_view fileName) {
    if (g_logFolder.empty()) return {};
    std::u16string path = g_logFolder + u"\\" + std::u16string(fileName);
    // For SystemLog.txt, 13 units plus the separator leave room for a folder of at most 245.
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
    // A new log forgets which error trails were written, so a step reported in the last one can be
    // reported again.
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
    // The prefix has no line feed, so the event's own text continues the same line.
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
    if (!os::Failed(code)) return false;
    LogSystemText(os::CutUtf8(os::FormatNarrow("Error: %s  %s\n", message, os::ResultName(code)), kHResultLimit));
    return true;
}

bool ReportHResult(os::Result code, const char16_t* format, ...) {
    // A null format also gives false, so false does not prove that the code was a success.
    if (!os::Failed(code) || format == nullptr) return false;
    va_list args;
    va_start(args, format);
    const std::u16string message = FormatMessageW(format, args);
    va_end(args);
    const std::u16string name = os::Utf8ToUtf16(os::ResultName(code));
    LogSystemText(os::Utf16ToUtf8(
        os::CutUtf16(os::FormatWide(u"Error: %s  %s\n", message.c_str(), name.c_str()), kReportLimit)));
    return true;
}
