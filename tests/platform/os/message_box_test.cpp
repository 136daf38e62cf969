/*
 * Checks where a message box goes: to a sink when one is set, otherwise to standard error as UTF-8
 * text. The sink and the main window's title are state of the whole process, so the tests put them
 * back to empty. On standard error, control characters are escaped while the text's line feeds
 * stay.
 */
#include <gtest/gtest.h>

#include "platform/os/message_box.h"

namespace {

// Holds copies, since the sink is handed only views of the caption and text.
struct Shown {
    std::u16string caption;
    std::u16string text;
    os::MessageBoxIcon icon;
};

TEST(MessageBox, ASinkReceivesEachBoxAndAnEmptySinkRestoresStandardError) {
    std::vector<Shown> shown;
    os::SetMessageBoxSink([&](std::u16string_view caption, std::u16string_view text, os::MessageBoxIcon icon) {
        shown.push_back({std::u16string(caption), std::u16string(text), icon});
    });
    testing::internal::CaptureStderr();
    os::ShowMessageBox(u"Quillmoor", u"Device lost.", os::MessageBoxIcon::Warning);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, u"Quillmoor");
    EXPECT_EQ(shown[0].text, u"Device lost.");
    EXPECT_EQ(shown[0].icon, os::MessageBoxIcon::Warning);

    // The sink refers to the local vector, so it has to be taken away before the vector goes.
    os::SetMessageBoxSink({});
    testing::internal::CaptureStderr();
    // The "%s" must come out as it is, which shows the text is not used as a format string.
    os::ShowMessageBox(u"Caf\u00e9", u"Fichier \u00e9chou\u00e9 100%s", os::MessageBoxIcon::Error);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Caf\xc3\xa9"), std::string::npos) << err;
    // The literal is split because the "c" after \xa9 would otherwise be read as another
    // hexadecimal digit.
    EXPECT_NE(err.find("Fichier \xc3\xa9" "chou\xc3\xa9 100%s"), std::string::npos) << err;
    EXPECT_EQ(shown.size(), 1u);
}

// A name in a box reaches the terminal with its control characters escaped; the text's own lines stay.
TEST(MessageBox, OnStandardErrorControlCharactersOfANameAreEscaped) {
    testing::internal::CaptureStderr();
    os::ShowMessageBox(u"Game\x1B]0;owned\x07", u"bad\x1B[2J.zvf is not valid.\nPlease check.", os::MessageBoxIcon::Error);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Error] Game\\x1B]0;owned\\x07\nbad\\x1B[2J.zvf is not valid.\nPlease check.\n");
}

TEST(MessageBox, RemembersTheMainWindowTitle) {
    os::SetMainWindowTitle(u"Quillmoor - Version 1.2.34");
    EXPECT_EQ(os::MainWindowTitle(), u"Quillmoor - Version 1.2.34");
    // An empty title is stored like another one and does not leave the old title standing.
    os::SetMainWindowTitle(u"");
    EXPECT_EQ(os::MainWindowTitle(), u"");
}

}  // namespace
