/*
 * Finds the address of the user's session bus and holds a private connection to it.
 * SessionBusAddress takes the environment's address if each entry uses a socket transport, and
 * otherwise looks for the socket in the runtime folder. SessionBus connects in its constructor and
 * closes in its destructor; on failure the pointer stays null, which callers must check.
 */
#include "platform/desktop/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

// Transports that reach a bus over a socket; the others start a program or ask one.
bool IsSocketTransport(std::string_view entry) {
    for (std::string_view transport : {"unix:", "tcp:", "nonce-tcp:"}) {
        if (entry.starts_with(transport)) return true;
    }
    return false;
}

// An address may list several entries split by semicolons, tried in turn, so a single entry of
// another kind refuses the whole list. Empty entries, as after a trailing semicolon, are passed
// over.
bool EveryEntryIsASocket(std::string_view address) {
    while (!address.empty()) {
        const size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        if (!entry.empty() && !IsSocketTransport(entry)) return false;
        if (end == std::string_view::npos) break;
        address.remove_prefix(end + 1);
    }
    return true;
}

bool IsSocket(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

std::optional<std::string> SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && address[0] != '\0') {
        // A refused address does not fall back to the runtime folder.
        if (!EveryEntryIsASocket(address)) return std::nullopt;
        return std::string(address);
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
    const std::string socket = std::string(runtime) + "/bus";
    if (!IsSocket(socket)) return std::nullopt;
    // Characters with a meaning in D-Bus addresses, such as a comma or semicolon, must be escaped
    // in the path.
    gchar* escaped = g_dbus_address_escape_value(socket.c_str());
    std::string address = std::string("unix:path=") + escaped;
    g_free(escaped);
    return address;
}

SessionBus::SessionBus() {
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) return;
    GError* error = nullptr;
    // A message bus needs both flags: one to authenticate as a client, the other to say hello and
    // receive the unique name that request paths are built from.
    m_connection = g_dbus_connection_new_for_address_sync(
        address->c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (error != nullptr) g_error_free(error);
    // A bus that goes away must not end the game.
    if (m_connection != nullptr) g_dbus_connection_set_exit_on_close(m_connection, FALSE);
}

SessionBus::~SessionBus() {
    if (m_connection == nullptr) return;
    // Closed explicitly, since dropping our reference alone would not close it while another
    // holder remains.
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
}

}  // namespace desktop
