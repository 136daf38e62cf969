#pragma once
// The current test run again in a fresh child process of the test program: what a library
// reads once per process, at its first call (OpenAL its drivers, settings and log file), is
// read anew there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// In the folder, with the variables set.
inline ChildResult RunThisTestAsChild(const TempFolder& folder,
                                      std::vector<std::pair<std::string, std::string>> environment) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ChildRun run;
    run.arguments = {std::filesystem::read_symlink("/proc/self/exe").string(),
                     "--gtest_filter=" + std::string(info->test_suite_name()) + "." + info->name()};
    run.folder = folder.Path();
    run.set = std::move(environment);
    return RunChild(run);
}

}  // namespace testsupport
