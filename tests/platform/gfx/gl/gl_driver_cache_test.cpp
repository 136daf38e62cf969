#include "platform/gfx/gl/gl_driver_cache.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::ScopedEnvironment;

constexpr const char* kDisable = "MESA_SHADER_CACHE_DISABLE";

struct Variables {
    const char* disable;
    const char* folder;
    const char* cacheHome;
};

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder ? c.folder->string() : "none");
        const Environment environment(c.variables);
        EXPECT_EQ(gfx::DriverShaderCacheFolder(), c.folder);
    }
}

TEST(DriverShaderCache, AFolderWithRoomKeepsTheCacheOnAndIsLeftEmpty) {
    testsupport::TempFolder cache;
    const Environment environment({nullptr, nullptr, cache.Path().c_str()});
    EXPECT_EQ(gfx::TurnOffDriverCacheWithoutRoom(), std::nullopt);
    EXPECT_EQ(std::getenv(kDisable), nullptr);
    const std::filesystem::path folder = cache.Path() / "mesa_shader_cache";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "made as the driver would";
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the trial write leaves nothing behind";
}

TEST(DriverShaderCache, AFolderThatCannotTakeTheWriteTurnsTheCacheOffAndSaysWhy) {
    testsupport::TempFolder cache;
    // A file where the folder should be: nothing can be made in it.
    cache.Write("taken", "not a folder");
    const std::string taken = (cache.Path() / "taken").string();
    const Environment environment({"false", nullptr, taken.c_str()});
    const std::optional<std::string> said = gfx::TurnOffDriverCacheWithoutRoom();
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->rfind("the graphics driver's shader cache is off for this run: its folder " + taken +
                              "/mesa_shader_cache cannot take 4 MiB (",
                          0),
              0u)
        << *said;
    ASSERT_NE(std::getenv(kDisable), nullptr);
    EXPECT_STREQ(std::getenv(kDisable), "true");
    EXPECT_EQ(gfx::TurnOffDriverCacheWithoutRoom(), std::nullopt) << "once off, it is left alone";
}

}  // namespace
