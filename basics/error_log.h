#pragma once
// The error log "ErrorLog.txt": errors reported to the game's author, ended by their count.
#include <cstdint>

class CErrorLog {
public:
    CErrorLog() = default;

    // Restarts the log with "Game started: <date> at <time>" and a count of 0.
    void Open();
    // One line (the message cut at 509 characters, then a line feed); the count grows even
    // when the file cannot be opened.
    void LogError(const char16_t* format, ...);
    // "Game finished: <date> at <time>" and the count line.
    void Close();

    int32_t GetErrorCount() const { return m_errorCount; }

private:
    int32_t m_errorCount = 0;
};
