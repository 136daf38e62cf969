/*
 * Checks how the program finds its own path and derives a project name from a path's last
 * component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/executable.h"

namespace {

TEST(Executable, PathIsTheRunningProgramsFullPath) {
    const std::optional<std::string> path = os::ExecutablePath();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->front(), '/');
    // Ties the test to its binary's name; renaming the target breaks it here and below.
    EXPECT_EQ(std::filesystem::path(*path).filename(), "platform_os_tests");
    EXPECT_TRUE(std::filesystem::equivalent(*path, "/proc/self/exe"));
    EXPECT_EQ(os::ProjectNameFromExecutable(*path), u"platform_os_tests");
}

TEST(Executable, ProjectNameIsTheFileNameCutAtItsExtension) {
    // Only the last dot of the file name cuts, so "a.b.exe" gives "a.b" and dots in folder names
    // do not matter. If nothing is left, there is no name.
    struct Case {
        const char* path;
        std::optional<std::u16string> name;
    };
    const Case cases[] = {
        {"/games/My Game", u"My Game"},
        {"/games/My Game.exe", u"My Game"},
        {"/games/a.b.exe", u"a.b"},
        {"zovk", u"zovk"},
        {"/games.d/v1.2/zovk", u"zovk"},
        {"/games/Quill\xc3\xa9", u"Quill\u00e9"},
        {"/games/", std::nullopt},
        {"/games/.exe", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(os::ProjectNameFromExecutable(c.path), c.name) << c.path;
}

}  // namespace
