/*
 * Parses the text of an input script into events ordered by frame, and turns one such event into
 * an SDL event. ReadInputScript cuts the text into lines; ReadLine takes the frame and the kind
 * off the front of a line, and ReadArguments reads what that kind needs from the remainder. Errors
 * travel up as text, an empty string meaning success, and the first one ends the reading.
 */
#include "platform/framework/input_script.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace framework {

namespace {

struct Line {
    std::string_view text;
    size_t number;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The next word of text, removed from it.
std::string_view TakeWord(std::string_view& text) {
    // Trimming first lets words be parted by several blanks or tabs. With nothing left the result
    // is an empty word, which the number, button, kind and file name checks reject, so a missing
    // argument needs no test of its own.
    text = Trim(text);
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Succeeds only when the entire word is a number within least and most, both included. "12x" fails
// because from_chars stops before the x, an empty word fails with an error, and so does a value
// too large for the type.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view word, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint8_t> ButtonOf(std::string_view name) {
    if (name == "left") return SDL_BUTTON_LEFT;
    if (name == "middle") return SDL_BUTTON_MIDDLE;
    if (name == "right") return SDL_BUTTON_RIGHT;
    if (name == "x1") return SDL_BUTTON_X1;
    if (name == "x2") return SDL_BUTTON_X2;
    return std::nullopt;
}

std::optional<ScriptedEventKind> KindOf(std::string_view name) {
    if (name == "keydown") return ScriptedEventKind::KeyDown;
    if (name == "keyup") return ScriptedEventKind::KeyUp;
    if (name == "mousemove") return ScriptedEventKind::MouseMove;
    if (name == "mousedown") return ScriptedEventKind::MouseDown;
    if (name == "mouseup") return ScriptedEventKind::MouseUp;
    if (name == "quit") return ScriptedEventKind::Quit;
    if (name == "screenshot") return ScriptedEventKind::Screenshot;
    return std::nullopt;
}

// Letters, digits, '_', '-' and '.', not leading: the picture can only land in the current
// folder, whatever the script says.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kScreenshotNameMaxLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// The event's own arguments, after its frame and kind; an error text when they do not fit it.
std::string ReadArguments(std::string_view rest, ScriptedEvent& event) {
    switch (event.kind) {
        case ScriptedEventKind::KeyDown:
        case ScriptedEventKind::KeyUp: {
            // SDL's key names may hold spaces ("Left Shift"); the name needs its own string.
            const std::string name(Trim(rest));
            event.scancode = SDL_GetScancodeFromName(name.c_str());
            // The key name takes the whole remainder of the line, so this returns without the
            // check for trailing text below: "Return now" is reported as an unknown key.
            return event.scancode == SDL_SCANCODE_UNKNOWN ? "unknown key \"" + name + "\"" : "";
        }
        case ScriptedEventKind::MouseDown:
        case ScriptedEventKind::MouseUp: {
            const std::optional<uint8_t> button = ButtonOf(TakeWord(rest));
            if (!button) return "unknown mouse button";
            event.button = *button;
            // The position follows the button in the same form as for a move. In "131 mousedown
            // left 400 300" the word "left" is already gone from rest here, which leaves " 400
            // 300" for the code below.
            [[fallthrough]];
        }
        case ScriptedEventKind::MouseMove: {
            // x and y are taken in separate statements because each TakeWord shortens rest; their
            // order here is the order in the script.
            const auto x = ParseNumber<int32_t>(TakeWord(rest), 0, kInputScriptMaxCoordinate);
            const auto y = ParseNumber<int32_t>(TakeWord(rest), 0, kInputScriptMaxCoordinate);
            if (!x || !y) return "mouse position out of range or missing";
            event.x = *x;
            event.y = *y;
            break;
        }
        case ScriptedEventKind::Quit:
            break;
        case ScriptedEventKind::Screenshot: {
            const std::string_view name = TakeWord(rest);
            if (!IsPlainFileName(name)) return "a screenshot needs a plain file name";
            // Copied into the event's own string: name is only a view into the script text, which
            // need not live as long as the events.
            event.fileName = name;
            break;
        }
    }
    // Words beyond those the event needs are an error rather than ignored, so "600 quit now"
    // fails.
    return Trim(rest).empty() ? "" : "unexpected text after the event";
}

std::string ReadLine(std::string_view text, std::vector<ScriptedEvent>& events) {
    ScriptedEvent event;
    const std::optional<uint32_t> frame = ParseNumber<uint32_t>(TakeWord(text), 0, kInputScriptMaxFrame);
    if (!frame) return "frame number out of range or missing";
    event.frame = *frame;
    const std::optional<ScriptedEventKind> kind = KindOf(TakeWord(text));
    if (!kind) return "unknown event";
    event.kind = *kind;
    std::string error = ReadArguments(text, event);
    // An event is added only once its whole line has been accepted.
    if (error.empty()) events.push_back(event);
    return error;
}

// Returns an empty event list, so events read from earlier lines are dropped and a script is taken
// whole or not at all.
InputScript Failure(size_t line, const std::string& reason) {
    return InputScript{{}, "line " + std::to_string(line) + ": " + reason};
}

}  // namespace

InputScript ReadInputScript(std::string_view text) {
    if (text.size() > kInputScriptMaxBytes) return InputScript{{}, "the script is larger than 1 MiB"};
    InputScript script;
    size_t number = 0;
    while (!text.empty()) {
        // Without a further newline find gives npos, and min turns that into the size, so a last
        // line that lacks its newline is still read.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        // Skips the newline too, but never past the end, which remove_prefix does not allow. For
        // "a\nb" the first pass removes 2 characters; the second has end 1 and size 1 and removes
        // 1.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank lines and comments are skipped, so that the number in an error
        // matches the line in the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        // Tested before the line is read: exactly kInputScriptMaxEvents events are accepted, and
        // blank lines or comments may still follow them.
        if (script.events.size() == kInputScriptMaxEvents) return Failure(number, "too many events");
        // A key name is handed to SDL as a C string, which would end at a NUL and hide the rest of
        // the name.
        if (line.find('\0') != std::string_view::npos) return Failure(number, "a NUL byte");
        const std::string error = ReadLine(line, script.events);
        if (!error.empty()) return Failure(number, error);
    }
    // Lines may stand in any order of frames. The sort has to be stable, or a press and a release
    // given for the same frame could change places.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

SDL_Event ToSdlEvent(const ScriptedEvent& scripted, uint32_t windowId, uint32_t heldButtons) {
    // Zeroed so that fields not set below hold 0. A screenshot leaves the event like this, with
    // type 0, so callers have to handle that kind themselves.
    SDL_Event event{};
    switch (scripted.kind) {
        case ScriptedEventKind::KeyDown:
        case ScriptedEventKind::KeyUp: {
            const bool down = scripted.kind == ScriptedEventKind::KeyDown;
            event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.windowID = windowId;
            event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.scancode = scripted.scancode;
            // The script stores a key's position; the symbol is looked up from SDL's current key
            // mapping when the event is made.
            event.key.keysym.sym = SDL_GetKeyFromScancode(scripted.scancode);
            break;
        }
        case ScriptedEventKind::MouseMove:
            event.motion.type = SDL_MOUSEMOTION;
            event.motion.windowID = windowId;
            event.motion.state = heldButtons;
            event.motion.x = scripted.x;
            event.motion.y = scripted.y;
            break;
        case ScriptedEventKind::MouseDown:
        case ScriptedEventKind::MouseUp: {
            const bool down = scripted.kind == ScriptedEventKind::MouseDown;
            event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.windowID = windowId;
            event.button.button = scripted.button;
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = scripted.x;
            event.button.y = scripted.y;
            break;
        }
        case ScriptedEventKind::Quit:
            event.quit.type = SDL_QUIT;
            break;
        case ScriptedEventKind::Screenshot:
            break;
    }
    return event;
}

}  // namespace framework
