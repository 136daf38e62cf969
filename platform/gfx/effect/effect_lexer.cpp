/*
 * Turns the text of an effect into a flat list of tokens in one forward pass. Each round of Run
 * skips blanks and comments, then either reads a whole '#' line as a directive or reads one token
 * and passes it to Append, which puts a macro's tokens in place of its name. Only Advance moves
 * the read position, so line, column and the line-start flag stay in step with it. Macro bodies
 * are tokenised when they are defined, so a definition affects only the text after it.
 */
#include "platform/gfx/effect/effect_lexer.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>

namespace gfx {

namespace {

// The cast matters for bytes above 127: where char is signed they would be negative, and the
// cctype functions are undefined for those.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Lexer {
public:
    explicit Lexer(std::string_view text) : m_text(text) {}

    std::vector<EffectToken> Run() {
        std::vector<EffectToken> tokens;
        for (;;) {
            SkipSpaceAndComments();
            if (AtEnd()) break;
            // Blanks and comments do not clear the flag, so an indented '#' still opens a
            // directive. Once a token has been read, a '#' is an ordinary symbol until Advance
            // passes a newline.
            if (m_atLineStart && Peek() == '#') {
                Directive();
                continue;
            }
            m_atLineStart = false;
            const size_t begin = m_position;
            EffectToken token = Next();
            token.begin = begin;
            token.end = m_position;
            Append(tokens, std::move(token));
        }
        // The End token carries the place where reading stopped, so a complaint about missing
        // input has a line and column to show.
        EffectToken end;
        end.line = m_line;
        end.column = m_column;
        end.begin = end.end = m_position;
        tokens.push_back(end);
        return tokens;
    }

private:
    bool AtEnd() const { return m_position >= m_text.size(); }
    // Reads '\0' past the end, which lets callers look ahead without a bounds check. A NUL byte in
    // the text looks the same, so loops that must tell the two apart also ask AtEnd.
    char Peek(size_t ahead = 0) const {
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : '\0';
    }

    void Advance() {
        if (Peek() == '\n') {
            ++m_line;
            m_column = 1;
            m_atLineStart = true;
        } else {
            ++m_column;
        }
        ++m_position;
    }

    [[noreturn]] void Fail(const std::string& message) const { throw EffectSyntaxError(m_line, m_column, message); }

    void SkipSpaceAndComments() {
        while (!AtEnd()) {
            if (std::isspace(static_cast<unsigned char>(Peek()))) {
                Advance();
            } else if (Peek() == '/' && Peek(1) == '/') {
                while (!AtEnd() && Peek() != '\n') Advance();
            } else if (Peek() == '/' && Peek(1) == '*') {
                // Kept from the opening of the comment, because by the time the missing end is
                // noticed the position is at the end of the text.
                const int line = m_line;
                const int column = m_column;
                Advance();
                Advance();
                while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
                if (AtEnd()) throw EffectSyntaxError(line, column, "unterminated comment");
                Advance();
                Advance();
            } else {
                return;
            }
        }
    }

    // A directive line, with its backslash continuations.
    void Directive() {
        // The place of the '#', since continuations can move m_line on before Define reports an
        // error.
        const int line = m_line;
        const int column = m_column;
        std::string text;
        Advance();
        while (!AtEnd() && Peek() != '\n') {
            // A backslash before "\n" or "\r\n" joins the next line with a space, which keeps the
            // tokens on either side apart: "1\" followed by a line "2" gives "1 2". The newline
            // that ends the directive is left for SkipSpaceAndComments.
            if (Peek() == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n'))) {
                while (Peek() != '\n') Advance();
                Advance();
                text.push_back(' ');
                continue;
            }
            text.push_back(Peek());
            Advance();
        }
        Define(text, line, column);
    }

    void Define(std::string_view directive, int line, int column) {
        size_t at = directive.find_first_not_of(" \t");
        // With nothing but blanks after the '#', substr starts at size(), which yields an empty
        // view; npos itself would make it throw.
        if (directive.substr(at == std::string_view::npos ? directive.size() : at, 6) != "define") return;
        at = directive.find_first_not_of(" \t", at + 6);
        if (at == std::string_view::npos || !IsIdentifierStart(directive[at])) {
            throw EffectSyntaxError(line, column, "#define without a name");
        }
        size_t end = at;
        while (end < directive.size() && IsIdentifierPart(directive[end])) ++end;
        // Only a '(' that touches the name means macro arguments. "#define A (1)" has a blank
        // between and is accepted with the body "(", "1", ")".
        if (end < directive.size() && directive[end] == '(') {
            throw EffectSyntaxError(line, column, "macros with arguments are not supported");
        }
        std::vector<EffectToken> body = Lexer(directive.substr(end)).Run();
        // Run ends every list with an End token, which must not be pasted into the middle of the
        // output.
        body.pop_back();
        for (EffectToken& token : body) {
            token.line = line;
            token.column = column;
        }
        // A later definition of the same name replaces the earlier one. A name with no tokens
        // after it gets an empty body, so its uses disappear from the output.
        m_defines[std::string(directive.substr(at, end - at))] = std::move(body);
    }

    void Append(std::vector<EffectToken>& tokens, EffectToken token) const {
        if (token.kind == EffectTokenKind::Identifier) {
            auto found = m_defines.find(token.text);
            if (found != m_defines.end()) {
                // Copies each stored token, as the body is needed again for the next use. All of
                // them take the range of the name: with the body "1 , 2" and the name at 10 to 13,
                // three tokens each span 10 to 13.
                for (EffectToken replacement : found->second) {
                    replacement.line = token.line;
                    replacement.column = token.column;
                    replacement.begin = token.begin;
                    replacement.end = token.end;
                    tokens.push_back(std::move(replacement));
                }
                return;
            }
        }
        tokens.push_back(std::move(token));
    }

    // Expects to stand on a character that is neither blank nor part of a comment, as Run ensures.
    // Symbols are single characters, so "-1" becomes a symbol and a number, and "==" becomes two
    // symbols.
    EffectToken Next() {
        EffectToken token;
        token.line = m_line;
        token.column = m_column;
        const char c = Peek();
        if (IsIdentifierStart(c)) {
            token.kind = EffectTokenKind::Identifier;
            while (IsIdentifierPart(Peek())) {
                token.text.push_back(Peek());
                Advance();
            }
        } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
            Number(token);
        } else if (c == '"') {
            String(token);
        } else {
            token.kind = EffectTokenKind::Symbol;
            token.text.assign(1, c);
            Advance();
        }
        return token;
    }

    void Number(EffectToken& token) {
        token.kind = EffectTokenKind::Number;
        const size_t start = m_position;
        if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            Advance();
            Advance();
            while (std::isxdigit(static_cast<unsigned char>(Peek()))) Advance();
            uint64_t value = 0;
            const std::string_view digits = m_text.substr(start + 2, m_position - start - 2);
            // Fails for "0x" without digits and for values that need more than 64 bits.
            if (std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ec != std::errc{}) {
                Fail("bad hexadecimal number");
            }
            token.number = static_cast<double>(value);
        } else {
            while (IsDigit(Peek()) || Peek() == '.') Advance();
            // The exponent is taken only if a digit follows, directly or after a sign. The two
            // steps pass 'e' and the sign or first digit; the loop takes the rest.
            if ((Peek() == 'e' || Peek() == 'E') &&
                (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
                Advance();
                Advance();
                while (IsDigit(Peek())) Advance();
            }
            const std::string_view digits = m_text.substr(start, m_position - start);
            const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), token.number);
            // The scan above accepts any mix of digits and dots, so the end pointer has to be
            // checked too: for "1.2.3" the conversion stops after "1.2".
            if (parsed.ec != std::errc{} || parsed.ptr != digits.data() + digits.size()) Fail("bad number");
        }
        while (std::string_view("fFhHlLuU").find(Peek()) != std::string_view::npos) Advance();
        // Letters left after the suffixes make the whole thing invalid, as in "2D". A valid "1.5f"
        // has the number 1.5 and keeps "1.5f" as its text.
        if (IsIdentifierPart(Peek())) Fail("bad number");
        token.text.assign(m_text.substr(start, m_position - start));
    }

    void String(EffectToken& token) {
        token.kind = EffectTokenKind::String;
        Advance();
        while (!AtEnd() && Peek() != '"' && Peek() != '\n') {
            // The backslash is dropped and the character after it is kept as it is, so \" puts a
            // quote in the text without ending the string.
            if (Peek() == '\\' && Peek(1) != '\0') Advance();
            token.text.push_back(Peek());
            Advance();
        }
        if (Peek() != '"') throw EffectSyntaxError(token.line, token.column, "unterminated string");
        Advance();
    }

    // A view only: the text must outlive the lexer. Tokens hold their own copies of what they
    // need.
    std::string_view m_text;
    size_t m_position = 0;
    int m_line = 1;
    int m_column = 1;
    // Starts true so that a directive on the first line is recognised.
    bool m_atLineStart = true;
    std::map<std::string, std::vector<EffectToken>, std::less<>> m_defines;
};

}  // namespace

std::vector<EffectToken> TokeniseEffect(std::string_view text) { return Lexer(text).Run(); }

}  // namespace gfx
