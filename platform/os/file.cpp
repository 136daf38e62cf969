#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/os/native_path.h"

namespace os {

namespace {

const char* ModeString(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read:
            return "rb";
        case File::Mode::Write:
            return "wb";
        case File::Mode::Append:
            return "ab";
    }
    return "rb";
}

int Whence(File::Origin origin) {
    switch (origin) {
        case File::Origin::Begin:
            return SEEK_SET;
        case File::Origin::Current:
            return SEEK_CUR;
        case File::Origin::End:
            return SEEK_END;
    }
    return SEEK_SET;
}

// Linux opens a folder for reading, Windows does not; a folder is never a readable file here.
bool IsFolder(std::FILE* file) {
    struct stat info;
    return ::fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteWholeText(File file, std::string_view text) {
    if (!file.IsOpen()) return false;
    const bool written = file.Write(text.data(), text.size()) && file.Flush();
    file.Close();
    return written;
}

}  // namespace

File::File(File&& other) noexcept : m_file(std::exchange(other.m_file, nullptr)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_file = std::exchange(other.m_file, nullptr);
    }
    return *this;
}

bool File::Open(std::u16string_view path, Mode mode) { return OpenNative(NativePath(path), mode); }

bool File::OpenNative(const std::string& path, Mode mode) {
    Close();
    m_file = std::fopen(path.c_str(), ModeString(mode));
    if (m_file && IsFolder(m_file)) Close();
    return IsOpen();
}

void File::Close() {
    if (m_file) std::fclose(std::exchange(m_file, nullptr));
}

size_t File::Read(void* buffer, size_t count) {
    if (!m_file || count == 0) return 0;
    return std::fread(buffer, 1, count, m_file);
}

bool File::HasError() const { return m_file && std::ferror(m_file) != 0; }

bool File::Write(const void* data, size_t count) {
    if (!m_file) return false;
    return count == 0 || std::fwrite(data, 1, count, m_file) == count;
}

bool File::Flush() { return m_file && std::fflush(m_file) == 0; }

bool File::Seek(int64_t offset, Origin origin) { return m_file && ::fseeko(m_file, offset, Whence(origin)) == 0; }

int64_t File::Tell() const { return m_file ? static_cast<int64_t>(::ftello(m_file)) : -1; }

int64_t File::Size() const {
    if (!m_file) return -1;
    // Pending writes count towards the size, as they would through the runtime's own calls.
    std::fflush(m_file);
    struct stat info;
    return ::fstat(fileno(m_file), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

namespace {

constexpr size_t kReadChunk = 16384;

// The whole file into a buffer that grow(capacity, kept) makes room in, keeping the first kept
// bytes and giving back where the bytes start; read(into, count) gives the bytes it read, 0 at
// the end, or less than 0 on an error. One chunk more than the size: the size can change while
// reading, so the end is where a read comes back empty. The bytes read, none on a read error.
template <typename ReadSome, typename Grow>
std::optional<size_t> ReadAll(size_t size, ReadSome read, Grow grow) {
    size_t capacity = size + kReadChunk;
    uint8_t* data = grow(capacity, 0);
    size_t filled = 0;
    for (;;) {
        const ptrdiff_t got = read(data + filled, capacity - filled);
        if (got < 0) return std::nullopt;
        if (got == 0) return filled;
        filled += static_cast<size_t>(got);
        if (filled < capacity) continue;
        capacity = filled + std::max(kReadChunk, filled / 2);
        data = grow(capacity, filled);
    }
}

std::optional<size_t> ReadAll(File& file, auto grow) {
    const auto read = [&file](uint8_t* into, size_t count) -> ptrdiff_t {
        const size_t got = file.Read(into, count);
        return got > 0 ? static_cast<ptrdiff_t>(got) : file.HasError() ? -1 : 0;
    };
    return ReadAll(static_cast<size_t>(std::max<int64_t>(file.Size(), 0)), read, grow);
}

// As ReadAll, from a descriptor into bytes; false on a read error.
bool ReadToEnd(int descriptor, size_t size, FileBytes& bytes) {
    const auto read = [descriptor](uint8_t* into, size_t count) -> ptrdiff_t {
        ssize_t got = 0;
        do {
            got = ::read(descriptor, into, count);
        } while (got < 0 && errno == EINTR);
        return got;
    };
    const std::optional<size_t> filled = ReadAll(size, read, [&bytes](size_t capacity, size_t kept) {
        bytes.Grow(capacity, kept);
        return bytes.Data();
    });
    if (filled) bytes.SetSize(*filled);
    return filled.has_value();
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(std::u16string_view path) {
    File file(path, File::Mode::Read);
    if (!file.IsOpen()) return std::nullopt;
    std::vector<uint8_t> content;
    const std::optional<size_t> filled = ReadAll(file, [&content](size_t size, size_t) {
        content.resize(size);
        return content.data();
    });
    if (!filled) return std::nullopt;
    content.resize(*filled);
    return content;
}

void FileBytes::Grow(size_t size, size_t kept) {
    if (size <= m_capacity) return;
    std::unique_ptr<uint8_t[], AlignedDelete> grown(new (kAlignment) uint8_t[size]);
    if (kept > 0) std::memcpy(grown.get(), m_data.get(), std::min(kept, m_capacity));
    m_data = std::move(grown);
    m_capacity = size;
}

// Straight through the descriptor: one status for the folder test, the kind and the size, and
// no stream buffer, whose reads past the end would repeat the empty one. What cannot be mapped
// (an empty file, a pipe, a file of the system's own that tells no size) is read.
std::optional<FileBytes> ReadFileBytes(std::u16string_view path) {
    const int descriptor = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info;
    std::optional<FileBytes> bytes;
    if (::fstat(descriptor, &info) == 0 && !S_ISDIR(info.st_mode)) {
        const size_t size = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
        std::optional<FileMapping> mapping;
        if (S_ISREG(info.st_mode) && size >= kMappedFromBytes) mapping = FileMapping::Map(descriptor, size);
        if (mapping) {
            bytes.emplace(std::move(*mapping));
        } else {
            bytes.emplace();
            if (!ReadToEnd(descriptor, size, *bytes)) bytes.reset();
        }
    }
    ::close(descriptor);
    return bytes;
}

bool AppendText(std::u16string_view path, std::string_view text) {
    return WriteWholeText(File(path, File::Mode::Append), text);
}

bool WriteText(std::u16string_view path, std::string_view text) { return WriteWholeText(File(path, File::Mode::Write), text); }

bool WriteNativeText(const std::string& path, std::string_view text, bool append) {
    File file;
    file.OpenNative(path, append ? File::Mode::Append : File::Mode::Write);
    return WriteWholeText(std::move(file), text);
}

bool FileReadable(std::u16string_view path) { return File(path, File::Mode::Read).IsOpen(); }

bool PathExists(std::u16string_view path) {
    const std::string native = NativePath(path);
    struct stat info;
    return !native.empty() && ::lstat(native.c_str(), &info) == 0;
}

}  // namespace os
