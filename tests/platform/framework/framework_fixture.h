#pragma once
// A fresh framework for every test, on SDL's offscreen driver so that no window shows on
// a desktop, shut down again at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/framework_log.h"
#include "platform/framework/init.h"
#include "platform/framework/message_pump.h"
#include "tests/support/message_queue.h"
#include "tests/support/scoped_environment.h"

namespace zovk::test {

using testsupport::ScopedEnvironment;

// The framework's log lines of the running test.
inline std::vector<std::string>& FrameworkLog() {
    static std::vector<std::string> lines;
    return lines;
}

class FrameworkTest : public ::testing::Test {
protected:
    FrameworkTest() : m_driver("SDL_VIDEODRIVER", "offscreen") {
        FrameworkLog().clear();
        framework::SetLogSink([](const char* text) { FrameworkLog().emplace_back(text); });
    }
    // Before the derived fixture's members go: the device handlers may still write to them.
    void TearDown() override { framework::Shutdown(); }
    ~FrameworkTest() override { framework::SetLogSink(nullptr); }

    // The program name comes first, as in main's argv.
    static void CommandLine(std::vector<const char*> options) {
        options.insert(options.begin(), "zovk");
        framework::SetCommandLine(static_cast<int>(options.size()), options.data());
    }

    static constexpr auto& TakeMessages = testsupport::TakeMessages;
    static constexpr auto& Contains = testsupport::Contains;

private:
    ScopedEnvironment m_driver;
};

}  // namespace zovk::test
