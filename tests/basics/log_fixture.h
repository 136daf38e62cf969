#pragma once
// Logs in a fresh temporary folder (and the state folder in another), the debugger output captured, the error context empty.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/basics_globals.h"
#include "basics/error_context.h"
#include "basics/error_log.h"
#include "basics/logging.h"
#include "engine/engine_globals_reset.h"
#include "platform/os/debugger_output.h"
#include "platform/os/text.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace zovk::test {

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineGlobals();
        SetLogFolder(folder.Wide());
        os::SetDebuggerOutputSink([this](std::string_view text) { debugger += text; });
        ResetErrorContext();
    }
    void TearDown() override {
        delete g_pErrorLog;
        SetLogFolder(u"");
        os::SetDebuggerOutputSink({});
        ResetErrorContext();
        ResetEngineGlobals();
    }
    std::string SystemLog() const { return folder.Read("SystemLog.txt"); }
    std::string ErrorLog() const { return folder.Read("ErrorLog.txt"); }

    testsupport::TempFolder folder;
    // Where logs the folder refuses go ($XDG_STATE_HOME/zovk).
    testsupport::TempFolder stateHomeFolder;
    testsupport::ScopedEnvironment stateHome{"XDG_STATE_HOME", stateHomeFolder.Path().c_str()};
    std::string debugger;
};

// Text that a regular expression matches literally.
inline std::string RegexLiteral(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::string_view(R"(\^$.|?*+()[]{})").find(c) != std::string_view::npos) out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// Date and time as the logs stamp them.
inline const char* kStampPattern = R"(\d\d/\d\d/\d\d at \d\d:\d\d:\d\d)";

}  // namespace zovk::test
