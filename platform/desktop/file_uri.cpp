/*
 * Converts a file URI to a path through GLib, which undoes the escapes and hands back the host and
 * path as strings to be freed here.
 */
#include "platform/desktop/file_uri.h"

#include <glib.h>

#include <string_view>

namespace desktop {

std::optional<std::string> PathFromFileUri(const std::string& uri) {
    gchar* host = nullptr;
    gchar* path = g_filename_from_uri(uri.c_str(), &host, nullptr);
    const bool local = host == nullptr || std::string_view(host) == "localhost";
    std::optional<std::string> result;
    if (path != nullptr && local && path[0] == '/') result = std::string(path);
    g_free(host);
    g_free(path);
    return result;
}

}  // namespace desktop
