#pragma once
// The system log "SystemLog.txt", mirrored to the debugger output.
#include <string>
#include <string_view>

#include "platform/os/result_code.h"

// The folder both logs live in; empty while no base game exists, and then
// lines reach the debugger output only.
void SetLogFolder(std::u16string_view folder);
const std::u16string& GetLogFolder();

// "<folder>\<fileName>"; empty while there is no folder or when the path would be longer
// than 259 characters (a cut path would name some other file).
std::u16string LogFilePath(std::u16string_view fileName);

enum class LogWrite { Append, Replace };
// The text onto the end of a log file, or in place of it. A log that cannot be written (a
// read-only or full folder) goes to the user's state folder instead (see refused_logs.h).
// False for an empty path or when neither takes it.
bool WriteLogFile(const std::u16string& path, std::string_view text, LogWrite how);

// The narrow functions are checked by the compiler as printf (see os::FormatNarrow); wide
// formats cannot be.
void LogSystemMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogSystemMessageW(const char16_t* format, ...);
bool StartSystemLog();
void EndSystemLog();
void LogUserEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogUserEventW(const char16_t* format, ...);
bool LogHResult(os::Result code, const char* message);
bool ReportHResult(os::Result code, const char16_t* format, ...);

// Text already formatted, written unchanged and uncut: LogSystemText to the debugger output
// and the system log, AppendToSystemLog to the system log only.
void LogSystemText(std::string_view text);
void AppendToSystemLog(std::string_view text);
