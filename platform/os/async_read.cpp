/*
 * Runs one positioned file read at a time on a worker thread and hands its byte count back through
 * a future. That future is also the busy flag: it stays valid after the worker finishes, so
 * another StartRead is refused until WaitForRead or Close clears it.
 */
#include "platform/os/async_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/os/native_path.h"

namespace os {

namespace {

// Every byte asked for unless the file ends first; -1 on an error.
int64_t ReadAt(int fd, int64_t offset, void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // pread may return less than asked, so each round resumes after the bytes already in
        // place: with 100 wanted and 60 done, it asks for 40 at offset + 60.
        const ssize_t got = pread(fd, out + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool AsyncFile::Open(std::u16string_view path) {
    Close();
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void AsyncFile::Close() {
    // The worker still uses the descriptor and the caller's buffer, so the close must come after
    // it ends.
    if (m_read.valid()) m_read.wait();
    m_read = {};
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool AsyncFile::StartRead(int64_t offset, void* buffer, size_t count) {
    if (m_fd < 0 || m_read.valid() || offset < 0) return false;
    m_read = std::async(std::launch::async, ReadAt, m_fd, offset, buffer, count);
    return true;
}

bool AsyncFile::IsReadComplete() const {
    return !m_read.valid() || m_read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int64_t AsyncFile::WaitForRead() {
    if (!m_read.valid()) return -1;
    // get() empties the future, so the result can be collected once and a second call gives -1.
    return m_read.get();
}

}  // namespace os
