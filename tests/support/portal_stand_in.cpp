#include "tests/support/portal_stand_in.h"

#include <chrono>
#include <utility>

namespace testsupport {

namespace {

constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <method name="SaveFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="s" name="title" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

std::string Printed(GVariant* value) {
    gchar* text = g_variant_print(value, TRUE);
    std::string printed = text;
    g_free(text);
    return printed;
}

std::string StringOption(GVariant* options, const char* key) {
    const gchar* value = nullptr;
    return g_variant_lookup(options, key, "&s", &value) ? value : "";
}

std::string BytesOption(GVariant* options, const char* key) {
    const gchar* value = nullptr;
    return g_variant_lookup(options, key, "^&ay", &value) ? value : "";
}

// As the portal makes it: from the caller's bus name and the handle token.
std::string HandleOf(const gchar* sender, GVariant* options) {
    std::string name;
    for (const gchar* c = sender[0] == ':' ? sender + 1 : sender; *c != '\0'; ++c) name.push_back(*c == '.' ? '_' : *c);
    const std::string token = StringOption(options, "handle_token");
    return "/org/freedesktop/portal/desktop/request/" + name + "/" + (token.empty() ? std::string("t") : token);
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() : m_bus(g_test_dbus_new(G_TEST_DBUS_NONE)) { g_test_dbus_up(m_bus); }

PrivateSessionBus::~PrivateSessionBus() {
    g_test_dbus_down(m_bus);
    g_object_unref(m_bus);
}

std::string PrivateSessionBus::Address() const { return g_test_dbus_get_bus_address(m_bus); }

PortalStandIn::PortalStandIn(const std::string& busAddress) {
    m_thread = std::thread(&PortalStandIn::Run, this, busAddress);
    // Until the name is taken, so that the first request finds the portal.
    while (true) {
        {
            const std::lock_guard lock(m_lock);
            if (m_started) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

PortalStandIn::~PortalStandIn() {
    g_main_context_invoke(
        m_context, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        m_loop);
    m_thread.join();
}

void PortalStandIn::Answer(PortalAnswer answer) {
    const std::lock_guard lock(m_lock);
    m_answers.push_back(std::move(answer));
}

std::vector<PortalRequest> PortalStandIn::Requests() const {
    const std::lock_guard lock(m_lock);
    return m_requests;
}

void PortalStandIn::OnMethodCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                                 const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                                 gpointer self) {
    static_cast<PortalStandIn*>(self)->Serve(invocation, sender, method, parameters);
}

void PortalStandIn::Serve(GDBusMethodInvocation* invocation, const gchar* sender, const gchar* method,
                          GVariant* parameters) {
    const gchar* parent = nullptr;
    const gchar* title = nullptr;
    GVariant* options = nullptr;
    g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
    PortalAnswer answer{1, {}};
    {
        const std::lock_guard lock(m_lock);
        m_requests.push_back({method, parent, title, Printed(options), BytesOption(options, "current_folder"),
                              StringOption(options, "current_name")});
        if (!m_answers.empty()) {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        }
    }
    const std::string handle = HandleOf(sender, options);
    g_variant_unref(options);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    if (!answer.uris.empty()) {
        GVariantBuilder uris;
        g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
        for (const std::string& uri : answer.uris) g_variant_builder_add(&uris, "s", uri.c_str());
        g_variant_builder_add(&results, "{sv}", "uris", g_variant_builder_end(&uris));
    }
    g_dbus_connection_emit_signal(m_connection, sender, handle.c_str(), "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", answer.response, &results), nullptr);
}

void PortalStandIn::Run(std::string busAddress) {
    m_context = g_main_context_new();
    g_main_context_push_thread_default(m_context);
    m_loop = g_main_loop_new(m_context, FALSE);
    m_connection = g_dbus_connection_new_for_address_sync(
        busAddress.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
    guint object = 0;
    guint32 reply = 0;
    if (m_connection != nullptr) {
        object = g_dbus_connection_register_object(m_connection, "/org/freedesktop/portal/desktop",
                                                   node->interfaces[0], &vtable, this, nullptr, nullptr);
        GVariant* owned = g_dbus_connection_call_sync(
            m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), G_VARIANT_TYPE("(u)"),
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (owned != nullptr) {
            g_variant_get(owned, "(u)", &reply);
            g_variant_unref(owned);
        }
    }
    {
        const std::lock_guard lock(m_lock);
        // DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER.
        m_serving = reply == 1;
        m_started = true;
    }
    g_main_loop_run(m_loop);
    if (m_connection != nullptr) {
        g_dbus_connection_unregister_object(m_connection, object);
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
    g_dbus_node_info_unref(node);
    g_main_loop_unref(m_loop);
    g_main_context_pop_thread_default(m_context);
    g_main_context_unref(m_context);
}

}  // namespace testsupport
