/*
 * Tests the way from SDL events to window messages and on to the application's callbacks. The
 * first part runs EventTranslator alone on hand-built events and compares the messages it appends.
 * The second part works on a real framework window: events are pushed into SDL's queue and fetched
 * with PeekMessage, or messages are handed straight to DispatchMessage, and callbacks record what
 * reaches them. Tests there share the framework's global state, so the fixture creates a window
 * before each one and drains the queue, and the base fixture shuts the framework down afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/callbacks.h"
#include "platform/framework/cursor_and_keys.h"
#include "platform/framework/event_translation.h"
#include "platform/framework/main_loop_guards.h"
#include "platform/framework/messages.h"
#include "platform/framework/virtual_keys.h"
#include "platform/framework/window.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using framework::Message;
namespace fw = framework;

constexpr uint32_t kWindowId = 7;
// An arbitrary value to recognise in the translated messages. No window lies behind it, so it must
// not be dereferenced.
const fw::WindowHandle kWindow = reinterpret_cast<fw::WindowHandle>(0x1000);

// Starting from a zeroed event matters in these builders, since SDL_Event is a union and unset
// fields would otherwise hold garbage. The pressed state follows from the type, so the two can't
// disagree.
SDL_Event KeyEvent(uint32_t type, SDL_Scancode scancode, uint16_t mod = KMOD_NONE, uint8_t repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.windowID = kWindowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event TextEvent(const char* text) {
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.windowID = kWindowId;
    // Text that doesn't fit SDL's fixed buffer is cut off here without an error, so test strings
    // have to stay short.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

SDL_Event ButtonEvent(uint32_t type, uint8_t button, int x, int y, uint8_t clicks = 1) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = kWindowId;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MotionEvent(int x, int y, uint32_t state) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = kWindowId;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = state;
    return event;
}

SDL_Event WheelEvent(int y, uint32_t direction) {
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = kWindowId;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

// The window ID can be replaced to imitate an event for another window, which has to produce no
// message.
SDL_Event WindowEvent(uint8_t what, uint32_t windowId = kWindowId, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event QuitEvent() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// The window handle is left out because every translated message is expected to carry kWindow.
struct Expected {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// The events of one case go through one translator in order, so a later event sees the buttons
// that earlier ones pressed. An empty expected list means the events are to be dropped.
struct TranslationCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Expected> expected;
};

TEST(FrameworkEventTranslation, EventsBecomeWindowsMessages) {
    // A key release sets both bits, as the key was down until then. The 1 added to them in the
    // table is the repeat count in the low word.
    constexpr intptr_t released = fw::kKeyWasDown | fw::kKeyReleased;
    // Some expected values need working out. The four-byte text is U+1F600: less 0x10000 it leaves
    // 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten 0x200 give 0xDE00. A
    // flipped wheel step is -120, which is 0xFF88 in the 16 bits of the high word. A button's own
    // mask is included when it goes down and gone when it comes up. A third click is a plain press
    // again. Plain letters yield no WM_CHAR from the key event, as their characters come with the
    // text event; Enter, Backspace, Escape and Ctrl+A do yield one.
    const TranslationCase cases[] = {
        {"key down", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)}, {{fw::WM_KEYDOWN, 'A', 1}}},
        {"key up", {KeyEvent(SDL_KEYUP, SDL_SCANCODE_7)}, {{fw::WM_KEYUP, '7', 1 | released}}},
        {"repeat",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE, 1)},
         {{fw::WM_KEYDOWN, fw::VK_LEFT, 1 | fw::kKeyWasDown}}},
        {"keypad enter",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER)},
         {{fw::WM_KEYDOWN, fw::VK_RETURN, 1}, {fw::WM_CHAR, 13, 1}}},
        {"alt enter",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)},
         {{fw::WM_SYSKEYDOWN, fw::VK_RETURN, 1 | fw::kKeyAltDown}}},
        {"backspace",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE)},
         {{fw::WM_KEYDOWN, fw::VK_BACK, 1}, {fw::WM_CHAR, 8, 1}}},
        {"escape",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)},
         {{fw::WM_KEYDOWN, fw::VK_ESCAPE, 1}, {fw::WM_CHAR, 27, 1}}},
        {"ctrl a",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LCTRL)},
         {{fw::WM_KEYDOWN, 'A', 1}, {fw::WM_CHAR, 1, 1}}},
        {"f12 and oem keys",
         {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F12), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON)},
         {{fw::WM_KEYDOWN, fw::VK_F1 + 11, 1}, {fw::WM_KEYDOWN, fw::VK_OEM_1, 1}}},
        {"key without a code", {KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F24)}, {}},
        {"text", {TextEvent("a\xC3\xA9")}, {{fw::WM_CHAR, 'a', 1}, {fw::WM_CHAR, 0xE9, 1}}},
        {"text beyond 16 bits", {TextEvent("\xF0\x9F\x98\x80")}, {{fw::WM_CHAR, 0xD83D, 1}, {fw::WM_CHAR, 0xDE00, 1}}},
        {"left click",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
          ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21)},
         {{fw::WM_LBUTTONDOWN, fw::MK_LBUTTON, fw::MakeLParam(10, 20)}, {fw::WM_LBUTTONUP, 0, fw::MakeLParam(11, 21)}}},
        {"right while left held",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
          ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0)},
         {{fw::WM_LBUTTONDOWN, fw::MK_LBUTTON, 0}, {fw::WM_RBUTTONDOWN, fw::MK_LBUTTON | fw::MK_RBUTTON, 0}}},
        {"double click",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4, 2)},
         {{fw::WM_MBUTTONDBLCLK, fw::MK_MBUTTON, fw::MakeLParam(3, 4)}}},
        {"third click",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 3, 4, 3)},
         {{fw::WM_MBUTTONDOWN, fw::MK_MBUTTON, fw::MakeLParam(3, 4)}}},
        {"side button",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 1, 1)},
         {{fw::WM_XBUTTONDOWN, fw::MK_XBUTTON2 | fw::XBUTTON2 << 16, fw::MakeLParam(1, 1)}}},
        {"move", {MotionEvent(-5, 30, SDL_BUTTON_LMASK)}, {{fw::WM_MOUSEMOVE, fw::MK_LBUTTON, fw::MakeLParam(-5, 30)}}},
        {"wheel", {WheelEvent(1, SDL_MOUSEWHEEL_NORMAL)}, {{fw::WM_MOUSEWHEEL, uintptr_t{120} << 16, 0}}},
        {"flipped wheel", {WheelEvent(1, SDL_MOUSEWHEEL_FLIPPED)}, {{fw::WM_MOUSEWHEEL, uintptr_t{0xFF88} << 16, 0}}},
        {"close", {WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {{fw::WM_CLOSE, 0, 0}}},
        {"close of another window", {WindowEvent(SDL_WINDOWEVENT_CLOSE, kWindowId + 1)}, {}},
        {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {{fw::WM_SIZE, fw::SIZE_MINIMIZED, 0}}},
        {"focus",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {{fw::WM_ACTIVATE, fw::WA_ACTIVE, 0}, {fw::WM_ACTIVATE, fw::WA_INACTIVE, 0}}},
        {"interrupt", {QuitEvent()}, {{fw::WM_CLOSE, 0, 0}}},
    };
    for (const TranslationCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Starts at zero for each case. Otherwise the buttons left down by "right while left held"
        // would show up in the wparam of "double click".
        uintptr_t buttons = 0;
        fw::detail::EventTranslator translator(kWindow, kWindowId, buttons);
        std::vector<Message> messages;
        for (const SDL_Event& event : testCase.events) translator.Translate(event, messages);
        // Has to stop the test on a mismatch, because the loop below uses the message index to
        // read the expected list. It ends the whole test, so later cases don't run then.
        ASSERT_EQ(messages.size(), testCase.expected.size());
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].window, kWindow);
            EXPECT_EQ(messages[i].message, testCase.expected[i].message) << i;
            EXPECT_EQ(messages[i].wparam, testCase.expected[i].wparam) << i;
            EXPECT_EQ(messages[i].lparam, testCase.expected[i].lparam) << i;
        }
    }
}

TEST(FrameworkEventTranslation, LParamPacksSignedWords) {
    // As a 16-bit word -5 is 0xFFFB. Reading it back must extend the sign, or x would come out as
    // 65531.
    const intptr_t lparam = fw::MakeLParam(-5, 700);
    EXPECT_EQ(fw::XFromLParam(lparam), -5);
    EXPECT_EQ(fw::YFromLParam(lparam), 700);
    // 0xFF88 is 65416, and less 65536 that is -120, one step towards the user.
    EXPECT_EQ(fw::WheelDeltaFromWParam(uintptr_t{0xFF88} << 16), -120);
}

// Gives each test an open window and an empty message queue. The callbacks set here capture the
// fixture and write to m_seen, so they must not run once it is gone.
class FrameworkMessagePump : public zovk::test::FrameworkTest {
protected:
    void SetUp() override {
        ASSERT_EQ(fw::CreateWindow(u"Quillmoor"), os::S_OK);
        // Creating the window may queue messages of its own; dropping them lets the tests count
        // exactly what they cause.
        TakeMessages();
    }

    static void Push(SDL_Event event) {
        SDL_Window* window = reinterpret_cast<SDL_Window*>(fw::GetWindow());
        // The builders fill in kWindowId, but the pump works with the real window, so the ID is
        // replaced in this copy. Writing it through the window member works for key, text, mouse
        // and window events alike, since SDL2 places windowID at the same offset in them. A quit
        // event has no such field.
        event.window.windowID = SDL_GetWindowID(window);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Logs each message as decimal numbers, so WM_CLOSE reads "msgproc 16 0". The message equal to
    // consume is also withheld from the framework's own handling; the default 0 matches none of
    // the messages used here.
    void RecordMsgProc(uint32_t consume = 0) {
        fw::SetCallbackMsgProc(
            [this, consume](fw::WindowHandle, uint32_t message, uintptr_t wparam, intptr_t, bool* noFurtherProcessing) {
                m_seen.push_back("msgproc " + std::to_string(message) + " " + std::to_string(wparam));
                if (message == consume) *noFurtherProcessing = true;
                return intptr_t{0};
            });
    }

    std::vector<std::string> m_seen;
};

TEST_F(FrameworkMessagePump, APushedEventArrivesAsAMessage) {
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_G));
    Message message;
    // Peeking without removal has to leave the message queued, so the same key is found again by
    // the next call and the queue is empty only after that.
    ASSERT_TRUE(fw::PeekMessage(&message, fw::PeekMode::NoRemove));
    EXPECT_EQ(message.message, fw::WM_KEYDOWN);
    EXPECT_EQ(message.wparam, uintptr_t{'G'});
    EXPECT_EQ(message.window, fw::GetWindow());
    ASSERT_TRUE(fw::PeekMessage(&message, fw::PeekMode::Remove));
    EXPECT_EQ(message.message, fw::WM_KEYDOWN);
    EXPECT_FALSE(fw::PeekMessage(&message, fw::PeekMode::Remove));
}

TEST_F(FrameworkMessagePump, ClosingTheWindowPostsCloseThenQuit) {
    RecordMsgProc();
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    Message message;
    ASSERT_TRUE(fw::PeekMessage(&message, fw::PeekMode::Remove));
    ASSERT_EQ(message.message, fw::WM_CLOSE);
    // Fetching the close message changes nothing yet. Dispatching it runs the callback first, then
    // destroys the window, which queues the quit message.
    fw::DispatchMessage(message);
    EXPECT_EQ(m_seen, (std::vector<std::string>{"msgproc 16 0"}));
    ASSERT_TRUE(fw::PeekMessage(&message, fw::PeekMode::Remove));
    EXPECT_EQ(message.message, fw::WM_QUIT);
    EXPECT_EQ(message.wparam, 0u);
    EXPECT_EQ(fw::GetWindow(), nullptr);
    // HasWindow still answers true although GetWindow is already null, so it can't be used to tell
    // whether the window is open.
    EXPECT_TRUE(fw::HasWindow());
}

TEST_F(FrameworkMessagePump, SendCloseDeliversAtOnceAndOnlyOnce) {
    RecordMsgProc();
    // Kept in a variable because GetWindow returns null after the first close, while the second
    // call has to pass the old handle.
    const fw::WindowHandle window = fw::GetWindow();
    fw::SendCloseMessage(window);
    EXPECT_EQ(m_seen.size(), 1u);
    fw::SendCloseMessage(window);
    EXPECT_EQ(m_seen.size(), 1u);
    const std::vector<Message> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, fw::WM_QUIT);
}

TEST_F(FrameworkMessagePump, MsgProcCanKeepTheCloseFromTheFramework) {
    RecordMsgProc(fw::WM_CLOSE);
    fw::SendCloseMessage(fw::GetWindow());
    EXPECT_EQ(m_seen.size(), 1u);
    // With the message consumed the window stays open and no quit is queued, which is how an
    // application can refuse to close.
    EXPECT_NE(fw::GetWindow(), nullptr);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(FrameworkMessagePump, QuitCarriesTheExitCodeAndIsNotDispatched) {
    RecordMsgProc();
    fw::PostQuit(3);
    const std::vector<Message> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, fw::WM_QUIT);
    EXPECT_EQ(messages[0].wparam, 3u);
    // The quit message is meant for the loop that reads the exit code from its wparam; dispatching
    // it must not reach the callback.
    fw::DispatchMessage(messages[0]);
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(FrameworkMessagePump, EscapeClosesOnlyWithTheDefaultHotKeys) {
    for (const bool hotKeys : {true, false}) {
        SCOPED_TRACE(hotKeys);
        // SetUp already made a window with the default settings. It has to go before Init can
        // apply this round's hot key choice to a new one.
        fw::Shutdown();
        fw::Init(true, hotKeys, true, true);
        ASSERT_EQ(fw::CreateWindow(u"Quillmoor"), os::S_OK);
        TakeMessages();
        fw::DispatchMessage({fw::GetWindow(), fw::WM_KEYDOWN, fw::VK_ESCAPE, 1});
        // Escape leads to a quit exactly when hot keys are on, so one comparison covers both
        // rounds.
        EXPECT_EQ(Contains(TakeMessages(), fw::WM_QUIT), hotKeys);
    }
}

TEST_F(FrameworkMessagePump, InputHandlersRunBeforeMsgProc) {
    RecordMsgProc();
    fw::SetCallbackKeyboard([this](uint32_t key, bool down, bool alt) {
        m_seen.push_back("key " + std::to_string(key) + (down ? " down" : " up") + (alt ? " alt" : ""));
    });
    // The five digits logged are left, right, middle and the two side buttons. MK_RBUTTON with
    // MK_XBUTTON1 therefore reads 01010. The final false keeps plain moves from this handler.
    fw::SetCallbackMouse(
        [this](bool left, bool right, bool middle, bool side1, bool side2, int wheel, int x, int y) {
            m_seen.push_back("mouse " + std::to_string(left) + std::to_string(right) + std::to_string(middle) +
                             std::to_string(side1) + std::to_string(side2) + " " + std::to_string(wheel) + " " +
                             std::to_string(x) + "," + std::to_string(y));
        },
        false);
    const fw::WindowHandle window = fw::GetWindow();
    fw::DispatchMessage({window, fw::WM_SYSKEYUP, 'X', 1 | fw::kKeyAltDown | fw::kKeyWasDown | fw::kKeyReleased});
    fw::DispatchMessage({window, fw::WM_RBUTTONDOWN, fw::MK_RBUTTON | fw::MK_XBUTTON1, fw::MakeLParam(-3, 9)});
    fw::DispatchMessage({window, fw::WM_MOUSEWHEEL, uintptr_t{0xFF88} << 16, fw::MakeLParam(1, 2)});
    fw::DispatchMessage({window, fw::WM_MOUSEMOVE, 0, fw::MakeLParam(5, 5)});
    // Each input handler's entry stands before the msgproc entry of the same message. The move
    // comes last and has only its msgproc entry, 512, because the mouse handler didn't ask for
    // moves.
    EXPECT_EQ(m_seen, (std::vector<std::string>{
                          "key 88 up alt",
                          "msgproc 261 88",
                          "mouse 01010 0 -3,9",
                          "msgproc 516 " + std::to_string(fw::MK_RBUTTON | fw::MK_XBUTTON1),
                          "mouse 00000 -120 1,2",
                          "msgproc 522 " + std::to_string(uintptr_t{0xFF88} << 16),
                          "msgproc 512 0",
                      }));
}

TEST_F(FrameworkMessagePump, MouseMovesReachTheMouseHandlerWhenAsked) {
    int moves = 0;
    fw::SetCallbackMouse([&moves](bool, bool, bool, bool, bool, int, int, int) { ++moves; }, true);
    fw::DispatchMessage({fw::GetWindow(), fw::WM_MOUSEMOVE, 0, fw::MakeLParam(5, 5)});
    EXPECT_EQ(moves, 1);
}

TEST_F(FrameworkMessagePump, KeysAndTheCursorAreAsTheMessagesDispatchedSoFarLeaveThem) {
    bool shiftWhileTyping = false;
    fw::SetCallbackMsgProc([&shiftWhileTyping](fw::WindowHandle, uint32_t message, uintptr_t, intptr_t, bool*) {
        // The key is queried inside the callback, while the character is being handled, as text
        // input code would do. No SDL event is pushed in this test, so the answer can only come
        // from the messages dispatched before.
        if (message == fw::WM_CHAR) shiftWhileTyping = fw::IsKeyHeld(fw::VK_SHIFT);
        return intptr_t{0};
    });
    const fw::WindowHandle window = fw::GetWindow();
    fw::DispatchMessage({window, fw::WM_KEYDOWN, fw::VK_SHIFT, 1});
    fw::DispatchMessage({window, fw::WM_CHAR, 'A', 1});
    EXPECT_TRUE(shiftWhileTyping);
    fw::DispatchMessage({window, fw::WM_KEYUP, fw::VK_SHIFT, 1 | fw::kKeyWasDown | fw::kKeyReleased});
    fw::DispatchMessage({window, fw::WM_CHAR, 'a', 1});
    EXPECT_FALSE(shiftWhileTyping);
    // Codes past the key table's range have to answer false rather than index beyond it; 0x1000 is
    // 4096.
    EXPECT_FALSE(fw::IsKeyHeld(0x1000)) << "no key past 255";

    fw::DispatchMessage({window, fw::WM_MOUSEMOVE, 0, fw::MakeLParam(40, 30)});
    // A button message moves the remembered position as well, from 40,30 to 42,-5. The key message
    // after it carries no position and must leave it alone.
    fw::DispatchMessage({window, fw::WM_LBUTTONDOWN, fw::MK_LBUTTON, fw::MakeLParam(42, -5)});
    fw::DispatchMessage({window, fw::WM_KEYDOWN, 'Q', 1});
    EXPECT_EQ(fw::GetCursorClientPosition().x, 42);
    EXPECT_EQ(fw::GetCursorClientPosition().y, -5) << "the last mouse message's place, outside the client too";
}

}  // namespace
