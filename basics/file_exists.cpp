/*
 * Tests whether a file can be read and, unless quiet, reports a miss to the system log first and
 * then to the error log.
 */
#include "basics/file_exists.h"

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "basics/logging.h"
#include "platform/os/file.h"
#include "platform/os/printable_name.h"

bool FileExists(const char16_t* path, bool quiet) {
    if (path != nullptr && os::FileReadable(path)) return true;
    if (!quiet) {
        // A null path gets here too, so the messages use PrintableName's result instead of the
        // path.
        const std::u16string name = os::PrintableName(path);
        LogSystemMessageW(u"File not found (%s).\n", name.c_str());
        if (g_pErrorLog != nullptr) g_pErrorLog->LogError(u"File not found (%s).", name.c_str());
    }
    return false;
}
