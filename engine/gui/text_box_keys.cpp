// A text box's keyboard: the editing keys of key-down messages and the typed characters of
// character messages, with Shift and Ctrl as they are while the message is handled.
#include <algorithm>
#include <cstring>

#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/text_box.h"
#include "platform/framework/cursor_and_keys.h"
#include "platform/framework/messages.h"
#include "platform/framework/virtual_keys.h"

namespace {

// Ctrl+A arrives as the character message with value 1, so select-all is handled among the
// characters and not among the keys.
constexpr char16_t kSelectAll = 1;
constexpr char16_t kBackspace = 8;
// The other control characters type nothing.
constexpr char16_t kLastControl = 29;

bool ShiftHeld() { return framework::IsKeyHeld(framework::VK_SHIFT); }
bool CtrlHeld() { return framework::IsKeyHeld(framework::VK_CONTROL); }

}  // namespace

// Sorts a character into one class bit. Only ASCII letters count as letters, and the number
// punctuation gets classes of its own only when the box takes digits: with kTextDigits set '-' is
// kTextSign, without it kTextOther.
int32_t CDXTextBox::ClassOf(char16_t character, int32_t flags) {
    if ((character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z')) return kTextLetters;
    if (character >= u'0' && character <= u'9') return kTextDigits;
    if (flags & kTextDigits) {
        switch (character) {
            case u'.': return kTextPoint;
            case u',': return kTextComma;
            case u'+':
            case u'-': return kTextSign;
            default: break;
        }
    }
    return kTextOther;
}

// A disabled or unfocused box leaves the message unhandled. One key press can produce both
// messages, so a key must act in only one of the two handlers.
bool CDXTextBox::HandleKeyboard(framework::WindowHandle, uint32_t message, uintptr_t wparam, intptr_t) {
    if (!IsEnabled() || !IsFocused()) return false;
    if (message == framework::WM_KEYDOWN) return HandleKey(static_cast<uint32_t>(wparam));
    if (message == framework::WM_CHAR) return HandleCharacter(static_cast<char16_t>(wparam));
    return false;
}

// Every key listed here returns true and restarts the caret blink, even when it changed nothing,
// such as Left at position 0.
bool CDXTextBox::HandleKey(uint32_t key) {
    switch (key) {
        case framework::VK_TAB:
            (ShiftHeld() ? m_backTabRequested : m_commitRequested) = true;
            break;
        case framework::VK_RETURN: m_commitRequested = true; break;
        case framework::VK_ESCAPE:
            // Puts back the last confirmed text. m_changed is cleared before OnBlur runs, so
            // OnBlur sees a box without a pending edit.
            SetEditText(m_confirmed);
            m_caretBlink = 1.0f;
            MoveCaretToEnd();
            m_changed = false;
            OnBlur();
            SetFocused(false);
            // The game must not take this Escape as its own.
            if (g_pDXGUIManager) g_pDXGUIManager->LatchEscape();
            break;
        case framework::VK_END: MoveCaretToEnd(); break;
        case framework::VK_HOME: m_caret = m_anchor = m_end = 0; break;
        case framework::VK_LEFT:
        case framework::VK_RIGHT: {
            const bool left = key == framework::VK_LEFT;
            if (left && m_caret > 0) --m_caret;
            if (!left && m_caret < m_length) ++m_caret;
            if (ShiftHeld()) {
                // m_end stays where it was while m_anchor follows the caret, which stretches the
                // selection: from 3, Shift+Left gives caret and m_anchor 2, m_end 3.
                m_anchor = m_caret;
            } else {
                // Without Shift an existing selection collapses to the side of the arrow,
                // overriding the single step above: with 2 to 5 selected, Left goes to 2 and Right
                // to 5.
                if (HasSelection()) m_caret = left ? std::min(m_anchor, m_end) : std::max(m_anchor, m_end);
                m_anchor = m_end = m_caret;
            }
            break;
        }
        case framework::VK_INSERT:
            if (!CtrlHeld() && !ShiftHeld()) m_insertMode = !m_insertMode;
            break;
        case framework::VK_DELETE:
            if (HasSelection()) {
                DeleteSelection();
            } else {
                // At the end of the text there is no character to remove. The caret stays put,
                // since the text closes up from the right.
                if (m_caret < m_length) DeleteAt(m_caret);
                m_anchor = m_end = m_caret;
            }
            break;
        default: return false;
    }
    m_caretBlink = 1.0f;
    return true;
}

bool CDXTextBox::HandleCharacter(char16_t character) {
    if (character == kSelectAll) {
        SelectAll();
        return true;
    }
    // Backspace counts as handled even at position 0 with nothing selected.
    if (character == kBackspace) {
        if (HasSelection()) {
            DeleteSelection();
        } else if (m_caret > 0) {
            // The decrement comes first: with the caret at 3, the character at index 2 goes and
            // the caret ends at 2.
            DeleteAt(--m_caret);
            m_anchor = m_end = m_caret;
        }
        m_caretBlink = 1.0f;
        return true;
    }
    // Tab (9), Return (13) and Escape (27) also arrive as characters; they stop here, having been
    // dealt with as keys.
    if (character <= kLastControl) return false;
    const int32_t characterClass = ClassOf(character, m_flags);
    // The character's class bit must be among the bits the box accepts.
    if ((characterClass & m_flags) != characterClass) return false;
    TypeCharacter(character);
    return true;
}

// The selection goes first, which also makes room in a full box. Overwriting needs a character
// under the caret, so at the end of the text overwrite mode inserts too.
void CDXTextBox::TypeCharacter(char16_t character) {
    if (HasSelection()) DeleteSelection();
    if (!m_insertMode && m_caret < m_length) {
        // The length and the terminator stay as they are when a character is replaced.
        m_edit[m_caret++] = character;
    } else if (m_length < m_maxLength - 1) {
        // Shifts the tail without its terminator, which is written anew below. For "abc" with the
        // caret at 1, two units move, the new character lands at 1 and the terminator at 4.
        std::memmove(m_edit + m_caret + 1, m_edit + m_caret, static_cast<size_t>(m_length - m_caret) * sizeof(char16_t));
        m_edit[m_caret++] = character;
        m_edit[++m_length] = u'\0';
    }
    m_anchor = m_end = m_caret;
    m_caretBlink = 1.0f;
}

// Needs index below m_length, which both callers check. The count takes the terminator along: for
// "abcd" and index 1, three units move. Caret and selection are left to the caller.
void CDXTextBox::DeleteAt(int32_t index) {
    std::memmove(m_edit + index, m_edit + index + 1, static_cast<size_t>(m_length - index) * sizeof(char16_t));
    --m_length;
}

void CDXTextBox::DeleteSelection() {
    const int32_t low = std::min(m_anchor, m_end);
    const int32_t high = std::max(m_anchor, m_end);
    // Uses the old length, plus one for the terminator: with length 6 and 2 to 4 selected, three
    // units move from 4 to 2, leaving length 4 and the caret at 2.
    std::memmove(m_edit + low, m_edit + high, static_cast<size_t>(m_length - high + 1) * sizeof(char16_t));
    m_length -= high - low;
    m_caret = m_anchor = m_end = low;
}
