#pragma once
// One request to the file-chooser portal, waited for on a main context of its own.
#include <gio/gio.h>

#include <optional>
#include <string>

#include "platform/desktop/file_chooser.h"

namespace desktop {

// The URI of the file the user chose; nothing when the portal is missing, fails, goes away or
// the user cancels. The connection's signals must be dispatched on the context given.
std::optional<std::string> AskPortal(GDBusConnection* connection, GMainContext* context,
                                     const FileChooserRequest& request);

}  // namespace desktop
