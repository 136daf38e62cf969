/*
 * Sends an open or save request to the desktop portal and blocks until it is answered. The method
 * call returns only the path of a request object; the user's choice comes later as a Response
 * signal on that path. AskPortal therefore subscribes, makes the call, and then runs the context
 * until a handler marks the shared Wait as done. The same flag is set when the portal's name loses
 * its owner or the connection closes, so neither leaves the loop waiting for a signal that cannot
 * come.
 */
#include "platform/desktop/portal_request.h"

#include <unistd.h>

#include <atomic>

#include "platform/desktop/portal_options.h"

namespace desktop {

namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr const char* kRequestPathPrefix = "/org/freedesktop/portal/desktop/request/";
constexpr guint32 kChosen = 0;

// Lives on the stack of AskPortal while the handlers hold its address. A wait that is done with no
// URI means that nothing was chosen.
struct Wait {
    bool done = false;
    std::optional<std::string> uri;
};

void OnResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                gpointer data) {
    auto& wait = *static_cast<Wait*>(data);
    // Set before the checks, so that a malformed answer also ends the wait.
    wait.done = true;
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) return;
    guint32 response = 0;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    const gchar** uris = nullptr;
    // The lookup allocates only the array; its strings belong to the results. Hence the URI is
    // copied before the results are released, and g_free is enough for the array.
    if (response == kChosen && g_variant_lookup(results, "uris", "^a&s", &uris) && uris[0] != nullptr) {
        wait.uri = std::string(uris[0]);
    }
    g_free(uris);
    g_variant_unref(results);
}

void OnGone(GDBusConnection*, const gchar*, gpointer data) { static_cast<Wait*>(data)->done = true; }

void OnClosed(GDBusConnection*, gboolean, GError*, gpointer data) { static_cast<Wait*>(data)->done = true; }

// A token no other request of this process has had.
std::string NextToken() {
    // Atomic, so that requests made from several threads still get different numbers; the process
    // id keeps other processes apart.
    static std::atomic<unsigned> next{0};
    return "zovk" + std::to_string(::getpid()) + "_" + std::to_string(++next);
}

// Where the portal puts the request of that token, as it makes the path from our bus name.
std::string RequestPath(GDBusConnection* connection, const std::string& token) {
    const gchar* unique = g_dbus_connection_get_unique_name(connection);
    std::string sender;
    // Drops the leading colon and replaces the dots, which an object path may not contain: ":1.42"
    // becomes "1_42".
    for (const gchar* c = unique[0] == ':' ? unique + 1 : unique; *c != '\0'; ++c) sender.push_back(*c == '.' ? '_' : *c);
    return kRequestPathPrefix + sender + "/" + token;
}

// GLib delivers the signal on the context that is the thread's default at this moment, so that
// must be the one AskPortal iterates.
guint Subscribe(GDBusConnection* connection, const std::string& path, Wait& wait) {
    return g_dbus_connection_signal_subscribe(connection, kPortalName, kRequest, "Response", path.c_str(), nullptr,
                                              G_DBUS_SIGNAL_FLAGS_NONE, OnResponse, &wait, nullptr);
}

// The request's object path as the portal answered it; nothing when the call failed.
std::optional<std::string> Call(GDBusConnection* connection, const FileChooserRequest& request,
                                const std::string& token) {
    const char* title = !request.title.empty() ? request.title.c_str() : (request.save ? "Save As" : "Open");
    GVariant* arguments = g_variant_new("(ss@a{sv})", request.parentWindow.c_str(), title,
                                        FileChooserOptions(request, token));
    GError* error = nullptr;
    // The call takes over the floating arguments. The timeout of -1 is GLib's default and covers
    // only the reply with the handle, not the time the user spends in the dialog.
    GVariant* reply =
        g_dbus_connection_call_sync(connection, kPortalName, kPortalPath, kFileChooser,
                                    request.save ? "SaveFile" : "OpenFile", arguments, G_VARIANT_TYPE("(o)"),
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (reply == nullptr) {
        g_error_free(error);
        return std::nullopt;
    }
    const gchar* handle = nullptr;
    g_variant_get(reply, "(&o)", &handle);
    // Copied because the handle points into the reply, which is released next.
    std::string path = handle;
    g_variant_unref(reply);
    return path;
}

}  // namespace

std::optional<std::string> AskPortal(GDBusConnection* connection, GMainContext* context,
                                     const FileChooserRequest& request) {
    Wait wait;
    const std::string token = NextToken();
    const std::string expected = RequestPath(connection, token);
    // Before the call, so that an answer given at once is not missed.
    guint subscription = Subscribe(connection, expected, wait);
    const std::optional<std::string> handle = Call(connection, request, token);
    if (!handle) {
        g_dbus_connection_signal_unsubscribe(connection, subscription);
        return std::nullopt;
    }
    // Older portals do not take the token into the path.
    if (*handle != expected) {
        g_dbus_connection_signal_unsubscribe(connection, subscription);
        subscription = Subscribe(connection, *handle, wait);
    }
    // The watch also reports a name that has no owner at the start, so a portal that has already
    // gone ends the wait too.
    const guint watch = g_bus_watch_name_on_connection(connection, kPortalName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                       nullptr, OnGone, &wait, nullptr);
    const gulong closed = g_signal_connect(connection, "closed", G_CALLBACK(OnClosed), &wait);
    while (!wait.done) g_main_context_iteration(context, TRUE);
    // All three registrations point at the local Wait, so they must be removed before this
    // function returns.
    g_signal_handler_disconnect(connection, closed);
    g_bus_unwatch_name(watch);
    g_dbus_connection_signal_unsubscribe(connection, subscription);
    // What the bus still owes the subscription and the watch; the context takes the rest with it.
    while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
    return wait.uri;
}

}  // namespace desktop
