/*
 * Keeps a text box's two texts, the edit and the confirmed one, with the caret, selection and
 * scroll that go with the edit. Setting a text from code writes both; gaining the focus confirms
 * the edit as the state to return to, and losing it either confirms the new edit or puts the
 * confirmed text back. An active tick compares a hash of the edit with the last one to notice
 * changes, then scrolls to the caret. Clicks and drags become character indices by measuring the
 * text as shown.
 */
#include "engine/gui/text_box.h"

#include <algorithm>
#include <cstring>

#include "basics/text_matching.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/gui/gui_input.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

void CDXTextBox::SetUp(const char16_t* text, int32_t flags) {
    m_maxLength = kMaxLength;
    SetEditText(text);
    SetConfirmedText(m_edit);
    m_flags = flags;
    m_caret = m_length;
    m_insertMode = true;
    SelectAll();
    m_caretBlink = 1.0f;
    m_commitRequested = false;
    m_backTabRequested = false;
    m_changed = false;
    ScrollTo(0);
    m_hash = HashString(m_edit);
    m_edited = false;
}

void CDXTextBox::SetEditText(const char16_t* text) {
    os::CopyCutUtf16(m_edit, text);
    m_length = static_cast<int32_t>(os::Utf16Length(m_edit));
    // A shorter text pulls the caret and both selection ends back to its length, so they stay
    // valid indices.
    m_caret = std::min(m_caret, m_length);
    m_anchor = std::min(m_anchor, m_length);
    m_end = std::min(m_end, m_length);
}

void CDXTextBox::SetConfirmedText(const char16_t* text) { os::CopyCutUtf16(m_confirmed, text); }

void CDXTextBox::SelectAll() {
    m_anchor = 0;
    m_end = m_length;
}

void CDXTextBox::MoveCaretToEnd() { m_caret = m_anchor = m_end = m_length; }

bool CDXTextBox::TakeCommitRequest() {
    const bool requested = m_commitRequested;
    m_commitRequested = false;
    return requested;
}

bool CDXTextBox::TakeBackTabRequest() {
    const bool requested = m_backTabRequested;
    m_backTabRequested = false;
    return requested;
}

void CDXTextBox::SetText(const char16_t* text) {
    SetEditText(text);
    SetConfirmedText(m_edit);
    // While focused, the caret keeps its index as far as the new text reaches.
    if (!IsFocused() || m_caret > m_length) m_caret = m_length;
    ScrollTo(0);
}

void CDXTextBox::SetValueText(const char16_t* text) {
    SetEditText(text);
    SetConfirmedText(m_edit);
    m_caretBlink = 1.0f;
    SelectAll();
    m_commitRequested = false;
    m_backTabRequested = false;
    m_changed = false;
    // Taking the hash here keeps the next NoteEdits from counting a text set by code as an edit.
    m_hash = HashString(m_edit);
}

void CDXTextBox::OnFocus() {
    CDXControl::OnFocus();
    SetConfirmedText(m_edit);
    m_caretBlink = 1.0f;
    m_caret = m_length;
    SelectAll();
    m_commitRequested = false;
    m_backTabRequested = false;
    m_hash = HashString(m_edit);
}

void CDXTextBox::OnBlur() {
    // An edit that only changes the letters' case is an edit too.
    if (m_changed && std::u16string_view(m_edit) != std::u16string_view(m_confirmed)) {
        SetConfirmedText(m_edit);
    } else {
        Revert();
    }
}

void CDXTextBox::Revert() {
    SetEditText(m_confirmed);
    m_caret = std::min(m_caret, m_length);
}

bool CDXTextBox::IsValueChanged() {
    m_editAcknowledged = true;
    return m_edited;
}

// An edit stays noted until a tick that finds no new one after IsValueChanged was called. Read
// after tick 1, it is dropped at tick 2, unless tick 2 sees another change.
void CDXTextBox::NoteEdits() {
    const uint32_t hash = HashString(m_edit);
    if (hash != m_hash) {
        m_hash = hash;
        m_edited = true;
    } else if (m_editAcknowledged) {
        m_edited = false;
    }
    m_editAcknowledged = false;
}

void CDXTextBox::OnActiveTick() {
    NoteEdits();
    KeepCaretInView(GetWidth(), TextZoneWidth());
}

void CDXTextBox::KeepCaretInView(int32_t scrollFrom, int32_t visible) {
    const int32_t caretX = ShownWidth(m_caret);
    if (ShownWidth(m_length) < scrollFrom) {
        ScrollTo(0);
    } else if (caretX < m_scroll || caretX > m_scroll + visible) {
        // A caret at 150 in a zone of 100 scrolls to 52, which leaves it 2 pixels inside the right
        // edge.
        ScrollTo(std::max(0, caretX - visible + 2));
    }
}

void CDXTextBox::ScrollTo(int32_t scroll) {
    m_scroll = scroll;
    m_firstVisible = 0;
    if (!g_pDXGUIText || scroll <= 0) return;
    // Fitting stops past the character the scroll falls in; that one is partly seen.
    const int32_t width = g_pDXGUIText->FitCharacters(ShownText().c_str(), scroll, 0, true, &m_firstVisible, false);
    // With 10-pixel characters and a scroll of 25, a fit of 3 characters is 30 wide; stepping back
    // gives character 2, which spans 20 to 30.
    if (width > scroll && m_firstVisible > 0) --m_firstVisible;
}

int32_t CDXTextBox::TextZoneWidth() const { return GetWidth() - 2 * GetFrameWidth(); }

std::u16string CDXTextBox::ShownText() const {
    // One star for each character keeps the indices the same, so the caret and clicks are measured
    // on what is seen.
    if (m_flags & kTextMasked) return std::u16string(static_cast<size_t>(m_length), u'*');
    return std::u16string(m_edit, static_cast<size_t>(m_length));
}

int32_t CDXTextBox::ShownWidth(int32_t characters) const {
    if (!g_pDXGUIText || characters <= 0) return 0;
    return g_pDXGUIText->GetTextWidth(ShownText().c_str(), characters, false);
}

// Measures ever longer beginnings of the text until one passes x. With 10-pixel characters, x 14
// gives index 1 and x 15 gives 2.
int32_t CDXTextBox::CharacterIndexAt(int32_t mouseX) const {
    const int32_t textStart = GetScreenPosition(false).x + GetFrameWidth();
    const int32_t x = mouseX + m_scroll - textStart;
    if (x < 0) return 0;
    int32_t before = 0;
    for (int32_t i = 1; i <= m_length; ++i) {
        const int32_t through = ShownWidth(i);
        // Past the middle of a character the caret goes after it.
        if (x < through) return x < (before + through) / 2 ? i - 1 : i;
        before = through;
    }
    return m_length;
}

void CDXTextBox::OnClick() {
    m_clicked = true;
    const GuiMouse mouse = GetGuiMouse();
    if (!IsFocused() || !IsEnabled() || !HitTest(mouse.x, mouse.y)) return;
    m_caret = m_anchor = m_end = CharacterIndexAt(mouse.x);
    m_caretBlink = 1.0f;
}

void CDXTextBox::OnDrag() {
    if (!IsEnabled() || !IsFocused()) return;
    const GuiMouse mouse = GetGuiMouse();
    // Both ends are found afresh from the press and the present mouse x; dragging left puts the
    // end before the anchor.
    m_anchor = CharacterIndexAt(mouse.pressX);
    m_end = CharacterIndexAt(mouse.x);
}
