/*
 * Owns a uniquely named folder for the lifetime of the object and reads and writes files in it.
 * The path index kept by the os layer is dropped both on creation and after removal, so that it
 * does not outlive the folder it describes.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/os/native_path.h"
#include "platform/os/text.h"

namespace testsupport {

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "zovk-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    // Indexes of an earlier folder at the same path must not leak into this one.
    os::ForgetPathIndex();
}

TempFolder::~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    os::ForgetPathIndex();
}

std::u16string TempFolder::Wide() const { return os::Utf8ToUtf16(m_path.string()); }

std::u16string TempFolder::Wide(std::u16string_view relative) const {
    return Wide() + u"\\" + std::u16string(relative);
}

void TempFolder::Write(const std::string& relative, std::string_view content) const {
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the content is flushed before
    // Write returns.
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string TempFolder::Read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(const std::string& relative) const { return std::filesystem::exists(m_path / relative); }

}  // namespace testsupport
