#include "engine/settings/settings_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "basics/logging.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

namespace {

// Characters of a number beyond the first 15 are skipped unconverted.
constexpr size_t kMaxNumberLength = 15;
constexpr size_t kMaxListNumbers = 32;
constexpr size_t kMaxSectionMessage = 63;
constexpr size_t kMaxKeyMessage = 127;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// One line without its leading blanks; begin is its offset in the whole text.
struct Line {
    size_t begin;
    std::string_view content;
};

// Takes the line at pos and moves pos past the run of line breaks after it.
Line TakeLine(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    const size_t begin = pos;
    while (pos < text.size() && !IsLineBreak(text[pos])) ++pos;
    const Line line{begin, text.substr(begin, pos - begin)};
    while (pos < text.size() && IsLineBreak(text[pos])) ++pos;
    return line;
}

bool IsComment(std::string_view line) { return !line.empty() && (line[0] == ';' || line[0] == '#'); }
bool IsHeader(std::string_view line) { return !line.empty() && line[0] == '['; }

// A header's name ends at the first "]" of its own line; without one it names nothing.
std::optional<std::string_view> HeaderName(std::string_view line) {
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return line.substr(1, close - 1);
}

// Offset of the line after the matching header. A header with nothing after it
// counts as missing too.
std::optional<size_t> FindSectionBody(std::string_view text, std::string_view section) {
    size_t pos = 0;
    while (pos < text.size()) {
        const Line line = TakeLine(text, pos);
        if (!IsHeader(line.content)) continue;
        const std::optional<std::string_view> name = HeaderName(line.content);
        if (name && EqualsIgnoringCase(*name, section)) {
            if (pos >= text.size()) return std::nullopt;
            return pos;
        }
    }
    return std::nullopt;
}

// C-runtime style conversion of a leading "-" and digits, stopping at anything else;
// out-of-range values saturate as the runtime's atol does.
int32_t ParseLong(std::string_view run) {
    size_t i = 0;
    const bool negative = !run.empty() && run[0] == '-';
    if (negative) ++i;
    int64_t value = 0;
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < run.size() && IsDigit(run[i]); ++i) {
        value = std::min(value * 10 + (run[i] - '0'), kCap);
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

struct Number {
    int32_t integer = 0;
    float single = 0.0f;
    double dbl = 0.0;
};

struct NumberList {
    std::array<Number, kMaxListNumbers> numbers{};
    size_t count = 0;
    bool decimal = false;
};

// The integer is the part before any "." (truncation toward zero).
Number ConvertNumber(std::string_view digits, bool negative) {
    Number number;
    number.integer = ParseLong(digits.substr(0, digits.find('.')));
    std::from_chars(digits.data(), digits.data() + digits.size(), number.dbl);
    if (negative) {
        number.integer = -number.integer;
        number.dbl = -number.dbl;
    }
    number.single = static_cast<float>(number.dbl);
    return number;
}

// Numbers separated by "," with nothing between them; '1, 2' is 1 and an empty 0.
std::optional<NumberList> ParseNumberList(std::string_view text, size_t pos) {
    const auto inNumber = [&](size_t at) { return at < text.size() && (IsDigit(text[at]) || text[at] == '.'); };
    if (text[pos] == '-' && !inNumber(pos + 1)) return std::nullopt;
    NumberList list;
    while (list.count < kMaxListNumbers) {
        const bool negative = pos < text.size() && text[pos] == '-';
        if (negative) ++pos;
        const size_t start = pos;
        while (inNumber(pos)) ++pos;
        const std::string_view digits = text.substr(start, std::min(pos - start, kMaxNumberLength));
        if (digits.find('.') != std::string_view::npos) list.decimal = true;
        list.numbers[list.count++] = ConvertNumber(digits, negative);
        if (pos >= text.size() || text[pos] != ',') break;
        ++pos;
    }
    return list;
}

struct StringValue {
    std::string_view chars;
};
struct RectValue {
    std::array<int32_t, 4> elements;
};
struct ColourValue {
    uint32_t word;
};
using Value = std::variant<StringValue, RectValue, ColourValue, NumberList>;

// An unclosed string runs to the end of the text.
StringValue ParseString(std::string_view text, size_t pos) {
    const size_t begin = pos + 1;
    const size_t close = std::min(text.find('"', begin), text.size());
    return {text.substr(begin, close - begin)};
}

// The next run of characters accepted by inRun after skipping to one that starts it.
template <typename Starts, typename InRun>
std::optional<std::string_view> NextRun(std::string_view text, size_t& pos, Starts starts, InRun inRun) {
    while (pos < text.size() && !starts(text[pos])) ++pos;
    if (pos >= text.size()) return std::nullopt;
    const size_t begin = pos;
    while (pos < text.size() && inRun(text[pos])) ++pos;
    return text.substr(begin, pos - begin);
}

// The text lists left, right, top, bottom.
std::optional<RectValue> ParseRect(std::string_view text, size_t pos) {
    const auto isNumberChar = [](char c) { return IsDigit(c) || c == '-'; };
    constexpr std::array<size_t, 4> kElementOrder{0, 2, 1, 3};
    RectValue rect{};
    for (size_t index : kElementOrder) {
        const std::optional<std::string_view> run = NextRun(text, pos, isNumberChar, isNumberChar);
        if (!run) return std::nullopt;
        rect.elements[index] = ParseLong(*run);
    }
    return rect;
}

std::optional<ColourValue> ParseColour(std::string_view text, size_t pos) {
    uint32_t word = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::optional<std::string_view> run = NextRun(text, pos, IsDigit, IsDigit);
        if (!run) return std::nullopt;
        word |= (static_cast<uint32_t>(ParseLong(*run)) & 0xFF) << shift;
    }
    return ColourValue{word};
}

// The value at pos; nothing when its first character starts no known form.
std::optional<Value> ParseValue(std::string_view text, size_t pos) {
    if (pos >= text.size()) return std::nullopt;
    const char first = text[pos];
    if (first == '"') return ParseString(text, pos);
    if (first == 'R') return ParseRect(text, pos + 1);
    if (first == 'C') return ParseColour(text, pos + 1);
    if (first == '-' || first == '.' || IsDigit(first)) return ParseNumberList(text, pos);
    return std::nullopt;
}

// The value of key in the section body starting at pos. Only the key's own line is
// searched for its "=": a line without one never takes the value of a later line.
std::optional<Value> FindValue(std::string_view text, size_t pos, std::string_view key) {
    while (pos < text.size()) {
        const Line line = TakeLine(text, pos);
        if (IsComment(line.content)) continue;
        if (IsHeader(line.content)) return std::nullopt;
        const std::string_view lineKey = line.content.substr(0, line.content.find_first_of(" =\t"));
        if (!EqualsIgnoringCase(lineKey, key)) continue;
        const size_t equals = line.content.find('=', lineKey.size());
        if (equals == std::string_view::npos) continue;
        size_t at = line.begin + equals + 1;
        while (at < text.size() && IsBlank(text[at])) ++at;
        std::optional<Value> value = ParseValue(text, at);
        if (value) return value;
    }
    return std::nullopt;
}

// The first count numbers of the list, as many as fit.
template <typename T>
bool StoreElements(const NumberList& list, size_t count, T (*element)(const Number&), void* out, size_t capacity) {
    const size_t fit = std::min(count, capacity / sizeof(T));
    if (fit == 0) return false;
    auto* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < fit; ++i) {
        const T v = element(list.numbers[i]);
        std::memcpy(bytes + i * sizeof(T), &v, sizeof(T));
    }
    return true;
}

int32_t AsInt32(const Number& n) { return n.integer; }
int16_t AsInt16(const Number& n) { return static_cast<int16_t>(static_cast<uint16_t>(n.integer)); }
char AsChar(const Number& n) { return static_cast<char>(static_cast<unsigned char>(n.integer)); }
bool AsBool(const Number& n) { return n.integer != 0; }
float AsSingle(const Number& n) { return n.single; }
float AsIntegerSingle(const Number& n) { return static_cast<float>(n.integer); }
double AsDouble(const Number& n) { return n.dbl; }

// One number. A decimal number stored as an integer, bool or character takes its
// integer part, i.e. it is truncated toward zero.
bool StoreFirst(const NumberList& list, void* out, uint16_t type, size_t capacity) {
    switch (type) {
        case kSettingInt32:
        case kSettingLong: return StoreElements(list, 1, AsInt32, out, capacity);
        case kSettingFloat: return StoreElements(list, 1, list.decimal ? AsSingle : AsIntegerSingle, out, capacity);
        case kSettingDouble: return StoreElements(list, 1, AsDouble, out, capacity);
        case kSettingBool: return StoreElements(list, 1, AsBool, out, capacity);
        case kSettingInt16: return StoreElements(list, 1, AsInt16, out, capacity);
        case kSettingChar: return StoreElements(list, 1, AsChar, out, capacity);
        default: return false;  // nothing stored is no success
    }
}

bool StoreList(const NumberList& list, void* out, uint16_t type, size_t capacity) {
    if (list.count < 2) return StoreFirst(list, out, type, capacity);
    switch (type) {
        case kSettingInt32:
        case kSettingLong: return StoreElements(list, list.count, AsInt32, out, capacity);
        case kSettingFloat: return StoreElements(list, list.count, AsSingle, out, capacity);
        case kSettingDouble: return StoreElements(list, list.count, AsDouble, out, capacity);
        case kSettingInt16: return StoreElements(list, list.count, AsInt16, out, capacity);
        default: return StoreFirst(list, out, type, capacity);
    }
}

bool StoreValue(const Value& value, void* out, uint16_t type, size_t capacity) {
    if (const auto* string = std::get_if<StringValue>(&value)) {
        if (capacity == 0) return false;
        const size_t length = std::min(string->chars.size(), capacity - 1);
        std::memcpy(out, string->chars.data(), length);
        static_cast<char*>(out)[length] = '\0';
        return true;
    }
    if (const auto* rect = std::get_if<RectValue>(&value)) {
        if (capacity < sizeof(rect->elements)) return false;
        std::memcpy(out, rect->elements.data(), sizeof(rect->elements));
        return true;
    }
    if (const auto* colour = std::get_if<ColourValue>(&value)) {
        if (capacity < sizeof(colour->word)) return false;
        std::memcpy(out, &colour->word, sizeof(colour->word));
        return true;
    }
    return StoreList(std::get<NumberList>(value), out, type, capacity);
}

void ReportMissing(const std::string& message, size_t limit) {
    LogSystemMessage("Error: %s\n", os::CutUtf8(message, limit).c_str());
}

}  // namespace

CSettingsFile::CSettingsFile(const char* text, int32_t length) : m_length(length), m_text(text) {}

bool CSettingsFile::GetValue(const char* section, const char* key, void* out, uint16_t type, bool report,
                             size_t capacity) const {
    if (section == nullptr || key == nullptr || out == nullptr) return false;
    const size_t length = (m_text == nullptr || m_length <= 0) ? 0 : strnlen(m_text, static_cast<size_t>(m_length));
    const std::string_view text(m_text == nullptr ? "" : m_text, length);

    const std::optional<size_t> body = FindSectionBody(text, section);
    if (!body) {
        if (report) ReportMissing(os::FormatNarrow("Could not find section %s", section), kMaxSectionMessage);
        return false;
    }
    const std::optional<Value> value = FindValue(text, *body, key);
    if (!value) {
        if (report) ReportMissing(os::FormatNarrow("Could not find %s::%s", section, key), kMaxKeyMessage);
        return false;
    }
    return StoreValue(*value, out, type, capacity);
}
