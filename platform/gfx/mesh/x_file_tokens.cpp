/*
 * Turns the body of an X file into one stream of tokens, the same for the text and the binary
 * form, so that a caller need not know which it reads. Peek and Next both go through Read, which
 * picks the form; Peek holds one token back until Next hands it out. The reading position moves on
 * as a token is read, so after a Peek it already stands behind the held token. Commas and
 * semicolons are dropped in both forms, and damage is thrown as XFileDamage.
 */
#include "platform/gfx/mesh/x_file_tokens.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstring>

namespace gfx {

namespace {

// The binary form's token codes.
enum : uint16_t {
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kFirstPunctuation = 12,  // parentheses, brackets, angles and the dot of template definitions
    kComma = 19,
    kSemicolon = 20,
    kTemplate = 31,
    kFirstTypeName = 40,  // WORD, DWORD, FLOAT ... of template definitions
    kLastTypeName = 53,
};

constexpr size_t kGuidBytes = 16;
constexpr size_t kIntegerBytes = 4;

// Signs and the dot belong to words so that -1.5e+3 stays in one piece; TextWord decides
// afterwards whether it is a number or a name.
bool IsWordChar(uint8_t c) { return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '+' || c == '.'; }

}  // namespace

// start must not be past the end of the body: ReadText recognises the end by equality alone.
XFileTokens::XFileTokens(std::span<const uint8_t> body, XFileFormat format, bool doubles, size_t start)
    : m_body(body), m_format(format), m_doubles(doubles), m_at(start) {}

const XToken& XFileTokens::Peek() {
    if (!m_peeked) m_peeked = Read();
    return *m_peeked;
}

XToken XFileTokens::Next() {
    if (!m_peeked) return Read();
    XToken token = std::move(*m_peeked);
    // Moving out of an optional leaves it engaged, so without the reset the next call would return
    // the emptied token again.
    m_peeked.reset();
    return token;
}

// An upper bound for checking a count before anything is sized by it. With "1;2;3" left, five
// characters give room for (5 + 1) / 2 = 3 numbers; once the 1 is peeked, four remain, giving 2
// plus the peeked one.
bool XFileTokens::CanHold(uint64_t numbers) {
    const uint64_t peeked = m_peeked && m_peeked->kind == XTokenKind::Number ? 1 : 0;
    // A text number takes a character and something to end it; a binary one four bytes.
    const uint64_t room = m_format == XFileFormat::Text ? (Left() + 1) / 2 : m_listLeft + Left() / kIntegerBytes;
    return numbers <= room + peeked;
}

// Never returns, so the checks that call it need no other way out. The position reported is how
// far reading had got, which may be behind the start of the bad token.
void XFileTokens::Damaged(const char* what) const { throw XFileDamage{what, m_at}; }

XToken XFileTokens::Read() { return m_format == XFileFormat::Text ? ReadText() : ReadBinary(); }

std::span<const uint8_t> XFileTokens::Take(size_t size) {
    if (size > Left()) Damaged("a value runs past the end");
    const std::span<const uint8_t> taken = m_body.subspan(m_at, size);
    m_at += size;
    return taken;
}

// Assembles the bytes lowest first whatever the host's byte order: 0A 00 gives 10, an opening
// brace.
uint32_t XFileTokens::TakeWord(size_t size) {
    const std::span<const uint8_t> bytes = Take(size);
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

void XFileTokens::SkipSpaceAndComments() {
    while (m_at < m_body.size()) {
        const uint8_t c = m_body[m_at];
        const bool comment = c == '#' || (c == '/' && m_at + 1 < m_body.size() && m_body[m_at + 1] == '/');
        if (comment) {
            while (m_at < m_body.size() && m_body[m_at] != '\n') ++m_at;
        } else if (std::isspace(c) != 0 || c == ',' || c == ';' || c == 0) {
            // Separators count as space, so "1;2;;3" reads as three numbers and no empty value
            // shows between the two semicolons.
            ++m_at;
        } else {
            return;
        }
    }
}

XToken XFileTokens::ReadText() {
    SkipSpaceAndComments();
    const size_t start = m_at;
    if (m_at == m_body.size()) return {XTokenKind::End, {}, 0.0, start};
    const uint8_t c = m_body[m_at];
    if (c == '{' || c == '}') {
        ++m_at;
        return {c == '{' ? XTokenKind::OpenBrace : XTokenKind::CloseBrace, {}, 0.0, start};
    }
    if (c == '"') return QuotedText(start);
    if (c == '<') return Guid(start);
    if (IsWordChar(c)) return TextWord(start);
    // Stepping over the unknown byte guarantees progress; otherwise the next read would stop at it
    // again.
    ++m_at;
    return {XTokenKind::Other, {}, 0.0, start};
}

XToken XFileTokens::TextWord(size_t start) {
    while (m_at < m_body.size() && IsWordChar(m_body[m_at])) ++m_at;
    const char* first = reinterpret_cast<const char*>(m_body.data()) + start;
    const char* last = reinterpret_cast<const char*>(m_body.data()) + m_at;
    // A number keeps its text too, for the objects named with digits alone.
    XToken token{XTokenKind::Number, std::string(first, last), 0.0, start};
    // from_chars takes no leading plus.
    const char* digits = *first == '+' ? first + 1 : first;
    const auto [end, error] = std::from_chars(digits, last, token.number);
    // The whole word must be used up: "12" is a number, while "3dcube" stops after the 3 and
    // becomes a name below.
    if (error == std::errc() && end == last) return token;
    const bool name = std::isalpha(static_cast<uint8_t>(*first)) != 0 || *first == '_' ||
                      std::isdigit(static_cast<uint8_t>(*first)) != 0;
    token.kind = name ? XTokenKind::Name : XTokenKind::Other;
    return token;
}

XToken XFileTokens::QuotedText(size_t start) {
    const auto* open = m_body.data() + m_at + 1;
    // There are no escapes: the first quote after the opening one ends the string, even on a later
    // line. Left() - 1 leaves out the opening quote, which is still unread here.
    const auto* close = static_cast<const uint8_t*>(std::memchr(open, '"', Left() - 1));
    if (close == nullptr) Damaged("a string has no closing quote");
    m_at = static_cast<size_t>(close - m_body.data()) + 1;
    return {XTokenKind::String, std::string(open, close), 0.0, start};
}

XToken XFileTokens::Guid(size_t start) {
    const auto* close = static_cast<const uint8_t*>(std::memchr(m_body.data() + m_at, '>', Left()));
    if (close == nullptr) Damaged("a GUID has no closing angle");
    m_at = static_cast<size_t>(close - m_body.data()) + 1;
    return {XTokenKind::Guid, {}, 0.0, start};
}

XToken XFileTokens::ReadBinary() {
    while (true) {
        // List values are bare, without token codes, so a running list must be emptied before the
        // next two bytes may be taken as a code.
        if (m_listLeft > 0) return ListNumber();
        const size_t start = m_at;
        // A last odd byte is padding, not a token.
        if (Left() < 2) return {XTokenKind::End, {}, 0.0, start};
        const auto code = static_cast<uint16_t>(TakeWord(2));
        switch (code) {
            case kName:
            case kString:
                return CountedText(code == kString, start);
            case kInteger:
                // The integer is unsigned, and a double holds each 32-bit value exactly.
                return {XTokenKind::Number, {}, static_cast<double>(TakeWord(kIntegerBytes)), start};
            case kGuid:
                Take(kGuidBytes);
                return {XTokenKind::Guid, {}, 0.0, start};
            case kIntegerList:
            case kFloatList:
                StartList(code == kFloatList);
                // A list's head yields no token itself; looping also copes with a count of 0,
                // where the next code follows directly.
                continue;
            case kOpenBrace:
            case kCloseBrace:
                return {code == kOpenBrace ? XTokenKind::OpenBrace : XTokenKind::CloseBrace, {}, 0.0, start};
            case kComma:
            case kSemicolon:
                continue;
            case kTemplate:
                // Gives the same name token as the word does in the text form.
                return {XTokenKind::Name, "template", 0.0, start};
            default:
                if ((code >= kFirstPunctuation && code < kComma) || (code >= kFirstTypeName && code <= kLastTypeName))
                    return {XTokenKind::Other, {}, 0.0, start};
                Damaged("an unknown binary token");
        }
    }
}

XToken XFileTokens::CountedText(bool string, size_t start) {
    const std::span<const uint8_t> text = Take(TakeWord(kIntegerBytes));
    // A string may end with its separator as a 32-bit word rather than a token.
    if (string && Left() >= 4 && (m_body[m_at] == kSemicolon || m_body[m_at] == kComma) && m_body[m_at + 1] == 0 &&
        m_body[m_at + 2] == 0 && m_body[m_at + 3] == 0) {
        // Left in place, 14 00 00 00 would read as a semicolon and then code 0, which is refused
        // as unknown.
        m_at += 4;
    }
    return {string ? XTokenKind::String : XTokenKind::Name, std::string(text.begin(), text.end()), 0.0, start};
}

void XFileTokens::StartList(bool floats) {
    const uint32_t count = TakeWord(kIntegerBytes);
    const size_t size = floats && m_doubles ? 8 : kIntegerBytes;
    // Dividing the bytes left avoids an overflow from multiplying the count. With 18 bytes left,
    // 18 / 4 = 4, so a list of 5 floats is refused here, before any of its values is handed out.
    if (count > Left() / size) Damaged("a list counts more values than the bytes left");
    m_listLeft = count;
    m_listFloats = floats;
}

XToken XFileTokens::ListNumber() {
    --m_listLeft;
    XToken token{XTokenKind::Number, {}, 0.0, m_at};
    if (!m_listFloats) {
        token.number = TakeWord(kIntegerBytes);
    } else if (m_doubles) {
        const std::span<const uint8_t> bytes = Take(8);
        uint64_t bits = 0;
        for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
        token.number = std::bit_cast<double>(bits);
    } else {
        token.number = std::bit_cast<float>(TakeWord(kIntegerBytes));
    }
    return token;
}

}  // namespace gfx
