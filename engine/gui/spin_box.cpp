/*
 * Keeps a number and its text in step inside a text box with two arrows at its right. FormatValue
 * turns the value into text and ParseValue reads it back, and both follow the box's flags and the
 * degrees setting. While the box is active the text rules: OnActiveTick reads the value from it
 * every tick. Arrow steps go through StepByArrow, first from OnClick and then from the repeat
 * timer, and each is broadcast. Typed numbers may lie outside the limits until OnBlur clamps them.
 */
#include "engine/gui/spin_box.h"

#include <algorithm>

#include "basics/frame_time.h"
#include "basics/text_matching.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/listener_list.h"
#include "engine/gui/number_text.h"
#include "platform/os/saturating_cast.h"
#include "platform/os/text.h"

namespace {

constexpr int32_t kUpArrowSkin = 34;
constexpr int32_t kDownArrowSkin = 35;
constexpr size_t kShownCharacters = 31;

}  // namespace

bool CDXSpinBox::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                        bool loadSkin) {
    CDXControl::Create(parent, x, y, w, h, colour, loadSkin);
    SetPicture(kUpArrow, MakeSkinPicture(kUpArrowSkin));
    SetPicture(kDownArrow, MakeSkinPicture(kDownArrowSkin));
    return true;
}

void CDXSpinBox::SetUp(int32_t arrowWidth, const char16_t* text, float minimum, float maximum, float step,
                       float value, int32_t flags) {
    CDXTextBox::SetUp(text, flags);
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    m_step = step;
    m_arrowWidth = arrowWidth;
    // The value replaces the text given.
    const std::u16string shown = FormatValue(value);
    SetEditText(shown.c_str());
    SetConfirmedText(shown.c_str());
    MoveCaretToEnd();
    SelectAll();
    m_arrowHeld = false;
    m_repeatTimer = kRepeatDelay;
}

// Needs both the box's flag and the global setting, which is read at each call, so a switch takes
// effect at the next format or parse.
bool CDXSpinBox::IsAngleInDegrees() const { return (m_flags & kTextAngle) && ShowAnglesInDegrees; }

// Degrees are tested first, so an angle shown in degrees is whole even with kTextPoint. Whole
// numbers are cut, not rounded: 2.9 shows as 2, while with kTextPoint 2.5 shows as 2.50.
std::u16string CDXSpinBox::FormatValue(float value) const {
    std::u16string text;
    if (IsAngleInDegrees()) {
        text = os::FormatWide(u"%d", os::TruncateToInt32(value * kDegreesPerRadian));
    } else if (m_flags & kTextPoint) {
        text = os::FormatWide(u"%.2f", static_cast<double>(value));
    } else {
        text = os::FormatWide(u"%d", os::TruncateToInt32(value));
    }
    return text.substr(0, kShownCharacters);
}

float CDXSpinBox::ParseValue(const char16_t* text) const {
    // Without kTextPoint reading stops at the decimal point, so "12.7" gives 12.
    const float value = (m_flags & kTextPoint) ? WideToFloat(text) : static_cast<float>(WideToInt(text));
    return IsAngleInDegrees() ? value / kDegreesPerRadian : value;
}

void CDXSpinBox::ShowValue(float value) {
    m_value = value;
    const std::u16string shown = FormatValue(value);
    // Both texts change together, so an old confirmed text cannot be read back over the new value.
    SetEditText(shown.c_str());
    SetConfirmedText(shown.c_str());
}

void CDXSpinBox::BroadcastValue() const {
    if (const CDXListenerList* listeners = Listeners()) {
        listeners->BroadcastFloat(listeners, kGuiSourceControl, static_cast<int32_t>(GuiEvent::SpinValueChanged),
                                  GetWindowName(), GetText(), m_value);
    }
}

void CDXSpinBox::SetValue(float value) {
    // Setting the same value again leaves the text alone and sends nothing.
    if (value == m_value) return;
    // Taken before ShowValue replaces the text; the caret of an active box is moved when the text
    // differs, not merely the value.
    const uint32_t hashBefore = HashString(GetEditText());
    ShowValue(value);
    const bool active = GetParent() && ParentIsTopWindow() && GetParent()->GetActiveControl() == this;
    if (active && HashString(GetEditText()) != hashBefore) MoveCaretToEnd();
    m_arrowHeld = true;
    if (ParentIsTopWindow()) BroadcastValue();
}

void CDXSpinBox::SetValueText(const char16_t* text) {
    CDXTextBox::SetValueText(text);
    // The base call comes first, because the value is read from the text it sets.
    m_value = ParseValue(GetText());
}

int32_t CDXSpinBox::TextZoneWidth() const { return GetWidth() - m_arrowWidth - 2 * GetFrameWidth(); }

bool CDXSpinBox::OnArrows(int32_t x, int32_t y, bool* upper) const {
    const GuiScreenPoint at = GetScreenPosition(false);
    const int32_t left = at.x + GetWidth() - m_arrowWidth;
    // The edges count as inside: for a box 100 wide with 16-pixel arrows, x from 84 to 100 is on
    // them. The upper flag is written just when the result is true.
    if (x < left || x > at.x + GetWidth() || y < at.y || y > at.y + GetHeight()) return false;
    *upper = y < at.y + GetHeight() / 2;
    return true;
}

int32_t CDXSpinBox::GetClickMode(int32_t mouseX, int32_t mouseY) {
    bool upper = false;
    // Arrows act on the press, while the rest of the box places the caret.
    return OnArrows(mouseX, mouseY, &upper) ? kClickOnPress : kClickTextPlacement;
}

void CDXSpinBox::StepByArrow(bool up) {
    // Steps from the text being edited, so a number just typed counts even before it is confirmed.
    const float from = ParseValue(GetEditText());
    // Each direction is held to its own limit: 9.5 with a step of 1 and a maximum of 10 goes to
    // 10.
    ShowValue(up ? std::min(from + m_step, m_maximum) : std::max(from - m_step, m_minimum));
    MoveCaretToEnd();
    m_arrowHeld = true;
    m_changed = true;
    // The full delay starts over after a step; the repeat in OnActiveTick shortens it afterwards.
    m_repeatTimer = kRepeatDelay;
    BroadcastValue();
}

void CDXSpinBox::OnClick() {
    const GuiMouse mouse = GetGuiMouse();
    bool upper = false;
    if (OnArrows(mouse.x, mouse.y, &upper)) {
        m_clicked = true;
        StepByArrow(upper);
        return;
    }
    CDXTextBox::OnClick();
}

void CDXSpinBox::OnFocus() {
    CDXTextBox::OnFocus();
    m_arrowHeld = false;
    m_repeatTimer = kRepeatDelay;
}

void CDXSpinBox::OnBlur() {
    CDXTextBox::OnBlur();
    const float value = ParseValue(GetText());
    // The limits are sorted first, because std::clamp needs the lower one first and SetUp takes
    // them in either order. With limits 0 and 100, a typed 150 becomes 100.
    m_value = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    // The text read again every frame must not bring back a value out of range.
    if (m_value != value) ShowValue(m_value);
}

void CDXSpinBox::OnActiveTick() {
    NoteEdits();
    const int32_t zone = TextZoneWidth();
    KeepCaretInView(zone, zone);
    m_value = ParseValue(GetText());
    const GuiMouse mouse = GetGuiMouse();
    bool upper = false;
    // Judged by where the button went down, not where the mouse is now, so the same arrow goes on
    // repeating if the mouse slides off it.
    const bool pressOnArrows = OnArrows(mouse.pressX, mouse.pressY, &upper);
    if (mouse.left && pressOnArrows) {
        m_repeatTimer -= GetFrameTime();
        if (m_repeatTimer <= 0.0f) {
            StepByArrow(upper);
            // Must follow StepByArrow, which sets the longer first delay; the other order would
            // make every repeat wait that long.
            m_repeatTimer = kRepeatInterval;
        }
    } else if (!mouse.left && mouse.previousLeft && pressOnArrows && GetParent()) {
        // Letting go after a press on the arrows ends the box's turn as the active control.
        GetParent()->SetActiveControl(nullptr);
    }
    // A release brings back the full delay, so time left over from one press does not shorten the
    // next.
    if (!mouse.left) m_repeatTimer = kRepeatDelay;
}
