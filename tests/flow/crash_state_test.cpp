/*
 * Checks the text FormatCrashState builds from two globals, the editor mode flag (A) and the
 * current editor page (B). The tests write those globals directly and call the function on a
 * buffer of their own. The fixture resets the flow's globals after each test, so no case leaks
 * into the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/base_game.h"
#include "flow/flow_globals.h"

namespace {

class CrashState : public ::testing::Test {
protected:
    void TearDown() override { ResetFlowGlobals(); }
};

TEST_F(CrashState, NamesTheEditorModeFlagAndTheCurrentEditorPage) {
    const struct {
        bool editorMode;
        int page;
        const char16_t* expected;
    } cases[] = {
        {false, 0, u"A:0, B:0\n"},
        {true, 4, u"A:1, B:4\n"},
        {false, 11, u"A:0, B:11\n"},
        {true, -1, u"A:1, B:-1\n"},
    };
    for (const auto& c : cases) {
        EditorModeFlag = c.editorMode;
        g_EditorPages.current = c.page;
        char16_t buffer[1024];
        FormatCrashState(buffer, 1024);
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.editorMode << " " << c.page;
    }
}

TEST_F(CrashState, IsCutToTheBufferAndNeverWritesPastIt) {
    EditorModeFlag = true;
    g_EditorPages.current = 10;
    // The capacity counts the terminator. The full text is 10 units, so 11 holds it whole, 10
    // loses the newline, 5 keeps four units and 1 leaves room for the terminator alone.
    const struct {
        int capacity;
        const char16_t* expected;
    } cases[] = {{11, u"A:1, B:10\n"}, {10, u"A:1, B:10"}, {5, u"A:1,"}, {1, u""}};
    for (const auto& c : cases) {
        std::u16string buffer(16, u'#');
        FormatCrashState(buffer.data(), c.capacity);
        const std::u16string written(buffer.c_str());
        EXPECT_EQ(written, c.expected) << c.capacity;
        EXPECT_EQ(buffer.substr(static_cast<size_t>(c.capacity)), std::u16string(16 - c.capacity, u'#')) << c.capacity;
    }
}

TEST_F(CrashState, NoBufferOrNoRoomWritesNothing) {
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    FormatCrashState(buffer, 0);
    FormatCrashState(nullptr, 1024);
    EXPECT_EQ(std::u16string(buffer, 4), u"####");
}

}  // namespace
