/*
 * Sends a message box to the installed sink, or prints it to standard error when there is none.
 * The main window's title is only stored here for callers to fetch; showing a box does not use it.
 */
#include "platform/os/message_box.h"

#include <cstdio>

#include "platform/os/printable_name.h"
#include "platform/os/text.h"

namespace os {

namespace {

std::u16string g_mainWindowTitle;
MessageBoxSink g_sink;

const char* IconName(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::Error:
            return "Error";
        case MessageBoxIcon::Warning:
            return "Warning";
        case MessageBoxIcon::Information:
            return "Information";
    }
    // Reached only by a value outside the enumeration.
    return "Information";
}

}  // namespace

void SetMainWindowTitle(std::u16string_view title) { g_mainWindowTitle = title; }

const std::u16string& MainWindowTitle() { return g_mainWindowTitle; }

void ShowMessageBox(std::u16string_view caption, std::u16string_view text, MessageBoxIcon icon) {
    if (g_sink) {
        g_sink(caption, text, icon);
        return;
    }
    // The caption has its line feeds escaped and stays on one line; the text keeps its own.
    std::fprintf(stderr, "[%s] %s\n%s\n", IconName(icon), Utf16ToUtf8(PrintableName(caption)).c_str(),
                 PrintableText(Utf16ToUtf8(text)).c_str());
    std::fflush(stderr);
}

void SetMessageBoxSink(MessageBoxSink sink) { g_sink = std::move(sink); }

}  // namespace os
