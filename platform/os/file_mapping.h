#pragma once
// A regular file's bytes mapped read-only and private, so that a reader parses the system's cached
// pages of the file in place instead of a copy. Another program that cuts the file while it is
// mapped leaves zeros where the cut bytes were (mapping_faults.h); the game's own rewrites
// replace files whole (replace_file.h), which leaves a mapped file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace os {

class FileMapping {
public:
    FileMapping() = default;
    ~FileMapping() { Unmap(); }
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // The first size bytes of the open file (size above 0); nothing when they cannot be mapped.
    static std::optional<FileMapping> Map(int descriptor, size_t size);

    bool IsMapped() const { return m_begin != nullptr; }
    std::span<const uint8_t> View() const { return {m_begin, m_size}; }

private:
    FileMapping(const uint8_t* begin, size_t size) : m_begin(begin), m_size(size) {}
    void Unmap();

    const uint8_t* m_begin = nullptr;
    size_t m_size = 0;
};

}  // namespace os
