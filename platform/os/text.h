#pragma once
// UTF-16 is the stored and in-memory text of the game; 8-bit text is UTF-8 here
// (it stands for the ANSI code page of the original platform).
#include <cstdarg>
#include <string>
#include <string_view>

namespace os {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// Length of a terminated UTF-16 string; 0 for null.
size_t Utf16Length(const char16_t* text);

// C-runtime formatting with the Windows meaning of string conversions:
// in a wide format "%s" takes const char16_t* and "%S"/"%hs" take const char*;
// in a narrow format "%s" takes const char* and "%S"/"%ls" take const char16_t*.
// Every other conversion behaves as in printf. A null string prints "(null)".
std::string FormatNarrowV(const char* format, va_list args);
std::string FormatNarrow(const char* format, ...);
std::u16string FormatWideV(const char16_t* format, va_list args);
std::u16string FormatWide(const char16_t* format, ...);

}  // namespace os
