#pragma once
// A fresh framework for every test, on SDL's offscreen driver so that no window shows on
// a desktop, shut down again at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/init.h"
#include "platform/framework/log_sink.h"
#include "platform/framework/message_pump.h"
#include "tests/support/message_queue.h"

namespace zovk::test {

// Sets (or with null, removes) an environment variable until the end of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (m_old) {
            setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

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
