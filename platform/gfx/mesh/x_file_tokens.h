#pragma once
// The tokens of an X file's body, in text or binary form, read without ever passing its end.
// Separators (commas and semicolons) are passed over: the templates say how many values
// come, so only the values matter.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/mesh/x_file_damage.h"

namespace gfx {

enum class XFileFormat { Text, Binary };

enum class XTokenKind { Name, String, Number, Guid, OpenBrace, CloseBrace, Other, End };

struct XToken {
    XTokenKind kind = XTokenKind::End;
    std::string text;  // of a name or a string, and of a number in text
    double number = 0.0;
    size_t start = 0;  // offset in the body
};

class XFileTokens {
public:
    // doubles: the binary form stores its floats in 64 bits. The bytes must outlive the tokens.
    XFileTokens(std::span<const uint8_t> body, XFileFormat format, bool doubles, size_t start = 0);

    const XToken& Peek();
    XToken Next();
    // Whether what is left of the body can hold that many more numbers.
    bool CanHold(uint64_t numbers);
    // Where the next token begins.
    size_t Offset() const { return m_peeked ? m_peeked->start : m_at; }

    [[noreturn]] void Damaged(const char* what) const;

private:
    XToken Read();
    XToken ReadText();
    XToken ReadBinary();
    void SkipSpaceAndComments();
    XToken TextWord(size_t start);
    XToken QuotedText(size_t start);
    XToken Guid(size_t start);
    XToken CountedText(bool string, size_t start);
    XToken ListNumber();
    void StartList(bool floats);
    std::span<const uint8_t> Take(size_t size);
    uint32_t TakeWord(size_t size);
    size_t Left() const { return m_body.size() - m_at; }

    std::span<const uint8_t> m_body;
    XFileFormat m_format;
    bool m_doubles;
    size_t m_at;
    std::optional<XToken> m_peeked;
    uint32_t m_listLeft = 0;
    bool m_listFloats = false;
};

}  // namespace gfx
