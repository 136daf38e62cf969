#pragma once
// Names that come from files or the command line, made safe to write into a log or onto a
// terminal: a control character could end a log line early, move the cursor or start an escape
// sequence of the terminal.
#include <string>
#include <string_view>

namespace os {

// Every control character (U+0000 to U+001F, U+007F and U+0080 to U+009F) as "\xNN" with two
// upper-case hex digits; everything else as it stands.
std::u16string PrintableName(std::u16string_view name);
// A null name is "(null)", as the formatters print it.
std::u16string PrintableName(const char16_t* name);
// The same for UTF-8; a byte that is no part of a well-formed sequence is escaped too.
std::string PrintableName(std::string_view name);
// Text of several lines that holds names (a message, a compiler's words): every line's control
// characters escaped, the line feeds between them kept.
std::string PrintableText(std::string_view text);

}  // namespace os
