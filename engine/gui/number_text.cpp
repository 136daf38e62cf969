/*
 * Converts the UTF-16 text to UTF-8 before strtof or strtol reads it; a null pointer counts as
 * empty text.
 */
#include "engine/gui/number_text.h"

#include <cstdlib>
#include <string>

#include "platform/os/text.h"

namespace {

std::string Narrow(const char16_t* text) { return text ? os::Utf16ToUtf8(text) : std::string(); }

}  // namespace

float WideToFloat(const char16_t* text) { return std::strtof(Narrow(text).c_str(), nullptr); }

long WideToInt(const char16_t* text) { return std::strtol(Narrow(text).c_str(), nullptr, 10); }
