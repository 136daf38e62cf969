#pragma once
// A private session bus (GLib's GTestDBus, its own dbus-daemon) for the tests of the desktop
// layer, and a small stand-in for the desktop's file-chooser portal on it, answering each Open or
// Save request with the next answer it was given (a cancel once they run out) and keeping what
// each request asked. The bus's address is the environment's while it is up.
#include <gio/gio.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    std::string Address() const;

private:
    GTestDBus* m_bus;
};

struct PortalAnswer {
    // 0 chosen, 1 cancelled, 2 ended otherwise.
    uint32_t response = 0;
    std::vector<std::string> uris;
};

struct PortalRequest {
    std::string method;  // "OpenFile" or "SaveFile"
    std::string parentWindow;
    std::string title;
    // The options as GVariant prints them, and the ones the tests read.
    std::string options;
    std::string currentFolder;
    std::string currentName;
};

class PortalStandIn {
public:
    // Owns the portal's name on the bus at that address, on a thread of its own.
    explicit PortalStandIn(const std::string& busAddress);
    // Whether it took the portal's name and so answers requests.
    bool Serving() const { return m_serving; }
    ~PortalStandIn();
    PortalStandIn(const PortalStandIn&) = delete;
    PortalStandIn& operator=(const PortalStandIn&) = delete;

    void Answer(PortalAnswer answer);
    std::vector<PortalRequest> Requests() const;

private:
    void Run(std::string busAddress);
    void Serve(GDBusMethodInvocation* invocation, const gchar* sender, const gchar* method, GVariant* parameters);

    static void OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

    mutable std::mutex m_lock;
    std::deque<PortalAnswer> m_answers;
    std::vector<PortalRequest> m_requests;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    GDBusConnection* m_connection = nullptr;
    bool m_started = false;
    bool m_serving = false;
    std::thread m_thread;
};

}  // namespace testsupport
