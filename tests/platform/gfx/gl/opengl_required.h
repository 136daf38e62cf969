#pragma once
// A machine where no OpenGL context can be made skips the OpenGL tests, except in CI
// (CI=true), where such a machine must not turn them green by skipping them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace zovk::test {

inline bool OpenGlRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace zovk::test

// The switch keeps an if around the macro from taking its else.
#define ZOVK_WITHOUT_OPENGL(message)                                 \
    switch (0)                                                       \
    case 0:                                                          \
    default:                                                         \
        if (::zovk::test::OpenGlRequired()) GTEST_FAIL() << message; \
        else                                                         \
            GTEST_SKIP() << message
