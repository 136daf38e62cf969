#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder as the game names folders.
    std::u16string Wide() const;
    // The folder followed by a Windows-style relative path.
    std::u16string Wide(std::u16string_view relative) const;

    // Creates the parent folders and the file (relative uses '/').
    void Write(const std::string& relative, std::string_view content) const;
    // The content of a file, empty when it does not exist.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};

}  // namespace testsupport
