#pragma once
// A machine where no OpenGL context can be made skips the OpenGL tests, except in CI
// (CI=true), where such a machine must not turn them green by skipping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace zovk::test {

inline bool OpenGlRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

// Skips the test, or fails it in CI; the caller returns at once.
inline void WithoutOpenGl(const std::string& why) {
    if (OpenGlRequired()) {
        GTEST_FAIL() << why;
    } else {
        GTEST_SKIP() << why;
    }
}

}  // namespace zovk::test
