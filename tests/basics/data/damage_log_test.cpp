#include "basics/data/damage_log.h"

#include <gtest/gtest.h>

#include <string>

#include "basics/logging.h"
#include "tests/support/temp_folder.h"

namespace {

class DamageLogTest : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(m_folder.Wide()); }
    void TearDown() override { SetLogFolder(u""); }
    std::string Log() const { return m_folder.Read("SystemLog.txt"); }

    testsupport::TempFolder m_folder;
};

// A record named by its kind and index reads as one named by the text "<kind> <index>", and the
// later naming of either kind wins.
TEST_F(DamageLogTest, ALineNamesTheLastRecordNamedEitherWay) {
    CDamageLog log(u"game.zvt");
    log.Report(4, "before any record");
    log.NameRecord("definition", 12);
    log.Report(40, "a count of 3");
    log.NameRecord("editor camera");
    log.Report(50, "the file ends early");
    log.NameRecord("level", 0);
    log.Report(60, "the file ends early");
    log.Begin(u"game.zvm");
    log.Report(8, "the file ends early");
    EXPECT_EQ(Log(),
              "Error: Damaged file game.zvt, byte 4: before any record.\n"
              "Error: Damaged file game.zvt, definition 12, byte 40: a count of 3.\n"
              "Error: Damaged file game.zvt, editor camera, byte 50: the file ends early.\n"
              "Error: Damaged file game.zvt, level 0, byte 60: the file ends early.\n"
              "Error: Damaged file game.zvm, byte 8: the file ends early.\n");
}

}  // namespace
