#pragma once
// A project of a chosen size written by the test-side writers into a temporary folder: the
// definitions, entity library, particle definitions, sound bank and level map.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/temp_folder.h"

namespace bench {

class GeneratedProject {
public:
    // Records in each table: definitions of every kind, templates, particle definitions,
    // sounds and cues, level nodes.
    explicit GeneratedProject(int64_t records);

    const testsupport::TempFolder& Folder() const { return m_folder; }
    std::filesystem::path ProjectFolder() const { return m_folder.Path() / "project"; }
    std::filesystem::path File(const char* extension) const {
        return ProjectFolder() / (std::string("game.") + extension);
    }
    // Every file written, for the raw read of the same bytes.
    const std::vector<std::filesystem::path>& Files() const { return m_files; }
    uint64_t TotalBytes() const;

private:
    void Write(const char* extension, const std::vector<uint8_t>& bytes);

    testsupport::TempFolder m_folder;
    std::vector<std::filesystem::path> m_files;
};

}  // namespace bench
