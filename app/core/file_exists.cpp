/*
 * Tells whether a path can be read, so a file that exists but is unreadable counts as missing;
 * failures are logged unless quiet is set.
 */
#include "app/core/file_exists.h"

#include "app/core/core_globals.h"
#include "app/core/error_log.h"
#include "app/core/logging.h"
#include "platform/os/file.h"

bool FileExists(const char16_t* path, bool quiet) {
    if (path != nullptr && os::FileReadable(path)) return true;
    if (!quiet) {
        LogSystemMessageW(u"File not found (%s).\n", path);
        if (g_pErrorLog != nullptr) g_pErrorLog->LogError(u"File not found (%s).", path);
    }
    return false;
}
