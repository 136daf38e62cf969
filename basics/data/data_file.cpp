/*
 * Loads a file whole, checks its header and hands the body to a reader that views the loaded
 * bytes. Open starts by clearing, so one object can serve several files in turn; each failure
 * after the path check clears again. The reader, its bytes and the damage log belong together, and
 * Clear ends all three.
 */
#include "basics/data/data_file.h"

#include <optional>
#include <string>

#include "basics/logging.h"
#include "platform/os/file.h"
#include "platform/os/message_box.h"
#include "platform/os/printable_name.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

constexpr size_t kMaxBoxText = 512;

void ShowNotValidBox(std::u16string_view path) {
    const std::u16string text = os::FormatWide(
        u"%s is not a valid Quillmoor file, or could not be read.\nPlease check you have selected the correct file.",
        os::PrintableName(path).c_str());
    os::ShowMessageBox(os::MainWindowTitle(), os::CutUtf16(text, kMaxBoxText), os::MessageBoxIcon::Error);
}

// Tested from the emptiest case up, so the magic is blamed only when the bytes suffice for a
// header.
std::string HeaderFault(std::span<const uint8_t> bytes, const DataFileFormat& format) {
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() < format.headerBytes) return "the file ends within its header";
    return "its header does not start with \"" + std::string(format.magic) + "\"";
}

}  // namespace

bool CDataFile::Open(std::u16string_view path, DataFileKind kind) { return Open(path, DataFileFormatOf(kind)); }

bool CDataFile::Open(std::u16string_view path, const DataFileFormat& format) {
    Clear();
    if (path.empty()) return false;
    m_damage.Begin(path);
    std::optional<os::FileBytes> bytes = os::ReadFileBytes(path);
    if (!bytes) {
        if (os::PathExists(path)) m_damage.Report(0, "it is there but cannot be read as a file");
        Clear();
        // Set after Clear, which resets it.
        m_couldNotRead = true;
        return false;
    }
    m_bytes = std::make_shared<os::FileBytes>(std::move(*bytes));
    m_reader = CBinaryReader(m_bytes->View());
    if (!ReadDataFileHeader(m_reader, format, m_version)) {
        if (format.badMagicShowsBox) {
            ShowNotValidBox(path);
        } else {
            // Must come before Clear, which lets go of the bytes examined here.
            m_damage.Report(0, HeaderFault(m_bytes->View(), format));
        }
        Clear();
        return false;
    }
    // Attached only once the header has passed, so a header cut short is told by the branch above
    // and not also as a shape fault.
    m_reader.SetDamageLog(&m_damage);
    m_format = &format;
    return true;
}

bool CDataFile::CheckTrailer() {
    // No format means no file is open, so there is no trailer to accept.
    if (m_format == nullptr) return false;
    if (m_format->trailerMessage == nullptr) return true;
    if (ReadDataFileTrailer(m_reader, *m_format)) return true;
    m_reader.LogError(m_format->trailerMessage);
    return false;
}

void CDataFile::Clear() {
    // Tells a fault kept from the body before the state goes. The reader is replaced as well,
    // since its view would otherwise outlast the bytes unless ShareBytes still holds them.
    m_damage.Finish();
    m_format = nullptr;
    m_bytes.reset();
    m_reader = CBinaryReader();
    m_version = 0;
    m_couldNotRead = false;
}
