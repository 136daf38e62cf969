#pragma once
// A file read in the background, as overlapped reads are: the caller starts a read, goes
// on, and then polls for it or waits for it. One read is in flight at a time.
#include <cstddef>
#include <cstdint>
#include <future>
#include <string_view>

namespace os {

class AsyncFile {
public:
    AsyncFile() = default;
    // Waits for a read in flight, then closes.
    ~AsyncFile() { Close(); }
    AsyncFile(const AsyncFile&) = delete;
    AsyncFile& operator=(const AsyncFile&) = delete;

    // Opens an existing file for reading; a file already open is closed first.
    bool Open(std::u16string_view path);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    // Starts reading up to count bytes at offset into buffer, which must stay valid until
    // the read is waited for. False when the file is not open or a read is in flight.
    bool StartRead(int64_t offset, void* buffer, size_t count);
    // True once the read in flight has finished, and while none is in flight.
    bool IsReadComplete() const;
    // Waits for the read in flight: the bytes it read, fewer than asked at the end of the
    // file and 0 past it; -1 when it failed or no read was started.
    int64_t WaitForRead();

private:
    int m_fd = -1;
    std::future<int64_t> m_read;
};

}  // namespace os
