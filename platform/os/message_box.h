#pragma once
// Modal message boxes. With no window able to show one, the text goes to standard error.
#include <functional>
#include <string>
#include <string_view>

namespace os {

enum class MessageBoxIcon { Error, Warning, Information };

// Boxes owned by the main window take its title as their caption.
void SetMainWindowTitle(std::u16string_view title);
const std::u16string& MainWindowTitle();

void ShowMessageBox(std::u16string_view caption, std::u16string_view text, MessageBoxIcon icon);

// Replaces where boxes go (tests observe them; the framework routes them to its window).
// An empty function restores standard error.
using MessageBoxSink = std::function<void(std::u16string_view caption, std::u16string_view text, MessageBoxIcon icon)>;
void SetMessageBoxSink(MessageBoxSink sink);

}  // namespace os
