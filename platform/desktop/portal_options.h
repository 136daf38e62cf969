#pragma once
// The options of a file-chooser portal request, in the portal's own forms.
#include <gio/gio.h>

#include <string>

#include "platform/desktop/file_chooser.h"

namespace desktop {

// The portal matches patterns with regard to case: "*.png" becomes "*.[pP][nN][gG]"; "*.*",
// every file on Windows, becomes "*".
std::string CaseBlindPattern(const std::string& pattern);

// A floating a{sv}: the handle token, modal, the filters with the first as the current one, the
// folder and, to save, the name.
GVariant* FileChooserOptions(const FileChooserRequest& request, const std::string& handleToken);

}  // namespace desktop
