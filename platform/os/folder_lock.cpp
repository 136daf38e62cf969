/*
 * Takes an exclusive flock on a folder's descriptor and holds it until the object is destroyed.
 */
#include "platform/os/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace os {

FolderLock::FolderLock(const std::string& folder, Wait wait)
    : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    const int operation = wait == Wait::Never ? LOCK_EX | LOCK_NB : LOCK_EX;
    while (m_fd >= 0 && ::flock(m_fd, operation) != 0) {
        // Release sets m_fd to -1, which ends the loop and makes Held() false; an interrupted call
        // is tried again.
        if (errno != EINTR) Release();
    }
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::string FolderOf(const std::string& nativePath) {
    const size_t slash = nativePath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a/b" gives "/a", while "/a" keeps its slash and gives "/".
    return nativePath.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace os
