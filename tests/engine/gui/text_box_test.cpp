/*
 * Drives a text box through simulated mouse and keyboard input and checks what it holds, shows and
 * confirms. The tests get their box from Focused, which clicks it and leaves its whole text
 * selected, so the first typed character replaces the starting text unless a key such as Home or
 * End drops the selection first. Two texts are told apart: GetEditText follows the keystrokes,
 * while GetText takes the edit over on Enter or Tab and is what Escape or a press elsewhere goes
 * back to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/text_box.h"
#include "tests/engine/gui/gui_fixture.h"

namespace {

using zovk::test::GuiFixture;

// A character such as é gets through by kTextOther, since kTextLetters alone refuses it.
constexpr int32_t kAnyText = kTextLetters | kTextDigits | kTextOther;

// Adds a window with a label to the GUI fixture, and the helpers that make a focused box and find
// its characters on screen.
class TextBox : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // A fatal failure or a skip in the base SetUp returns only from that function, so it has
        // to be asked for before gui and driver are used.
        if (HasFatalFailure() || IsSkipped()) return;
        window = AddWindow(u"Player");
        // The label runs from x 10 to 70, and Focused puts its box at x 70 on the same line.
        gui->AddText(window, 10, 40, 60, 16, kGuiWhite, u"Name", 0, nullptr);
        driver->Frame();
    }
    // A box after the label "Name", focused by a click, everything selected.
    CDXTextBox* Focused(const char16_t* start, int32_t flags = kAnyText, int32_t width = 200) {
        CDXTextBox* box = gui->AddTextBox(window, 70, 40, width, 20, kGuiWhite, start, flags);
        driver->Click(*box);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(window->GetActiveControl(), box);
        return box;
    }
    std::u16string Edit(const CDXTextBox& box) const { return box.GetEditText(); }
    // The screen x at which the box shows its character i starting.
    int32_t XOfCharacter(const CDXTextBox& box, int32_t i) const {
        // Adds the width of the first i characters to the left edge inside the frame, then takes
        // off what is scrolled out of view. For i = 0 in an unscrolled box this is the box's x
        // plus its frame width.
        return box.GetScreenPosition(false).x + box.GetFrameWidth() + text.GetTextWidth(box.GetEditText(), i, false) -
               box.GetScroll();
    }

    // Set in SetUp; it stays null when that returns early, but then the test body does not run
    // either.
    CDXWindow* window = nullptr;
};

TEST_F(TextBox, ADigitsOnlyBoxGivenDigitsAndPunctuationConfirmsTheDigitsOnEnter) {
    CDXTextBox* box = Focused(u"", kTextDigits);
    // A second box gives Enter somewhere to move the focus to.
    CDXTextBox* next = gui->AddTextBox(window, 70, 70, 100, 20, kGuiWhite, u"", kTextDigits);
    driver->Type(u"5.-a");
    EXPECT_EQ(Edit(*box), u"5");
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(std::u16string(box->GetText()), u"5");
    EXPECT_EQ(window->GetActiveControl(), next) << "Enter moved the focus on";
}

TEST_F(TextBox, ACharacterIsTakenOnlyWhenEveryOneOfItsClassesIsAllowed) {
    const struct {
        int32_t flags;
        char16_t character;
        bool taken;
    } cases[] = {
        {kTextDigits, u'5', true},           {kTextDigits, u'.', false},
        {kTextDigits, u'-', false},          {kTextDigits, u'a', false},
        {kTextDigits | kTextPoint, u'.', true}, {kTextDigits | kTextComma, u',', true},
        {kTextDigits | kTextSign, u'+', true},  {kTextDigits | kTextOther, u'.', false},
        {kTextOther, u'.', true},            {kTextLetters, u'Q', true},
        {kTextLetters, u'\u00E9', false},    {kTextOther, u'\u00E9', true},
        {kTextOther, u' ', true},            {kTextLetters, u'3', false},
    };
    // The classes work together, not one by one: the point passes under kTextOther alone but is
    // refused under kTextDigits | kTextOther, where kTextPoint is lacking.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " character " << static_cast<int>(c.character));
        CDXTextBox* box = Focused(u"", c.flags);
        driver->Type(std::u16string(1, c.character));
        EXPECT_EQ(Edit(*box), c.taken ? std::u16string(1, c.character) : u"");
        // The boxes share one position, so each goes before the next is added and the click meets
        // a single box.
        gui->RemoveControl(box);
    }
}

TEST_F(TextBox, NothingIsTypedPast255Characters) {
    const std::u16string full(254, u'x');
    CDXTextBox* box = Focused(full.c_str());
    // Without End the first typed character would replace all 254 selected ones, and the limit
    // would not be reached.
    driver->Tap(SDL_SCANCODE_END);
    driver->Type(u"ab");
    EXPECT_EQ(Edit(*box), full + u"a") << "the 255th goes in, the 256th not";
    const std::u16string tooLong(300, u'y');
    box->SetText(tooLong.c_str());
    EXPECT_EQ(Edit(*box), std::u16string(255, u'y')) << "cut with room for its end";
    EXPECT_EQ(box->GetLength(), 255);
}

TEST_F(TextBox, EscapeOrAPressElsewhereRevertsTheEditWhileTabKeepsIt) {
    CDXTextBox* box = Focused(u"first");
    driver->Type(u"second");
    EXPECT_EQ(Edit(*box), u"second") << "the selection was typed over";
    driver->Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Edit(*box), u"first");
    EXPECT_TRUE(gui->IsEscapeLatched()) << "the game is told the Escape was taken";

    // Leaving the box and clicking it again selects everything afresh, so the next word replaces
    // the whole text instead of being added to it.
    driver->ClickAt(280, 200);
    driver->Click(*box);
    driver->Type(u"third");
    driver->ClickAt(280, 200);
    EXPECT_EQ(std::u16string(box->GetText()), u"first") << "a press elsewhere reverts";
    EXPECT_EQ(Edit(*box), u"first");

    driver->Click(*box);
    driver->Type(u"Fourth");
    driver->Tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(std::u16string(box->GetText()), u"Fourth");
    driver->ClickAt(280, 200);
    driver->Click(*box);
    // Differs from the confirmed "Fourth" only in case, so a comparison that ignores case would
    // take it for no edit and keep the old text.
    driver->Type(u"FOURTH");
    driver->Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(std::u16string(box->GetText()), u"FOURTH") << "a change of case is an edit too";
}

TEST_F(TextBox, ArrowsHomeEndAndTheDeletingKeysWorkAroundTheCaret) {
    CDXTextBox* box = Focused(u"abcdef");
    driver->Tap(SDL_SCANCODE_HOME);
    EXPECT_EQ(box->GetCaret(), 0);
    // From 0 the caret goes to 2, between b and c: Delete takes the c after it, then Backspace the
    // b before it, which leaves the caret at 1.
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Tap(SDL_SCANCODE_RIGHT);
    driver->Tap(SDL_SCANCODE_DELETE);
    EXPECT_EQ(Edit(*box), u"abdef");
    driver->Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Edit(*box), u"adef");
    EXPECT_EQ(box->GetCaret(), 1);
    driver->Tap(SDL_SCANCODE_END);
    driver->Tap(SDL_SCANCODE_DELETE);
    EXPECT_EQ(Edit(*box), u"adef") << "nothing after the end";
    driver->KeyDown(SDL_SCANCODE_LSHIFT);
    driver->Tap(SDL_SCANCODE_HOME);
    driver->KeyUp(SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(box->GetSelectionAnchor(), box->GetSelectionEnd()) << "Shift does not select with Home";
}

TEST_F(TextBox, ShiftWithTheArrowsSelectsAndTheSelectionIsWhatTheKeysDelete) {
    CDXTextBox* box = Focused(u"abcdef");
    driver->Tap(SDL_SCANCODE_END);
    driver->KeyDown(SDL_SCANCODE_LSHIFT);
    driver->Tap(SDL_SCANCODE_LEFT);
    driver->Tap(SDL_SCANCODE_LEFT);
    driver->KeyUp(SDL_SCANCODE_LSHIFT);
    // The selection was made leftwards from 6 to 4, yet the anchor reads 4 and the end 6, in the
    // order of the text.
    EXPECT_EQ(box->GetSelectionAnchor(), 4);
    EXPECT_EQ(box->GetSelectionEnd(), 6);
    driver->Tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Edit(*box), u"abcd") << "Backspace takes the selection, not one character";
    driver->KeyDown(SDL_SCANCODE_LSHIFT);
    driver->Tap(SDL_SCANCODE_LEFT);
    driver->KeyUp(SDL_SCANCODE_LSHIFT);
    // With 3 to 4 selected in "abcd", a plain Left only drops the selection and stops at 3; it
    // does not go one further to 2.
    driver->Tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(box->GetCaret(), 3) << "a plain Left goes to the selection's start";
    EXPECT_EQ(box->GetSelectionAnchor(), box->GetSelectionEnd());
}

TEST_F(TextBox, CtrlASelectsEverythingAndTheNextCharacterReplacesIt) {
    CDXTextBox* box = Focused(u"abc");
    // Drops the selection left by the focusing click, so that what is selected afterwards comes
    // from Ctrl+A.
    driver->Tap(SDL_SCANCODE_END);
    EXPECT_EQ(box->GetSelectionAnchor(), box->GetSelectionEnd());
    driver->KeyDown(SDL_SCANCODE_LCTRL);
    driver->Tap(SDL_SCANCODE_A);
    driver->KeyUp(SDL_SCANCODE_LCTRL);
    EXPECT_EQ(box->GetSelectionAnchor(), 0);
    EXPECT_EQ(box->GetSelectionEnd(), 3);
    driver->Type(u"z");
    EXPECT_EQ(Edit(*box), u"z");
}

TEST_F(TextBox, InsertTogglesOverwriteWhichReplacesCharactersUntilTheEnd) {
    CDXTextBox* box = Focused(u"abcd");
    // With everything still selected, X would replace the whole text and overwriting would not be
    // seen.
    driver->Tap(SDL_SCANCODE_HOME);
    driver->Tap(SDL_SCANCODE_INSERT);
    EXPECT_FALSE(box->IsInsertMode());
    driver->Type(u"XY");
    EXPECT_EQ(Edit(*box), u"XYcd");
    driver->Tap(SDL_SCANCODE_END);
    driver->Type(u"Z");
    EXPECT_EQ(Edit(*box), u"XYcdZ") << "past the end it inserts";
    driver->KeyDown(SDL_SCANCODE_LSHIFT);
    driver->Tap(SDL_SCANCODE_INSERT);
    driver->KeyUp(SDL_SCANCODE_LSHIFT);
    EXPECT_FALSE(box->IsInsertMode()) << "not with Shift held";
}

TEST_F(TextBox, AClickPlacesTheCaretAtTheNearerEdgeOfTheCharacterUnderIt) {
    CDXTextBox* box = Focused(u"WWWWWW");
    const int32_t y = testsupport::GuiDriver::CentreOf(*box).y;
    const int32_t third = XOfCharacter(*box, 2);
    const int32_t fourth = XOfCharacter(*box, 3);
    // One pixel inside the third character is in its left half, so the caret goes before it; one
    // pixel short of the fourth is in the right half, so it goes after.
    driver->ClickAt(third + 1, y);
    EXPECT_EQ(box->GetCaret(), 2) << "just inside the third character";
    driver->ClickAt(fourth - 1, y);
    EXPECT_EQ(box->GetCaret(), 3) << "past its middle";
    driver->ClickAt(box->GetScreenPosition(false).x + 1, y);
    EXPECT_EQ(box->GetCaret(), 0) << "left of the text";
    // Still inside the box, which is 200 wide, but beyond its six letters.
    driver->ClickAt(box->GetScreenPosition(false).x + 180, y);
    EXPECT_EQ(box->GetCaret(), 6) << "right of it";
    EXPECT_EQ(box->GetSelectionAnchor(), 6);
    EXPECT_EQ(box->GetSelectionEnd(), 6);
}

TEST_F(TextBox, ADragSelectsFromThePressToTheMouseAndTypingReplacesTheSelection) {
    CDXTextBox* box = Focused(u"WWWWWWWW");
    driver->Tap(SDL_SCANCODE_END);
    const int32_t y = testsupport::GuiDriver::CentreOf(*box).y;
    // Press and release each fall in the left half of a character, so they count as positions 1
    // and 5. Typing then replaces four of the eight letters: one W, the x and three W remain.
    driver->Drag(XOfCharacter(*box, 1) + 1, y, XOfCharacter(*box, 5) + 1, y, 4);
    EXPECT_EQ(box->GetSelectionAnchor(), 1);
    EXPECT_EQ(box->GetSelectionEnd(), 5);
    driver->Type(u"x");
    EXPECT_EQ(Edit(*box), u"WxWWW");
}

TEST_F(TextBox, TheMaskHidesOnlyTheDrawingAndALongTextScrollsToKeepTheCaretInView) {
    CDXTextBox* secret = Focused(u"", kAnyText | kTextMasked);
    driver->Type(u"pass");
    EXPECT_EQ(Edit(*secret), u"pass");
    gui->RemoveControl(secret);

    CDXTextBox* box = Focused(u"", kAnyText, 60);
    driver->Type(u"a rather long line of text");
    driver->Frame();
    // Measured from the start of the text, not of the box, so it has to lie between the scroll and
    // the scroll plus the width inside both frame edges.
    const int32_t caretX = text.GetTextWidth(box->GetEditText(), box->GetCaret(), false);
    EXPECT_GT(box->GetScroll(), 0);
    EXPECT_GE(caretX, box->GetScroll());
    EXPECT_LE(caretX, box->GetScroll() + box->GetWidth() - 2 * box->GetFrameWidth());
    driver->Tap(SDL_SCANCODE_HOME);
    EXPECT_EQ(box->GetScroll(), 0) << "back at the start";
}

TEST_F(TextBox, AnEditIsReportedUntilAFrameAfterItWasReadAndTheCaretBlinksTwiceASecond) {
    CDXTextBox* box = Focused(u"");
    EXPECT_FALSE(box->IsValueChanged());
    driver->Type(u"x");
    // This call is also the reading that lets the next frame clear the flag, so it must come
    // before Frame.
    EXPECT_TRUE(box->IsValueChanged());
    driver->Frame();
    EXPECT_FALSE(box->IsValueChanged()) << "read, then a frame went by";
    EXPECT_NEAR(box->GetCaretBlink(), 1.0f - 2 * testsupport::GuiDriver::kFrameTime, 1e-5f)
        << "an edit restarts the blink, and two frames went by";
    // The blink value falls by the time that passes and wraps at 0: from just under 1 it is just
    // under 0.5 after half a second, and near 1 again after another half.
    driver->Wait(0.5f);
    EXPECT_LT(box->GetCaretBlink(), 0.5f);
    driver->Wait(0.5f);
    EXPECT_GT(box->GetCaretBlink(), 0.5f) << "round again";
}

}  // namespace
