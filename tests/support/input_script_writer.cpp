/*
 * Builds an input script in memory, one text line per call, and can save it to disk. The event
 * methods turn their arguments into words and pass them to Event, which puts the frame number in
 * front; Line then appends the result and a newline to m_text, the one piece of state. These calls
 * return the writer itself, so they chain, and lines stay in call order because nothing sorts them
 * by frame.
 */
#include "tests/support/input_script_writer.h"

#include <fstream>

namespace testsupport {

InputScriptWriter& InputScriptWriter::Event(uint32_t frame, std::string_view rest) {
    return Line(std::to_string(frame) + " " + std::string(rest));
}

InputScriptWriter& InputScriptWriter::KeyDown(uint32_t frame, std::string_view key) {
    return Event(frame, "keydown " + std::string(key));
}

InputScriptWriter& InputScriptWriter::KeyUp(uint32_t frame, std::string_view key) {
    return Event(frame, "keyup " + std::string(key));
}

InputScriptWriter& InputScriptWriter::Press(uint32_t frame, std::string_view key) {
    // Press(5, key) writes the keydown at frame 5 and the keyup at frame 6, so an event added
    // afterwards for frame 5 stands below a line of frame 6.
    return KeyDown(frame, key).KeyUp(frame + 1, key);
}

InputScriptWriter& InputScriptWriter::MouseMove(uint32_t frame, int x, int y) {
    return Event(frame, "mousemove " + std::to_string(x) + " " + std::to_string(y));
}

InputScriptWriter& InputScriptWriter::MouseDown(uint32_t frame, std::string_view button, int x, int y) {
    return Event(frame, "mousedown " + std::string(button) + " " + std::to_string(x) + " " + std::to_string(y));
}

InputScriptWriter& InputScriptWriter::MouseUp(uint32_t frame, std::string_view button, int x, int y) {
    return Event(frame, "mouseup " + std::string(button) + " " + std::to_string(x) + " " + std::to_string(y));
}

InputScriptWriter& InputScriptWriter::Quit(uint32_t frame) { return Event(frame, "quit"); }

InputScriptWriter& InputScriptWriter::Screenshot(uint32_t frame, std::string_view fileName) {
    return Event(frame, "screenshot " + std::string(fileName));
}

InputScriptWriter& InputScriptWriter::Comment(std::string_view text) { return Line("# " + std::string(text)); }

InputScriptWriter& InputScriptWriter::Line(std::string_view text) {
    m_text.append(text);
    m_text.push_back('\n');
    return *this;
}

std::filesystem::path InputScriptWriter::WriteToFile(const std::filesystem::path& folder,
                                                     const std::string& name) const {
    const std::filesystem::path path = folder / name;
    // Binary mode keeps a newline one byte on Windows too. The temporary stream closes when this
    // statement ends, before the path is returned; it creates no folder, so that must exist.
    std::ofstream(path, std::ios::binary).write(m_text.data(), static_cast<std::streamsize>(m_text.size()));
    return path;
}

}  // namespace testsupport
