#pragma once
// One data file read whole into memory and checked against its kind's header, so that
// its loader can read the body field by field and finish with the trailer check.
//
// A loader:
//
//   void CBehaviourLibrary::Load(std::u16string_view path) {
//       CDataFile file;
//       if (!file.Open(path, DataFileKind::Behaviours)) return;
//       CBinaryReader& in = file.Body();
//       int32_t count = 0;
//       in.ReadCount(count, kBehaviourRecordMinBytes);
//       for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
//           CBehaviour& behaviour = AddBehaviour();
//           in.ReadInt32(behaviour.m_uid);
//           if (file.Version() >= 3) in.ReadCountedString(behaviour.m_name);
//       }
//       file.CheckTrailer();
//   }
//
// Fields that a short file leaves unread keep their defaults; a version gate leaves a
// field to its default the same way. What the body's reader meets that the format has no
// message for (the file ends within a record, a count past its bytes) is told in the system
// log with the file's name when the file is closed, and the format's own messages carry the
// name after them (CDamageLog).
#include <cstdint>
#include <memory>
#include <string_view>

#include "basics/data/binary_reader.h"
#include "basics/data/damage_log.h"
#include "basics/data/data_file_header.h"
#include "platform/os/file.h"

class CDataFile {
public:
    CDataFile() = default;
    ~CDataFile() { Clear(); }
    CDataFile(const CDataFile&) = delete;
    CDataFile& operator=(const CDataFile&) = delete;

    // True with the body positioned after the header. An empty path or a missing file
    // gives false silently, and one that is there but cannot be read (a folder) with a line
    // in the system log; a file whose magic differs (or too short for a header) gives false
    // after the "not a valid file" box for the kinds that show it, else after a line.
    bool Open(std::u16string_view path, DataFileKind kind);
    // The format must outlive the file.
    bool Open(std::u16string_view path, const DataFileFormat& format);

    // After a failed Open: the file was missing or could not be read (not a wrong magic).
    bool CouldNotRead() const { return m_couldNotRead; }
    CBinaryReader& Body() { return m_reader; }
    // Keeps the file's bytes, and so every view the body's reader gave, alive beyond the file.
    std::shared_ptr<const void> ShareBytes() const { return m_bytes; }
    // 0 for a format without version digits.
    int32_t Version() const { return m_version; }

    // Reads the trailer after the body. When its magic differs, logs the kind's
    // unexpected-end message and returns false; true for a kind without a trailer.
    bool CheckTrailer();

private:
    void Clear();

    const DataFileFormat* m_format = nullptr;
    std::shared_ptr<os::FileBytes> m_bytes;
    CBinaryReader m_reader;
    CDamageLog m_damage;
    int32_t m_version = 0;
    bool m_couldNotRead = false;
};
