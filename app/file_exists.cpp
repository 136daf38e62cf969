/*
 * Tests whether a file can be read and, unless asked to be quiet, reports a miss to the system log
 * and to the error log if there is one.
 */
#include "app/file_exists.h"

#include "app/app_globals.h"
#include "app/error_log.h"
#include "app/logging.h"
#include "platform/os/file.h"

bool FileExists(const char16_t* path, bool quiet) {
    if (path != nullptr && os::FileReadable(path)) return true;
    if (!quiet) {
        LogSystemMessageW(u"File not found (%s).\n", path);
        if (g_pErrorLog != nullptr) g_pErrorLog->LogError(u"File not found (%s).", path);
    }
    return false;
}
