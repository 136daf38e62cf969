#pragma once
// A single-line editable text: a caret, a selection between an anchor and an end, insert and
// overwrite modes, a filter of the character classes it takes, an optional '*' mask and a
// horizontal scroll. An edit counts only once committed: Enter or Tab ask the window to move
// the focus on with the edit kept; losing the focus otherwise, or Escape, reverts it.
#include <algorithm>
#include <string>

#include "engine/gui/gui_control.h"

// Character classes and display flags of text boxes and spin boxes.
inline constexpr int32_t kTextLetters = 0x1;
// Also lets '.', ',', '+' and '-' count as the classes below.
inline constexpr int32_t kTextDigits = 0x2;
inline constexpr int32_t kTextPoint = 0x4;
inline constexpr int32_t kTextComma = 0x8;
inline constexpr int32_t kTextSign = 0x10;
inline constexpr int32_t kTextOther = 0x20;
inline constexpr int32_t kTextMasked = 0x40;
// Spin boxes: the value is an angle in radians.
inline constexpr int32_t kTextAngle = 0x80;

class CDXTextBox : public CDXTextEntry {
public:
    static constexpr int kTextCapacity = 256;
    static constexpr int32_t kMaxLength = 256;

    CDXTextBox() : CDXTextBox(ControlKind::TextBox) {}

    // The text (at most 255 characters) is the edit and the confirmed text, all of it selected.
    void SetUp(const char16_t* text, int32_t flags);

    // Key-down and character messages, while focused and enabled.
    bool HandleKeyboard(framework::WindowHandle window, uint32_t message, uintptr_t wparam,
                        intptr_t lparam) override;
    bool TakeCommitRequest() override;
    bool TakeBackTabRequest() override;

    int32_t GetClickMode(int32_t, int32_t) override { return kClickTextPlacement; }
    // Places the caret at the character under the mouse when focused.
    void OnClick() override;
    // Selects from the press to the mouse.
    void OnDrag() override;
    // The edit starts from the text as it is, all of it selected.
    void OnFocus() override;
    // A committed edit stands; any other is reverted.
    void OnBlur() override;
    // Notes edits for IsValueChanged and keeps the caret in view.
    void OnActiveTick() override;
    // Draws the text, the selection and the caret into the target.
    void Update() override;
    void Render(bool intoOwnTarget) override;
    // Both texts become the text, all of it selected.
    void SetValueText(const char16_t* text) override;
    // An edit seen since the last time it was read, until a frame after.
    bool IsValueChanged() override;

    // Both texts become the text (at most 255 characters).
    void SetText(const char16_t* text);
    // The most characters typed in, terminator included; 1 to 256.
    void SetMaxLength(int32_t length) { m_maxLength = std::clamp(length, 1, kMaxLength); }
    const char16_t* GetText() const { return m_confirmed; }
    const char16_t* GetEditText() const { return m_edit; }
    int32_t GetLength() const { return m_length; }
    int32_t GetCaret() const { return m_caret; }
    int32_t GetSelectionAnchor() const { return m_anchor; }
    int32_t GetSelectionEnd() const { return m_end; }
    bool IsInsertMode() const { return m_insertMode; }
    int32_t GetFlags() const { return m_flags; }
    int32_t GetScroll() const { return m_scroll; }
    // The first character drawn: the one the horizontal scroll falls in.
    int32_t GetFirstVisible() const { return m_firstVisible; }
    float GetCaretBlink() const { return m_caretBlink; }
    // The class bits of a character under the flags: digits let the punctuation count.
    static int32_t ClassOf(char16_t character, int32_t flags);

protected:
    explicit CDXTextBox(ControlKind kind) : CDXTextEntry(kind) {}

    // The pixels the text is drawn into.
    virtual int32_t TextZoneWidth() const;
    // The text as drawn: every character '*' under the mask.
    std::u16string ShownText() const;
    int32_t ShownWidth(int32_t characters) const;
    // The character index nearest a mouse x: 0 left of the text, the length right of it.
    int32_t CharacterIndexAt(int32_t mouseX) const;
    void SetEditText(const char16_t* text);
    void SetConfirmedText(const char16_t* text);
    void SelectAll();
    void MoveCaretToEnd();
    void DrawText(int32_t zoneWidth);
    // No scroll while the text is narrower than scrollFrom; otherwise the caret is kept within
    // the visible pixels.
    void KeepCaretInView(int32_t scrollFrom, int32_t visible);
    void NoteEdits();
    // The scroll and the first visible character that goes with it.
    void ScrollTo(int32_t scroll);

    int32_t m_flags = 0;

private:
    bool HandleKey(uint32_t key);
    bool HandleCharacter(char16_t character);
    bool HasSelection() const { return m_anchor != m_end; }
    void DeleteSelection();
    void DeleteAt(int32_t index);
    void TypeCharacter(char16_t character);
    void Revert();

    char16_t m_confirmed[kTextCapacity] = {};
    int32_t m_maxLength = kMaxLength;
    int32_t m_length = 0;
    int32_t m_caret = 0;
    int32_t m_anchor = 0;
    int32_t m_end = 0;
    bool m_insertMode = true;
    float m_caretBlink = 1.0f;
    bool m_commitRequested = false;
    bool m_backTabRequested = false;
    int32_t m_scroll = 0;
    int32_t m_firstVisible = 0;
    uint32_t m_hash = 0;
    bool m_edited = false;
    bool m_editAcknowledged = false;
    char16_t m_edit[kTextCapacity] = {};
};
