#pragma once
// Opening a document as the shell's "open" verb does, with the desktop's opener.
#include <string_view>

namespace os {

// Starts the opener ("xdg-open", or the program named by the environment variable
// ZOVK_SHELL_OPEN) with the document's native path as its one argument, never through a
// shell. The opener runs on its own; it is reaped when it ends. False when the document does
// not exist or the opener cannot be started.
bool ShellOpen(std::u16string_view path);

}  // namespace os
