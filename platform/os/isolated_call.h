#pragma once
// Work done in a copy of the process, for libraries that can crash or hang on what they are
// given: the copy hands back the bytes the work made; a copy that crashes, is killed or runs past
// its time limit hands back nothing, and this process goes on.
#include <chrono>
#include <functional>
#include <string>

namespace os {

enum class IsolatedEnd { Answered, Stopped, OutOfTime };

struct IsolatedAnswer {
    IsolatedEnd end = IsolatedEnd::Stopped;
    // What the work made; empty unless answered.
    std::string bytes;
};

// A copy still running after limit is killed.
IsolatedAnswer RunIsolated(const std::function<std::string()>& work, std::chrono::milliseconds limit);

}  // namespace os
