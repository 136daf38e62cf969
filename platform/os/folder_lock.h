#pragma once
// A lock on a folder shared by every process that rewrites files in it or removes what such a
// rewrite left behind: the holder is the only one between a temporary file and its rename there.
// The lock is the folder's own (flock on it), so a process that dies lets it go.
#include <string>

namespace os {

class FolderLock {
public:
    enum class Wait { UntilFree, Never };

    // Held() tells whether the lock was taken: not when the folder cannot be opened, the file
    // system has no such locks, or (with Wait::Never) another holds it.
    FolderLock(const std::string& folder, Wait wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

private:
    void Release();

    int m_fd;
};

// The folder of a native path ("." for a bare name).
std::string FolderOf(const std::string& nativePath);

}  // namespace os
