#pragma once
// A connection of our own to the user's session bus, closed when it goes.
#include <gio/gio.h>

#include <optional>
#include <string>

namespace desktop {

// The session bus's address: DBUS_SESSION_BUS_ADDRESS, else the socket "bus" in XDG_RUNTIME_DIR.
// Nothing when there is none, or when any address given would have a program started to reach
// it (the "unixexec" and "autolaunch" transports, and any transport not plainly a socket).
std::optional<std::string> SessionBusAddress();

class SessionBus {
public:
    // Not connected when there is no address or the bus does not answer.
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    GDBusConnection* Connection() const { return m_connection; }

private:
    GDBusConnection* m_connection = nullptr;
};

}  // namespace desktop
