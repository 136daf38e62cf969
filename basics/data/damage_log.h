#pragma once
// What a reader finds wrong in the one file it reads, told in the system log with the file's name
// so that the project's author can find it: a message of the file's format with the file after it
// ("Error: Unexpected end of Level Map file. (.\game.zvm)"), or, where the format gives no message
// (its reader only stops or skips), one line naming the file, the record and what was wrong
// ("Error: Damaged file .\game.zve, template 3, byte 120: the file ends early.").
#include <cstddef>
#include <string>
#include <string_view>

class CDamageLog {
public:
    CDamageLog() = default;
    explicit CDamageLog(std::u16string_view path) { Begin(path); }
    // What is kept is told when the log goes.
    ~CDamageLog() { Finish(); }
    CDamageLog(const CDamageLog&) = delete;
    CDamageLog& operator=(const CDamageLog&) = delete;

    // Finishes the file before, and names this one from now on.
    void Begin(std::u16string_view path);

    // The record read from here on ("template 3"), named by the lines that follow.
    void NameRecord(std::string record);
    // The same as "<kind> <index>", put together only when a line names the record; kind must
    // outlive the naming (a literal).
    void NameRecord(const char* kind, size_t index) {
        m_recordKind = kind;
        m_recordIndex = index;
    }
    // A message of the format, which names no file of its own.
    void LogMessage(std::string_view message);
    // At once: what was wrong at that byte of the file.
    void Report(size_t position, std::string_view problem);
    // A fault of the file's shape that its reader stops at without a word (it ends within a record,
    // a count more than the bytes left can hold): the first is kept for Finish.
    void NoteShapeFault(size_t position, std::string_view problem);
    // Reports the kept fault unless a message of the format was logged meanwhile; then forgets it.
    void Finish();

private:
    std::string Line(size_t position, std::string_view problem) const;
    std::string RecordName() const;

    std::string m_file;
    std::string m_record;
    // When set, the record is named by the kind and the index instead.
    const char* m_recordKind = nullptr;
    size_t m_recordIndex = 0;
    std::string m_shapeFault;
    bool m_messageLogged = false;
};
