/*
 * Checks that ReadInputScript turns script text into a list of timed events or a single error, and
 * that ToSdlEvent turns such an event into the SDL event to be injected. The small builders at the
 * top make the expected events, which are compared whole with the parsed ones. Parsing is all or
 * nothing: a script with an error yields an empty event list. The limits on size and event count
 * are tested right at their edges.
 */
#include "platform/framework/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framework::InputScript;
using framework::ReadInputScript;
using framework::ScriptedEvent;
using Kind = framework::ScriptedEventKind;

// The braces fill ScriptedEvent by position: frame, kind, key, button, x, y, file name. Values
// that a kind doesn't use stay zero, unknown or empty, because the comparisons look at whole
// events.
ScriptedEvent Key(uint32_t frame, Kind kind, SDL_Scancode scancode) { return {frame, kind, scancode, 0, 0, 0, {}}; }
ScriptedEvent Mouse(uint32_t frame, Kind kind, uint8_t button, int32_t x, int32_t y) {
    return {frame, kind, SDL_SCANCODE_UNKNOWN, button, x, y, {}};
}
ScriptedEvent Quit(uint32_t frame) { return {frame, Kind::Quit, SDL_SCANCODE_UNKNOWN, 0, 0, 0, {}}; }
ScriptedEvent Screenshot(uint32_t frame, std::string name) {
    return {frame, Kind::Screenshot, SDL_SCANCODE_UNKNOWN, 0, 0, 0, std::move(name)};
}

TEST(InputScript, ReadsEveryKindOfEvent) {
    // The text mixes the layouts a reader must accept: a comment, an empty line, a CRLF ending,
    // leading blanks, a tab as separator, trailing blanks, a key name containing a space and a
    // last line without a newline. The mouse position 32767 is the largest one allowed; the fault
    // cases reject 32768.
    const InputScript script = ReadInputScript(
        "# the menu\n"
        "\n"
        "10 keydown Return\r\n"
        "  12\tkeyup   Return  \n"
        "13 keydown Left Shift\n"
        "20 mousemove 400 300\n"
        "21 mousedown left 400 300\n"
        "22 mouseup x2 0 32767\n"
        "300 screenshot level-1_play.bmp\n"
        "600 quit");
    ASSERT_EQ(script.error, "");
    EXPECT_EQ(script.events, (std::vector<ScriptedEvent>{
                                 Key(10, Kind::KeyDown, SDL_SCANCODE_RETURN),
                                 Key(12, Kind::KeyUp, SDL_SCANCODE_RETURN),
                                 Key(13, Kind::KeyDown, SDL_SCANCODE_LSHIFT),
                                 Mouse(20, Kind::MouseMove, 0, 400, 300),
                                 Mouse(21, Kind::MouseDown, SDL_BUTTON_LEFT, 400, 300),
                                 Mouse(22, Kind::MouseUp, SDL_BUTTON_X2, 0, 32767),
                                 Screenshot(300, "level-1_play.bmp"),
                                 Quit(600),
                             }));
}

TEST(InputScript, EventsComeInFrameOrderAndOneFrameKeepsItsLineOrder) {
    // The two events of frame 30 surround those of frame 5, so sorting has to be stable: quit
    // stays ahead of keydown B because its line comes first.
    const InputScript script = ReadInputScript("30 quit\n5 keydown A\n30 keydown B\n5 keyup A\n");
    ASSERT_EQ(script.error, "");
    EXPECT_EQ(script.events, (std::vector<ScriptedEvent>{
                                 Key(5, Kind::KeyDown, SDL_SCANCODE_A),
                                 Key(5, Kind::KeyUp, SDL_SCANCODE_A),
                                 Quit(30),
                                 Key(30, Kind::KeyDown, SDL_SCANCODE_B),
                             }));
}

TEST(InputScript, AFaultNamesItsLineAndKeepsNoEvents) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"1 quit\nquit\n", "line 2: frame number out of range or missing"},
        {"-1 quit", "line 1: frame number out of range or missing"},
        {"100000001 quit", "line 1: frame number out of range or missing"},
        {"99999999999999999999 quit", "line 1: frame number out of range or missing"},
        {"0x10 quit", "line 1: frame number out of range or missing"},
        {"1 jump", "line 1: unknown event"},
        {"1", "line 1: unknown event"},
        {"1 keydown", "line 1: unknown key \"\""},
        {"1 keydown NoSuchKey", "line 1: unknown key \"NoSuchKey\""},
        {"1 mousedown thumb 1 1", "line 1: unknown mouse button"},
        {"1 mousemove 10", "line 1: mouse position out of range or missing"},
        {"1 mousemove -1 10", "line 1: mouse position out of range or missing"},
        {"1 mouseup left 10 32768", "line 1: mouse position out of range or missing"},
        {"1 mousemove 1 2 3", "line 1: unexpected text after the event"},
        {"1 quit now", "line 1: unexpected text after the event"},
        // A screenshot is written into the current folder and nowhere else.
        {"1 screenshot", "line 1: a screenshot needs a plain file name"},
        {"1 screenshot ../up.bmp", "line 1: a screenshot needs a plain file name"},
        {"1 screenshot /tmp/abs.bmp", "line 1: a screenshot needs a plain file name"},
        {"1 screenshot sub\\name.bmp", "line 1: a screenshot needs a plain file name"},
        {"1 screenshot .hidden", "line 1: a screenshot needs a plain file name"},
        {"1 screenshot " + std::string(65, 'a'), "line 1: a screenshot needs a plain file name"},
        {"1 screenshot a.bmp b.bmp", "line 1: unexpected text after the event"},
        {std::string("1 keydown A\0B", 13), "line 1: a NUL byte"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const InputScript script = ReadInputScript(testCase.text);
        EXPECT_EQ(script.error, testCase.error);
        EXPECT_TRUE(script.events.empty());
    }
}

TEST(InputScript, SizeAndEventCountAreBounded) {
    // Each event takes a line of its own, so the first one over the limit is on line
    // kInputScriptMaxEvents + 1. The full script must also fit within the byte limit, or the first
    // check would fail.
    std::string atLimit;
    for (size_t i = 0; i < framework::kInputScriptMaxEvents; ++i) atLimit += "1 quit\n";
    EXPECT_EQ(ReadInputScript(atLimit).events.size(), framework::kInputScriptMaxEvents);
    EXPECT_EQ(ReadInputScript(atLimit + "# a comment is no event\n").error, "");

    const InputScript tooMany = ReadInputScript(atLimit + "2 quit\n");
    EXPECT_EQ(tooMany.error, "line " + std::to_string(framework::kInputScriptMaxEvents + 1) + ": too many events");
    EXPECT_TRUE(tooMany.events.empty());

    // One byte over the limit, and all of it a single comment, so nothing but the size can be at
    // fault.
    const InputScript tooLarge = ReadInputScript(std::string(framework::kInputScriptMaxBytes + 1, '#'));
    EXPECT_EQ(tooLarge.error, "the script is larger than 1 MiB");
}

TEST(InputScript, BecomesTheSdlEventOfItsKind) {
    // The second argument becomes the event's window ID. The third is the mask of mouse buttons
    // held, which a motion event carries in its state.
    const SDL_Event down = framework::ToSdlEvent(Key(1, Kind::KeyDown, SDL_SCANCODE_SPACE), 7, 0);
    EXPECT_EQ(down.type, SDL_KEYDOWN);
    EXPECT_EQ(down.key.windowID, 7u);
    EXPECT_EQ(down.key.state, SDL_PRESSED);
    EXPECT_EQ(down.key.keysym.scancode, SDL_SCANCODE_SPACE);
    EXPECT_EQ(framework::ToSdlEvent(Key(1, Kind::KeyUp, SDL_SCANCODE_SPACE), 7, 0).key.state, SDL_RELEASED);

    const SDL_Event move = framework::ToSdlEvent(Mouse(1, Kind::MouseMove, 0, 40, 30), 7, SDL_BUTTON_LMASK);
    EXPECT_EQ(move.type, SDL_MOUSEMOTION);
    EXPECT_EQ(move.motion.state, uint32_t{SDL_BUTTON_LMASK});
    EXPECT_EQ(move.motion.x, 40);
    EXPECT_EQ(move.motion.y, 30);

    const SDL_Event press = framework::ToSdlEvent(Mouse(1, Kind::MouseDown, SDL_BUTTON_RIGHT, 5, 6), 7, 0);
    EXPECT_EQ(press.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(press.button.button, SDL_BUTTON_RIGHT);
    // A scripted press counts as a single click, so it isn't taken for a double click.
    EXPECT_EQ(press.button.clicks, 1);
    EXPECT_EQ(press.button.x, 5);
    EXPECT_EQ(framework::ToSdlEvent(Mouse(1, Kind::MouseUp, SDL_BUTTON_RIGHT, 5, 6), 7, 0).type, SDL_MOUSEBUTTONUP);

    EXPECT_EQ(framework::ToSdlEvent(Quit(1), 7, 0).type, SDL_QUIT);
}

}  // namespace
