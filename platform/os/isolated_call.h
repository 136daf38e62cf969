#pragma once
// Work done in a copy of the process, for libraries that can crash on what they are given: the
// copy hands back the bytes the work made; a copy that crashes or is killed hands back nothing,
// and this process goes on.
#include <functional>
#include <optional>
#include <string>

namespace os {

std::optional<std::string> RunIsolated(const std::function<std::string()>& work);

}  // namespace os
