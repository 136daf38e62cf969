#pragma once
// Puts the globals of a test program's floor back to their first values before and after every
// test, so that no test starts from what another left, and none leaves a global pointing at an
// object of its own. A test folder registers its floor's reset once, in a file of its own:
//   ZOVK_RESET_GLOBALS_AROUND_EACH_TEST(ResetGameGlobals);
#include <gtest/gtest.h>

namespace testsupport {

class GlobalsResetListener : public ::testing::EmptyTestEventListener {
public:
    explicit GlobalsResetListener(void (*reset)()) : m_reset(reset) {}

    void OnTestStart(const ::testing::TestInfo&) override { m_reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { m_reset(); }

private:
    void (*m_reset)();
};

// The test framework owns the listener once it is appended.
inline bool ResetGlobalsAroundEachTest(void (*reset)()) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalsResetListener(reset));
    return true;
}

}  // namespace testsupport

#define ZOVK_RESET_GLOBALS_AROUND_EACH_TEST(reset) \
    [[maybe_unused]] static const bool kGlobalsResetAroundEachTest = testsupport::ResetGlobalsAroundEachTest(&reset)
