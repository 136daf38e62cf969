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

// C-runtime formatting with the Windows meaning of string and character conversions:
// in a wide format "%s"/"%c" take const char16_t*/char16_t and "%S"/"%hs"/"%C"/"%hc" take
// const char*/char; in a narrow format "%s"/"%c" take const char*/char and "%S"/"%ls"/"%C"/"%lc"
// take const char16_t*/char16_t; "%ws"/"%wc" take UTF-16 in both. The Windows length prefixes
// "I64" (64 bits), "I32" (32 bits) and "I" (pointer size) are read as well, and an integer's
// "l" is 32 bits as there. Every other conversion behaves as in printf. A null string prints "(null)". A
// conversion that cannot be printed (unknown, "%n", or a width or precision above 65535) is
// printed literally; it still reads the arguments it names, so the later conversions read theirs.
//
// The narrow formatter is checked by the compiler as printf. Its Windows-only spellings (UTF-16
// strings, "I64"...) do not pass those checks: call sites give standard conversions instead
// ("%s" with Utf16ToUtf8, "%lld"). Wide formats cannot be checked.
std::string FormatNarrowV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string FormatNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::u16string FormatWideV(const char16_t* format, va_list args);
std::u16string FormatWide(const char16_t* format, ...);

}  // namespace os
