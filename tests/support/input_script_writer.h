#pragma once
// Input scripts for the framework's "inputscript" option, one event a line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class InputScriptWriter {
public:
    InputScriptWriter& KeyDown(uint32_t frame, std::string_view key);
    InputScriptWriter& KeyUp(uint32_t frame, std::string_view key);
    // A key held down for one frame.
    InputScriptWriter& Press(uint32_t frame, std::string_view key);
    InputScriptWriter& MouseMove(uint32_t frame, int x, int y);
    InputScriptWriter& MouseDown(uint32_t frame, std::string_view button, int x, int y);
    InputScriptWriter& MouseUp(uint32_t frame, std::string_view button, int x, int y);
    InputScriptWriter& Quit(uint32_t frame);
    // The picture of the frame shown after this one, saved as a BMP file of that name.
    InputScriptWriter& Screenshot(uint32_t frame, std::string_view fileName);
    InputScriptWriter& Comment(std::string_view text);
    // Any line as it stands, for scripts the events above cannot make.
    InputScriptWriter& Line(std::string_view text);

    const std::string& Text() const { return m_text; }
    std::filesystem::path WriteToFile(const std::filesystem::path& folder, const std::string& name) const;

private:
    InputScriptWriter& Event(uint32_t frame, std::string_view rest);

    std::string m_text;
};

}  // namespace testsupport
