#include "platform/os/isolated_call.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

TEST(IsolatedCall, TheWorksBytesComeBackWholeAndItsMemoryStaysItsOwn) {
    int touched = 0;
    // More than a pipe holds at once, so the answer is read while the copy still writes.
    const std::optional<std::string> answer = os::RunIsolated([&] {
        touched = 1;
        return std::string(1 << 20, 'z') + "end";
    });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->size(), (1u << 20) + 3);
    EXPECT_EQ(answer->substr(answer->size() - 3), "end");
    EXPECT_EQ(touched, 0) << "the work ran in a copy of the process";
    EXPECT_EQ(os::RunIsolated([] { return std::string(); }), std::string());
}

TEST(IsolatedCall, AWorkThatIsKilledGivesNothingAndTheCallerGoesOn) {
    EXPECT_EQ(os::RunIsolated([]() -> std::string {
                  std::raise(SIGKILL);
                  return "never";
              }),
              std::nullopt);
    EXPECT_EQ(os::RunIsolated([] { return std::string("after"); }), std::string("after"));
}

}  // namespace
