#include "platform/os/text.h"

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

template <typename Char>
typename FormatTraits<Char>::Out FormatGeneric(const Char* format, va_list args) {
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
        ++p;
        if (*p == '%') {
            out.push_back(*p++);
            continue;
        }
        std::string flags;
        while (*p && std::strchr("-+ #0", static_cast<char>(*p)) && *p < 0x80) flags.push_back(static_cast<char>(*p++));
        int width = -1;
        if (*p == '*') {
            width = va_arg(args, int);
            if (width < 0) {
                flags.push_back('-');
                width = -width;
            }
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') width = (width < 0 ? 0 : width * 10) + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
            }
        }
        std::string length;
        while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'I' ||
               *p == 'q') {
            length.push_back(static_cast<char>(*p++));
        }
        if (length == "I64" || length == "q") length = "ll";
        const Char conv = *p;
        if (!conv) break;
        ++p;
        std::string conversion = "%" + flags;
        if (width >= 0) conversion += std::to_string(width);
        if (precision >= 0) {
            conversion += '.';
            conversion += std::to_string(precision);
        }
        char buffer[512];
        switch (conv) {
            case 's':
            case 'S': {
                bool wide = (conv == 's') == Traits::kWideByDefault;
                if (length == "h") wide = false;
                if (length == "l" || length == "w") wide = true;
                Out text;
                if (wide) {
                    const char16_t* s = va_arg(args, const char16_t*);
                    Traits::AppendWide(text, s ? s : u"(null)");
                } else {
                    const char* s = va_arg(args, const char*);
                    Traits::AppendNarrow(text, s ? s : "(null)");
                }
                AppendPadded(out, std::move(text), flags, width, precision);
                break;
            }
            case 'c':
            case 'C': {
                const int value = va_arg(args, int);
                Out text(1, static_cast<typename Out::value_type>(value));
                AppendPadded(out, std::move(text), flags, width, -1);
                break;
            }
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o': {
                conversion += (length == "ll" || length == "j") ? "ll" : (length == "z" ? "z" : (length == "h" ? "h" : ""));
                conversion.push_back(static_cast<char>(conv));
                if (length == "ll" || length == "j") {
                    std::snprintf(buffer, sizeof buffer, conversion.c_str(), va_arg(args, long long));
                } else if (length == "z") {
                    std::snprintf(buffer, sizeof buffer, conversion.c_str(), va_arg(args, size_t));
                } else if (length == "l") {
                    // 'long' is 32 bits in the formats' home convention.
                    std::snprintf(buffer, sizeof buffer, conversion.c_str(), static_cast<int>(va_arg(args, long)));
                } else {
                    std::snprintf(buffer, sizeof buffer, conversion.c_str(), va_arg(args, int));
                }
                Traits::AppendAscii(out, buffer);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                conversion.push_back(static_cast<char>(conv));
                std::snprintf(buffer, sizeof buffer, conversion.c_str(), va_arg(args, double));
                Traits::AppendAscii(out, buffer);
                break;
            }
            case 'p': {
                std::snprintf(buffer, sizeof buffer, "%p", va_arg(args, void*));
                Traits::AppendAscii(out, buffer);
                break;
            }
            default:
                out.push_back('%');
                out.push_back(conv);
                break;
        }
    }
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

std::string FormatNarrowV(const char* format, va_list args) { return FormatGeneric<char>(format, args); }

std::string FormatNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatNarrowV(format, args);
    va_end(args);
    return out;
}

std::u16string FormatWideV(const char16_t* format, va_list args) { return FormatGeneric<char16_t>(format, args); }

std::u16string FormatWide(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string out = FormatWideV(format, args);
    va_end(args);
    return out;
}

}  // namespace os
