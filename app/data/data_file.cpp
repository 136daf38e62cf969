/*
 * Loads a whole file into memory and checks its header before leaving a reader placed after it.
 * The reader works on the view of m_bytes, so the two are replaced and cleared together.
 * CheckTrailer reads from the reader's current place, so the body must be consumed first.
 */
#include "app/data/data_file.h"

#include <optional>
#include <string>

#include "app/core/logging.h"
#include "platform/os/file.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr size_t kMaxBoxText = 512;

void ShowNotValidBox(std::u16string_view path) {
    const std::u16string text = os::FormatWide(
        u"%s is not a valid Quillmoor file, or could not be read.\nPlease check you have selected the correct file.",
        std::u16string(path).c_str());
    os::ShowMessageBox(os::MainWindowTitle(), os::CutUtf16(text, kMaxBoxText), os::MessageBoxIcon::Error);
}

}  // namespace

bool CDataFile::Open(std::u16string_view path, DataFileKind kind) { return Open(path, DataFileFormatOf(kind)); }

bool CDataFile::Open(std::u16string_view path, const DataFileFormat& format) {
    Clear();
    if (path.empty()) return false;
    std::optional<os::FileBytes> bytes = os::ReadFileBytes(path);
    if (!bytes) {
        // Set after Clear, so it marks a failed read; a bad header ends in Clear and leaves it
        // false.
        m_couldNotRead = true;
        return false;
    }
    m_bytes = std::move(*bytes);
    m_reader = CBinaryReader(m_bytes.View());
    if (!ReadDataFileHeader(m_reader, format, m_version)) {
        if (format.badMagicShowsBox) ShowNotValidBox(path);
        Clear();
        return false;
    }
    // Only the address is kept, so the caller's format must outlive its use by CheckTrailer.
    m_format = &format;
    return true;
}

bool CDataFile::CheckTrailer() {
    if (m_format == nullptr) return false;
    // A format without a trailer message passes with nothing read.
    if (m_format->trailerMessage == nullptr) return true;
    if (ReadDataFileTrailer(m_reader, *m_format)) return true;
    LogSystemMessage("Error: %s\n", m_format->trailerMessage);
    return false;
}

void CDataFile::Clear() {
    m_format = nullptr;
    m_bytes = os::FileBytes();
    m_reader = CBinaryReader();
    m_version = 0;
    m_couldNotRead = false;
}
