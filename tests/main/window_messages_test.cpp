/*
 * Sends a typed character through the window procedure, first without a GUI manager and then with
 * one that holds a text entry.
 */
#include "main/window_messages.h"

#include <gtest/gtest.h>

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "platform/framework/messages.h"
#include "tests/engine/gui/gui_probes.h"

namespace {

TEST(WindowMessages, KeysReachTheGuiManagersTextEntriesWhenThereIsAManager) {
    bool noFurtherProcessing = false;
    EXPECT_EQ(MsgProc(nullptr, framework::WM_CHAR, 'a', 0, &noFurtherProcessing), 0) << "without a manager";

    guiprobe::Journal journal;
    CDXGUIManager manager;
    g_pDXGUIManager = &manager;
    ASSERT_TRUE(manager.AddControl(new guiprobe::TextEntry(journal, "name", ControlKind::TextBox)));
    EXPECT_EQ(MsgProc(nullptr, framework::WM_CHAR, 'a', 0, &noFurtherProcessing), 0);
    // WM_CHAR is 258 and 'a' is 97; the single line shows that the earlier call left nothing
    // behind.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"name key 258:97"}));
    g_pDXGUIManager = nullptr;
}

}  // namespace
