/*
 * Builds lines naming the file and record and sends them to the system log, either at once or held
 * back. One shape fault is held per file until Finish, which drops it if a format message was
 * logged, so one failure is not told twice.
 */
#include "basics/data/damage_log.h"

#include "basics/logging.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"

void CDamageLog::Begin(std::u16string_view path) {
    // Comes first so that the previous file's fault is told and its message flag does not silence
    // the new file's.
    Finish();
    m_file = os::Utf16ToUtf8(os::PrintableName(path));
    m_record.clear();
    m_recordKind = nullptr;
}

void CDamageLog::NameRecord(std::string record) {
    m_record = std::move(record);
    // RecordName prefers the kind, so a leftover one would hide this name.
    m_recordKind = nullptr;
}

std::string CDamageLog::RecordName() const {
    return m_recordKind ? std::string(m_recordKind) + " " + std::to_string(m_recordIndex) : m_record;
}

void CDamageLog::LogMessage(std::string_view message) {
    m_messageLogged = true;
    LogSystemText("Error: " + std::string(message) + " (" + m_file + ")\n");
}

void CDamageLog::Report(size_t position, std::string_view problem) { LogSystemText(Line(position, problem)); }

void CDamageLog::NoteShapeFault(size_t position, std::string_view problem) {
    // The line is put together now, while the record being read is still the one named.
    if (m_shapeFault.empty()) m_shapeFault = Line(position, problem);
}

void CDamageLog::Finish() {
    if (!m_shapeFault.empty() && !m_messageLogged) LogSystemText(m_shapeFault);
    m_shapeFault.clear();
    m_messageLogged = false;
}

std::string CDamageLog::Line(size_t position, std::string_view problem) const {
    const std::string name = RecordName();
    const std::string record = name.empty() ? "" : name + ", ";
    return os::FormatNarrow("Error: Damaged file %s, %sbyte %zu: %.*s.\n", m_file.c_str(), record.c_str(), position,
                            static_cast<int>(problem.size()), problem.data());
}
