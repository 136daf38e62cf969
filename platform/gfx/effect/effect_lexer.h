#pragma once
// The tokens of an effect file's text. Comments are dropped; "#define NAME tokens" names
// are replaced by their tokens wherever they follow; other preprocessor lines are passed
// over, as the parameters they could change are not built from them.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

enum class EffectTokenKind { Identifier, Number, String, Symbol, End };

struct EffectToken {
    EffectTokenKind kind = EffectTokenKind::End;
    std::string text;  // a string's text without its quotes
    double number = 0.0;
    int line = 1;
    int column = 1;
    // Where the token lies in the text, end excluded; a #define name's tokens take the
    // place of the name.
    size_t begin = 0;
    size_t end = 0;
};

// A place in the text that does not read as an effect.
class EffectSyntaxError : public std::runtime_error {
public:
    EffectSyntaxError(int line, int column, const std::string& message)
        : std::runtime_error(message), m_line(line), m_column(column) {}
    int Line() const { return m_line; }
    int Column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

// The tokens, ending with one of kind End. Throws EffectSyntaxError.
std::vector<EffectToken> TokeniseEffect(std::string_view text);

}  // namespace gfx
