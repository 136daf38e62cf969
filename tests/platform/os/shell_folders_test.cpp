/*
 * Checks where the desktop folder is found and which folders a listing returns. The fixture points
 * HOME and XDG_CONFIG_HOME into a temporary folder, so the settings of the machine stay out of the
 * results. One test rewrites the user-dirs.dirs file there and asks for the desktop after each
 * change; the other builds a desktop of folders, links and a file, and goes one level down through
 * a path that the first listing returned.
 */
#include "platform/os/shell_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ScopedEnvironment;

class ShellFolders : public ::testing::Test {
protected:
    ShellFolders()
        : m_home("HOME", folder.Path().c_str()), m_config("XDG_CONFIG_HOME", (folder.Path() / "config").c_str()) {}

    void UserDirs(const std::string& text) const { folder.Write("config/user-dirs.dirs", text); }

    // Stays declared before the two environment members: members are constructed in this order,
    // and their initialisers use its path.
    testsupport::TempFolder folder;

private:
    ScopedEnvironment m_home;
    ScopedEnvironment m_config;
};

TEST_F(ShellFolders, TheDesktopIsWhereTheUserDirectoriesPutItAndTheHomesDesktopOtherwise) {
    const std::string home = folder.Path().string();
    // There is no user-dirs.dirs yet, so this is the fallback.
    EXPECT_EQ(os::DesktopFolderPath(), home + "/Desktop");
    const struct {
        const char* file;
        std::string desktop;
    } cases[] = {
        {"# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/srv/desk top\"\n", "/srv/desk top"},
        {"XDG_DESKTOP_DIR=\"$HOME/\\\"quoted\\\"\"\n", home + "/\"quoted\""},
        {"XDG_DESKTOP_DIR=\"$HOME\"\n", home},
        // Neither $HOME nor absolute, or not quoted: the file's line is not taken.
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=$HOME/Bare\n", home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", home + "/Desktop"},
    };
    for (const auto& c : cases) {
        // A path remembered from an earlier call would fail the next case.
        UserDirs(c.file);
        EXPECT_EQ(os::DesktopFolderPath(), c.desktop) << c.file;
    }
}

TEST_F(ShellFolders, AFolderListsItsVisibleFoldersByNameIgnoringCaseAndAGoneFolderListsNothing) {
    for (const char* name : {"Desktop/beta", "Desktop/Alpha", "Desktop/.hidden", "Desktop/gamma/inner"}) {
        std::filesystem::create_directories(folder.Path() / name);
    }
    folder.Write("Desktop/file.txt", "x");
    std::filesystem::create_directory_symlink(folder.Path() / "Desktop" / "beta", folder.Path() / "Desktop" / "link");
    std::filesystem::create_directory_symlink(folder.Path() / "nowhere", folder.Path() / "Desktop" / "broken");

    const auto listed = os::ListShellFolders(os::DesktopFolderPath());
    ASSERT_TRUE(listed.has_value());
    std::vector<std::u16string> names;
    for (const os::ShellFolder& each : *listed) names.push_back(each.displayName);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma", u"link"}));

    // Index 2 is gamma in the order checked above.
    const auto inner = os::ListShellFolders((*listed)[2].path);
    ASSERT_TRUE(inner.has_value());
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ((*inner)[0].displayName, u"inner");

    // A folder that is gone, like a plain file, gives no list at all, not an empty one.
    std::filesystem::remove_all(folder.Path() / "Desktop" / "gamma");
    EXPECT_FALSE(os::ListShellFolders((*listed)[2].path).has_value());
    EXPECT_FALSE(os::ListShellFolders((folder.Path() / "Desktop" / "file.txt").string()).has_value());
}

}  // namespace
