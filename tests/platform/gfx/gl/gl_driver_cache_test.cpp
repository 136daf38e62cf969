/*
 * Checks which folder the Mesa driver's shader cache is expected in, and when the cache is turned
 * off for the process. Environment sets the variables that both functions under test depend on.
 * TurnOffDriverCacheWithoutRoom returns nothing when it leaves things as they are, and otherwise a
 * message, after setting the disabling variable to true. The tests that touch the disk point
 * XDG_CACHE_HOME into a temporary folder.
 */
#include "platform/gfx/gl/gl_driver_cache.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/refused_folder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ScopedEnvironment;

constexpr const char* kDisable = "MESA_SHADER_CACHE_DISABLE";

// A null pointer stands for a variable that is not set, an empty string for one set to nothing;
// the cases below need both.
struct Variables {
    const char* disable;
    const char* folder;
    const char* cacheHome;
};

// Has to live as long as the code under test reads the environment. HOME is set to a wrong path on
// purpose, so a folder worked out from it would fail the comparison with the account's.
class Environment {
public:
    explicit Environment(const Variables& v)
        : m_disable(kDisable, v.disable),
          m_legacy("MESA_GLSL_CACHE_DISABLE", nullptr),
          m_folder("MESA_SHADER_CACHE_DIR", v.folder),
          m_cacheHome("XDG_CACHE_HOME", v.cacheHome),
          m_home("HOME", "/not/the/account/home") {}

private:
    ScopedEnvironment m_disable, m_legacy, m_folder, m_cacheHome, m_home;
};

TEST(DriverShaderCache, TheFolderIsTheOneTheDriverWorksOutFromTheEnvironment) {
    // The expected home comes from the user database, not from HOME.
    const std::filesystem::path account = getpwuid(getuid())->pw_dir;
    const struct {
        Variables variables;
        std::optional<std::filesystem::path> folder;
    } cases[] = {
        {{nullptr, "/own", "/cache"}, "/own/mesa_shader_cache"},
        {{nullptr, nullptr, "/cache"}, "/cache/mesa_shader_cache"},
        {{nullptr, "", "/cache"}, "/cache/mesa_shader_cache"},
        {{nullptr, nullptr, nullptr}, account / ".cache/mesa_shader_cache"},
        {{"", nullptr, ""}, account / ".cache/mesa_shader_cache"},
        {{"false", nullptr, "/cache"}, "/cache/mesa_shader_cache"},
        {{"true", "/own", "/cache"}, std::nullopt},
        {{"1", nullptr, "/cache"}, std::nullopt},
        {{"YES", nullptr, "/cache"}, std::nullopt},
    };
    // The cases fix an order: the driver's own folder variable, then XDG_CACHE_HOME, then .cache
    // in the account's home, with empty values passed over. The disabling variable wins over all
    // of them when it is true, 1 or YES, but not when it is false or empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder ? c.folder->string() : "none");
        const Environment environment(c.variables);
        EXPECT_EQ(gfx::DriverShaderCacheFolder(), c.folder);
    }
}

// Every byte of the index is on the disk, so that the driver's writes through its mapping need no
// room: a new one, and one the driver made before (here with a hole, as truncating leaves it),
// whose keys are kept.
TEST(DriverShaderCache, AFolderWithRoomKeepsTheCacheOnWithItsIndexWholeOnTheDisk) {
    // The exact size the index must have: 8 + 65536 * 20 = 1310728 bytes.
    constexpr off_t kIndexBytes = 8 + 65536 * 20;
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "the driver's, with a hole" : "new");
        testsupport::TempFolder cache;
        const std::filesystem::path index = cache.Path() / "mesa_shader_cache" / "index";
        if (before) {
            std::filesystem::create_directories(index.parent_path());
            cache.Write("mesa_shader_cache/index", "keys");
            // Growing the four-byte file sets its length without writing the rest, which leaves
            // the hole the call has to fill.
            std::filesystem::resize_file(index, kIndexBytes);
        }
        const Environment environment({nullptr, nullptr, cache.Path().c_str()});
        EXPECT_EQ(gfx::TurnOffDriverCacheWithoutRoom(), std::nullopt);
        EXPECT_EQ(std::getenv(kDisable), nullptr);
        struct stat status {};
        ASSERT_EQ(stat(index.c_str(), &status), 0);
        EXPECT_EQ(status.st_size, kIndexBytes);
        // The length alone cannot show a hole. st_blocks counts units of 512 bytes really
        // allocated, so a whole index needs at least 2561 of them.
        EXPECT_GE(status.st_blocks * 512, kIndexBytes) << "a hole in the index";
        if (before) {
            EXPECT_EQ(cache.Read("mesa_shader_cache/index").substr(0, 4), "keys");
        }
    }
}

// A file system without the room for the index: the cache is turned off, and no index that the
// driver would map is left behind.
TEST(DriverShaderCache, AFolderThatCannotHoldTheIndexTurnsTheCacheOffAndLeavesNone) {
    if (!testsupport::OwnMountsAllowed()) GTEST_SKIP() << "no mounts of a process's own here";
    testsupport::TempFolder cache;
    const std::filesystem::path folder = cache.Path() / "mesa_shader_cache";
    std::filesystem::create_directories(folder);
    // A child process does the work, so that the refused writes and the changed environment end
    // with it. Its checks report through exit codes, one for each step from 3 to 6, as a failed
    // assertion in the child would not reach the parent.
    const testsupport::ChildResult result = testsupport::RunForked(
        [&] {
            if (!testsupport::RefuseWritesIn(folder, testsupport::Refusal::Full)) _exit(3);
            const Environment environment({nullptr, nullptr, cache.Path().c_str()});
            const std::optional<std::string> said = gfx::TurnOffDriverCacheWithoutRoom();
            if (!said || said->find("cannot hold its index (No space left on device)") == std::string::npos) _exit(4);
            // An index left behind would be mapped by the driver, and writing to a mapping without
            // room on the disk kills the process.
            if (std::filesystem::exists(folder / "index")) _exit(5);
            if (std::getenv(kDisable) == nullptr) _exit(6);
        },
        60);
    EXPECT_TRUE(result.finished && result.exited && result.exitCode == 0)
        << "exit " << result.exitCode << "\n" << result.err;
}

TEST(DriverShaderCache, AFolderThatCannotBeMadeTurnsTheCacheOffAndSaysWhy) {
    testsupport::TempFolder cache;
    // A file where the folder should be: nothing can be made in it.
    cache.Write("taken", "not a folder");
    const std::string taken = (cache.Path() / "taken").string();
    // Starts from false, not from an unset variable, so the call must also replace a value that is
    // already there.
    const Environment environment({"false", nullptr, taken.c_str()});
    const std::optional<std::string> said = gfx::TurnOffDriverCacheWithoutRoom();
    ASSERT_TRUE(said.has_value());
    // rfind with position 0 tests for a beginning only. The system's own reason follows the
    // bracket and is left open.
    EXPECT_EQ(said->rfind("the graphics driver's shader cache is off for this run: its folder " + taken +
                              "/mesa_shader_cache cannot hold its index (",
                          0),
              0u)
        << *said;
    ASSERT_NE(std::getenv(kDisable), nullptr);
    EXPECT_STREQ(std::getenv(kDisable), "true");
    EXPECT_EQ(gfx::TurnOffDriverCacheWithoutRoom(), std::nullopt) << "once off, it is left alone";
}

}  // namespace
