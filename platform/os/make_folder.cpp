/*
 * Makes a single folder with mkdir on the resolved path; errno tells a name already taken from
 * other failures.
 */
#include "platform/os/make_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/os/native_path.h"

namespace os {

MadeFolder MakeFolder(std::u16string_view path) {
    const std::string native = NativePath(path);
    // NativePath gives nothing for an escaping path.
    if (native.empty()) return MadeFolder::Failed;
    if (::mkdir(native.c_str(), 0777) == 0) return MadeFolder::Made;
    return errno == EEXIST ? MadeFolder::AlreadyExists : MadeFolder::Failed;
}

}  // namespace os
