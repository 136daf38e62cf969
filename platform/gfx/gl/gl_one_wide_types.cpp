/*
 * Searches HLSL text for one-wide types with two patterns.
 */
#include "platform/gfx/gl/gl_one_wide_types.h"

#include <regex>

namespace gfx {

std::optional<std::string> FindOneWideType(std::string_view code) {
    // The closing word boundary keeps float1 and float1x3 but passes over float10 and float2x3.
    // This pattern runs first, so its match wins over an earlier templated one.
    static const std::regex sized(
        R"(\b(?:bool|int|uint|dword|half|float|double|min16float|min10float|min16int|min12int|min16uint)(?:1|[1-4]x1|1x[1-4])\b)");
    static const std::regex templated(R"(\b(?:vector\s*<\s*\w+\s*,\s*1\s*>|matrix\s*<\s*\w+\s*,\s*(?:1\s*,\s*\d|\d\s*,\s*1)\s*>))");
    const std::string text(code);
    std::smatch match;
    if (std::regex_search(text, match, sized) || std::regex_search(text, match, templated)) return match.str();
    return std::nullopt;
}

}  // namespace gfx
