#pragma once
// Binary files opened by UTF-16 Windows-style paths (resolved by NativePath).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/file_mapping.h"

namespace os {

class File {
public:
    enum class Mode { Read, Write, Append };
    enum class Origin { Begin, Current, End };

    File() = default;
    File(std::u16string_view path, Mode mode) { Open(path, mode); }
    ~File() { Close(); }
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Read opens an existing regular file; Write creates or empties; Append creates or
    // writes at the end. A file already open is closed first.
    bool Open(std::u16string_view path, Mode mode);
    // As Open, for a native path taken as it is.
    bool OpenNative(const std::string& path, Mode mode);
    bool IsOpen() const { return m_file != nullptr; }
    void Close();

    // The number of bytes actually read; less than count at the end of the file.
    size_t Read(void* buffer, size_t count);
    // True after a read or write failed (as opposed to reaching the end of the file).
    bool HasError() const;
    // True when every byte was written.
    bool Write(const void* data, size_t count);
    bool Flush();
    bool Seek(int64_t offset, Origin origin);
    // -1 when the file is not open.
    int64_t Tell() const;
    int64_t Size() const;

private:
    std::FILE* m_file = nullptr;
};

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path);

// A file's bytes, mapped, or read straight into memory that nothing cleared first: for a reader
// that takes a large file whole and keeps it while it reads.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(FileMapping mapping) : m_mapping(std::move(mapping)) {}

    std::span<const uint8_t> View() const {
        return m_mapping.IsMapped() ? m_mapping.View() : std::span<const uint8_t>(m_data.get(), m_size);
    }
    // Room for at least size bytes, the first kept bytes kept; the new ones are not cleared.
    void Grow(size_t size, size_t kept);
    uint8_t* Data() { return m_data.get(); }
    void SetSize(size_t size) { m_size = size; }

private:
    // The kernel copies into a buffer that starts on a cache line much faster than into one
    // that starts part-way through.
    static constexpr std::align_val_t kAlignment{64};
    struct AlignedDelete {
        void operator()(uint8_t* data) const { ::operator delete[](data, kAlignment); }
    };

    std::unique_ptr<uint8_t[], AlignedDelete> m_data;
    size_t m_capacity = 0;
    size_t m_size = 0;
    FileMapping m_mapping;
};

// From this size on a regular file's pages are mapped: they then cost less than the read's copy,
// which no longer fits the processor's cache, however the system holds them. Below it, a file
// read in from the disk is cached in small pages, and mapping them a few at a time costs more
// than the copy (one written whole is cached in large pages, which map cheaply from 2 MiB).
inline constexpr size_t kMappedFromBytes = 8 * 1024 * 1024;

// As ReadWholeFile; a large regular file is mapped rather than read.
std::optional<FileBytes> ReadFileBytes(std::u16string_view path);

// Each opens the file, writes, flushes and closes it, so the text is on disk at once;
// false when the file cannot be opened or written.
bool AppendText(std::u16string_view path, std::string_view text);
bool WriteText(std::u16string_view path, std::string_view text);
// As AppendText (append) or WriteText, for a native path taken as it is.
bool WriteNativeText(const std::string& path, std::string_view text, bool append);

// True when the path names a regular file that opens for reading.
bool FileReadable(std::u16string_view path);
// True when the path names anything at all: a file, a folder, a broken link.
bool PathExists(std::u16string_view path);

}  // namespace os
