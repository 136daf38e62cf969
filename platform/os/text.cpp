#include "platform/os/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace os {

namespace {

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; malformed bytes become U+FFFD one at a time.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

template <typename Char>
struct FormatTraits;

template <>
struct FormatTraits<char> {
    using Out = std::string;
    static void AppendAscii(Out& out, const std::string& s) { out += s; }
    static void AppendNarrow(Out& out, const char* s) { out += s; }
    static void AppendWide(Out& out, const char16_t* s) { out += Utf16ToUtf8(s); }
    static constexpr bool kWideByDefault = false;
};

template <>
struct FormatTraits<char16_t> {
    using Out = std::u16string;
    static void AppendAscii(Out& out, const std::string& s) { out += Utf8ToUtf16(s); }
    static void AppendNarrow(Out& out, const char* s) { out += Utf8ToUtf16(s); }
    static void AppendWide(Out& out, const char16_t* s) { out += s; }
    static constexpr bool kWideByDefault = true;
};

// Applies width, precision and the '-' flag of a string conversion to text of either width.
template <typename Out>
void AppendPadded(Out& out, Out text, const std::string& flags, int width, int precision) {
    if (precision >= 0 && text.size() > static_cast<size_t>(precision)) text.resize(precision);
    const size_t pad = width > 0 && text.size() < static_cast<size_t>(width) ? width - text.size() : 0;
    const bool left = flags.find('-') != std::string::npos;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
}

// The largest width or precision a conversion may have. The runtimes fail the whole call
// when a width or precision does not fit in an int; here a larger number (written or given
// by '*') makes its conversion invalid instead: it is printed literally as written, and its
// arguments are still read so that the later conversions read their own. The limit also
// keeps one conversion from padding to gigabytes.
constexpr int kFieldLimit = 65535;

// Reads the digits at p; false when the number is above kFieldLimit (p still passes them all).
template <typename Char>
bool ParseField(const Char*& p, int& value) {
    value = 0;
    bool fits = true;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (fits) value = value * 10 + (*p - '0');
        if (value > kFieldLimit) fits = false;
    }
    return fits;
}

// The length modifiers: C's, and the Windows runtime's "I64" (64 bits), "I32" (32 bits),
// "I" (pointer size) and "w" (a wide character or string).
enum class Length {
    kNone, kChar, kShort, kLong, kLongLong, kIntMax, kSize, kPtrDiff, kLongDouble, kWide, kInt32, kPointer
};

template <typename Char>
Length ParseLength(const Char*& p) {
    switch (*p) {
        case 'h':
            if (*++p != 'h') return Length::kShort;
            ++p;
            return Length::kChar;
        case 'l':
            if (*++p != 'l') return Length::kLong;
            ++p;
            return Length::kLongLong;
        case 'q': ++p; return Length::kLongLong;
        case 'L': ++p; return Length::kLongDouble;
        case 'j': ++p; return Length::kIntMax;
        case 'z': ++p; return Length::kSize;
        case 't': ++p; return Length::kPtrDiff;
        case 'w': ++p; return Length::kWide;
        case 'I':
            ++p;
            if (p[0] == '6' && p[1] == '4') {
                p += 2;
                return Length::kLongLong;
            }
            if (p[0] == '3' && p[1] == '2') {
                p += 2;
                return Length::kInt32;
            }
            return Length::kPointer;
        default: return Length::kNone;
    }
}

// snprintf of one conversion, however long its text.
template <typename T>
std::string CFormat(const std::string& conversion, T value) {
    char small[128];
    const int n = std::snprintf(small, sizeof small, conversion.c_str(), value);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
    std::string text(n, '\0');
    std::snprintf(text.data(), text.size() + 1, conversion.c_str(), value);
    return text;
}

// Reads an integer argument of the given length, as the value the conversion prints ("L" on an
// integer is "ll", as in glibc).
long long ReadSigned(va_list& args, Length length) {
    switch (length) {
        case Length::kLongLong:
        case Length::kLongDouble: return va_arg(args, long long);
        case Length::kIntMax: return va_arg(args, std::intmax_t);
        case Length::kSize:
        case Length::kPtrDiff:
        case Length::kPointer: return va_arg(args, std::ptrdiff_t);
        // 'long' is 32 bits in the formats' home convention.
        case Length::kLong: return static_cast<int>(va_arg(args, long));
        case Length::kShort: return static_cast<short>(va_arg(args, int));
        case Length::kChar: return static_cast<signed char>(va_arg(args, int));
        default: return va_arg(args, int);
    }
}

unsigned long long ReadUnsigned(va_list& args, Length length) {
    switch (length) {
        case Length::kLongLong:
        case Length::kLongDouble: return va_arg(args, unsigned long long);
        case Length::kIntMax: return va_arg(args, std::uintmax_t);
        case Length::kSize:
        case Length::kPtrDiff:
        case Length::kPointer: return va_arg(args, std::size_t);
        case Length::kLong: return static_cast<unsigned>(va_arg(args, unsigned long));
        case Length::kShort: return static_cast<unsigned short>(va_arg(args, unsigned));
        case Length::kChar: return static_cast<unsigned char>(va_arg(args, unsigned));
        default: return va_arg(args, unsigned);
    }
}

// va_list is an array type on some targets: passing it on by reference lets the helpers
// above read from the caller's list.
template <typename Char>
typename FormatTraits<Char>::Out FormatGeneric(const Char* format, va_list& args) {
    using Traits = FormatTraits<Char>;
    using Out = typename Traits::Out;
    Out out;
    if (!format) return out;
    const Char* p = format;
    while (*p) {
        if (*p != '%') {
            out.push_back(*p++);
            continue;
        }
        const Char* const start = p++;
        if (*p == '%') {
            out.push_back(*p++);
            continue;
        }
        std::string flags;
        while (*p && *p < 0x80 && std::strchr("-+ #0", static_cast<char>(*p))) flags.push_back(static_cast<char>(*p++));
        bool valid = true;
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            ++p;
            if (width < -kFieldLimit || width > kFieldLimit) {
                valid = false;
            } else if (width < 0) {
                flags.push_back('-');
                width = -width;
            }
        } else if (*p >= '0' && *p <= '9') {
            valid = ParseField(p, width);
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                precision = va_arg(args, int);  // a negative one counts as omitted
                ++p;
                if (precision > kFieldLimit) valid = false;
            } else if (!ParseField(p, precision)) {
                valid = false;
            }
        }
        const Length length = ParseLength(p);
        const Char conv = *p;
        if (!conv) {
            out.append(start, p);  // cut by the end of the format
            break;
        }
        ++p;
        if (!valid) {
            width = -1;
            precision = -1;
        }
        std::string conversion = "%" + flags;
        if (width >= 0) conversion += std::to_string(width);
        if (precision >= 0) {
            conversion += '.';
            conversion += std::to_string(precision);
        }
        Out text;
        switch (conv) {
            case 's':
            case 'S':
            case 'c':
            case 'C': {
                bool wide = (conv == 's' || conv == 'c') == Traits::kWideByDefault;
                if (length == Length::kShort) wide = false;
                if (length == Length::kLong || length == Length::kWide) wide = true;
                if (conv == 's' || conv == 'S') {
                    if (wide) {
                        const char16_t* s = va_arg(args, const char16_t*);
                        Traits::AppendWide(text, s ? s : u"(null)");
                    } else {
                        const char* s = va_arg(args, const char*);
                        Traits::AppendNarrow(text, s ? s : "(null)");
                    }
                } else {
                    // A character converts as a string of one code unit would.
                    const int value = va_arg(args, int);
                    if (value == 0) {
                        text.push_back(0);
                    } else if (wide) {
                        const char16_t s[2] = {static_cast<char16_t>(value), 0};
                        Traits::AppendWide(text, s);
                    } else {
                        const char s[2] = {static_cast<char>(value), 0};
                        Traits::AppendNarrow(text, s);
                    }
                    precision = -1;
                }
                if (!valid) break;
                Out padded;
                AppendPadded(padded, std::move(text), flags, width, precision);
                text = std::move(padded);
                break;
            }
            // Integers are read at their length, cut to it, and printed as long long.
            case 'd':
            case 'i':
                conversion += "ll";
                conversion.push_back(static_cast<char>(conv));
                Traits::AppendAscii(text, CFormat(conversion, ReadSigned(args, length)));
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                conversion += "ll";
                conversion.push_back(static_cast<char>(conv));
                Traits::AppendAscii(text, CFormat(conversion, ReadUnsigned(args, length)));
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (length == Length::kLongDouble) {
                    conversion.push_back('L');
                    conversion.push_back(static_cast<char>(conv));
                    Traits::AppendAscii(text, CFormat(conversion, va_arg(args, long double)));
                } else {
                    conversion.push_back(static_cast<char>(conv));
                    Traits::AppendAscii(text, CFormat(conversion, va_arg(args, double)));
                }
                break;
            case 'p':
                Traits::AppendAscii(text, CFormat("%p", va_arg(args, void*)));
                break;
            case 'n':
                // Nothing is written through the pointer (the Windows runtime refuses "%n"
                // too); the conversion is printed literally.
                static_cast<void>(va_arg(args, void*));
                valid = false;
                break;
            default:
                // An unknown conversion is printed literally and reads no argument.
                valid = false;
                break;
        }
        if (valid) {
            out += text;
        } else {
            out.append(start, p);
        }
    }
    return out;
}

// Formats from a copy, so that the caller's list is left as it was handed over.
template <typename Char>
typename FormatTraits<Char>::Out FormatCopy(const Char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    typename FormatTraits<Char>::Out out = FormatGeneric<Char>(format, copy);
    va_end(copy);
    return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) AppendCodePoint(out, DecodeUtf8(text, i));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

size_t Utf16Length(const char16_t* text) {
    if (!text) return 0;
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::string FormatNarrowV(const char* format, va_list args) { return FormatCopy(format, args); }

std::string FormatNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatNarrowV(format, args);
    va_end(args);
    return out;
}

std::u16string FormatWideV(const char16_t* format, va_list args) { return FormatCopy(format, args); }

std::u16string FormatWide(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = FormatWideV(format, args);
    va_end(args);
    return out;
}

}  // namespace os
