/*
 * Checks that repeated InitialiseModelInfo calls on one game keep the same error log object but
 * empty it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "basics/basics_globals.h"
#include "basics/error_log.h"
#include "flow/base_game.h"
#include "tests/flow/game_fixture.h"

namespace {

class ModelInfoStart : public zovk::test::GameFixture {};

TEST_F(ModelInfoStart, EveryCallRestartsTheErrorLogOfTheSameObject) {
    CBaseGame game;
    ASSERT_EQ(game.InitialiseModelInfo(), os::S_OK);
    CErrorLog* const log = g_pErrorLog;
    ASSERT_NE(log, nullptr);
    const std::regex fresh(std::string("Game started: ") + zovk::test::kStampPattern + "\n");
    EXPECT_TRUE(std::regex_match(ErrorLog(), fresh)) << ErrorLog();

    for (int call = 0; call < 2; ++call) {
        // An error goes in before each call, so a count of 0 and a log holding nothing but the
        // start line prove that the old entry was wiped.
        g_pErrorLog->LogError(u"Texture %s not found", u"rock.dds");
        ASSERT_EQ(game.InitialiseModelInfo(), os::S_OK);
        EXPECT_EQ(g_pErrorLog, log);
        EXPECT_EQ(g_pErrorLog->GetErrorCount(), 0);
        EXPECT_TRUE(std::regex_match(ErrorLog(), fresh)) << ErrorLog();
    }
}

}  // namespace
