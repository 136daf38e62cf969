/*
 * Owns a private read-only mapping and keeps it registered with the fault watcher for as long as
 * it exists. Moves empty the source, so one object alone unmaps each range.
 */
#include "platform/os/file_mapping.h"

#include <sys/mman.h>

#include <utility>

#include "platform/os/mapping_faults.h"

namespace os {

FileMapping::FileMapping(FileMapping&& other) noexcept
    : m_begin(std::exchange(other.m_begin, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
    if (this != &other) {
        Unmap();
        m_begin = std::exchange(other.m_begin, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

std::optional<FileMapping> FileMapping::Map(int descriptor, size_t size) {
    if (size == 0) return std::nullopt;
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED) return std::nullopt;
    // A range that cannot be watched is given up rather than used unwatched.
    if (!WatchMappedRange(address, size)) {
        ::munmap(address, size);
        return std::nullopt;
    }
    return FileMapping(static_cast<const uint8_t*>(address), size);
}

void FileMapping::Unmap() {
    if (m_begin == nullptr) return;
    // Forgotten before it is unmapped, since the system may hand the same addresses to another
    // mapping at once.
    ForgetMappedRange(m_begin);
    ::munmap(const_cast<uint8_t*>(m_begin), m_size);
    m_begin = nullptr;
    m_size = 0;
}

}  // namespace os
