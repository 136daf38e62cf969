/*
 * Maps a mouse place to a value between two ends, and the value back to a knob place. While the
 * slider is enabled and focused, OnActiveTick takes the value from ValueAt for as long as the
 * button is held and broadcasts it on release; Render places the knob by Fraction, the inverse
 * mapping. A second copy of the value, taken on focus and by the setters, is what IsValueChanged
 * compares with. On a vertical slider the maximum is at the top.
 */
#include "engine/gui/slider_bar.h"

#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/listener_list.h"

namespace {

// Skins 40 to 43 follow the Picture enum: track start, middle, end, then knob.
constexpr int32_t kFirstPictureSkin = 40;
// Half of the 6-pixel outline that Render draws as the knob when pictures are missing.
constexpr int32_t kKnobHalfWidthWithout = 3;

}  // namespace

bool CDXSliderBar::Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour, bool) {
    for (int picture = kTrackStart; picture <= kKnob; ++picture) {
        SetPicture(picture, MakeSkinPicture(kFirstPictureSkin + picture));
    }
    return CDXControl::Create(parent, x, y, w, h, colour, false);
}

void CDXSliderBar::SetUp(float minimum, float maximum, float step, float value, bool vertical) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    // Both copies start equal, so a newly set up slider does not count as changed.
    m_value = m_committed = value;
    m_vertical = vertical;
}

void CDXSliderBar::SetValue(float value) { m_value = m_committed = value; }

void CDXSliderBar::SetFloatValue(const float* value) {
    // A null pointer leaves the value as it was.
    if (value) SetValue(*value);
}

void CDXSliderBar::OnFocus() {
    CDXControl::OnFocus();
    // Changes are measured from the value held when focus arrived.
    m_committed = m_value;
}

int32_t CDXSliderBar::KnobHalfWidth() const {
    const CSprite* knob = GetPicture(kKnob);
    return knob ? PictureWidth(knob) / 2 : kKnobHalfWidthWithout;
}

bool CDXSliderBar::HitTest(int32_t mouseX, int32_t mouseY) {
    const int32_t half = KnobHalfWidth();
    // At either end the knob's centre sits on the edge and half of it sticks out. With a width of
    // 100 and a half of 3, the area starts 3 pixels to the left and is 106 wide. The widening is
    // along x for a vertical slider too.
    return MayBeHit(mouseX, mouseY) && InRectangle(mouseX, mouseY, -half, 0, GetWidth() + 2 * half, GetHeight());
}

float CDXSliderBar::ValueAt(int32_t mouseX, int32_t mouseY) const {
    // A slider whose ends meet has one value.
    if (!(m_maximum != m_minimum)) return m_minimum;
    const GuiScreenPoint at = GetScreenPosition(false);
    const float span = m_maximum - m_minimum;
    if (m_vertical) {
        // Past an end the value stays at that end, so the mouse may leave the slider while held.
        if (mouseY < at.y) return m_maximum;
        if (mouseY > at.y + GetHeight()) return m_minimum;
        // From 0 to 10 over a height of 100, a mouse 25 pixels below the top gives 10 - 0.25 * 10
        // = 7.5.
        return m_maximum - static_cast<float>(mouseY - at.y) / static_cast<float>(GetHeight()) * span;
    }
    if (mouseX < at.x) return m_minimum;
    if (mouseX > at.x + GetWidth()) return m_maximum;
    return m_minimum + static_cast<float>(mouseX - at.x) / static_cast<float>(GetWidth()) * span;
}

float CDXSliderBar::Fraction() const {
    // Equal ends would divide by zero below.
    if (!(m_maximum != m_minimum)) return 0.0f;
    const float span = m_maximum - m_minimum;
    // Measured from the top or the left: 7.5 between 0 and 10 gives 0.25 on a vertical slider and
    // 0.75 on a horizontal one.
    return m_vertical ? (m_maximum - m_value) / span : (m_value - m_minimum) / span;
}

void CDXSliderBar::OnActiveTick() {
    if (!IsEnabled() || !IsFocused()) return;
    const GuiMouse mouse = GetGuiMouse();
    // The button must be down in this tick and the one before, so the value starts to follow on
    // the second tick of a press.
    if (mouse.left && mouse.previousLeft) {
        m_value = ValueAt(mouse.x, mouse.y);
    } else if (!mouse.left && mouse.previousLeft) {
        // The release does not read the mouse again: the value sent is the one from the last held
        // tick, and it is sent even if it did not change.
        m_changed = true;
        if (const CDXListenerList* listeners = Listeners()) {
            listeners->BroadcastFloat(listeners, kGuiSourceControl, static_cast<int32_t>(GuiEvent::SliderMoved),
                                      GetWindowName(), u"slider", m_value);
        }
    }
}

void CDXSliderBar::Render(bool intoOwnTarget) {
    if (!IsVisible()) return;
    const GuiScreenPoint at = GetScreenPosition(intoOwnTarget);
    const float x = static_cast<float>(at.x);
    const float y = static_cast<float>(at.y);
    const float w = static_cast<float>(GetWidth());
    const float h = static_cast<float>(GetHeight());
    const GuiColour colour = Shade(GetColour());
    const float depth = GetDepth();
    // Pixels from the start of the track to the centre of the knob.
    const float along = Fraction() * (m_vertical ? h : w);
    CSprite* start = GetPicture(kTrackStart);
    CSprite* end = GetPicture(kTrackEnd);
    CSprite* knob = GetPicture(kKnob);
    // The middle picture may be missing; without an end or the knob the slider is drawn as a line
    // and an outline.
    if (!start || !end || !knob) {
        if (m_vertical) {
            DrawGuiLine(x + w / 2.0f, y, x + w / 2.0f, y + h, colour);
            DrawOutline(x, y + along - 3.0f, w, 6.0f, colour);
        } else {
            DrawGuiLine(x, y + h / 2.0f, x + w, y + h / 2.0f, colour);
            DrawOutline(x + along - 3.0f, y, 6.0f, h, colour);
        }
        return;
    }
    const float knobWidth = static_cast<float>(PictureWidth(knob));
    const float knobHeight = static_cast<float>(PictureHeight(knob));
    if (m_vertical) {
        // The track is centred across the slider's width, since its picture may be narrower than
        // the control.
        const float trackX = x + (w - static_cast<float>(PictureWidth(start))) / 2.0f;
        DrawThreePieces(start, GetPicture(kTrackMiddle), end, trackX, y, h, false, depth, colour);
        // Half the knob's height is taken off so that its centre, not its edge, marks the value.
        DrawPicture(knob, x + (w - knobWidth) / 2.0f, y + along - knobHeight / 2.0f, depth, colour);
        return;
    }
    const float trackY = y + (h - static_cast<float>(PictureHeight(start))) / 2.0f;
    DrawThreePieces(start, GetPicture(kTrackMiddle), end, x, trackY, w, true, depth, colour);
    // The same placing with the axes swapped: centred on the value along x and within the slider's
    // height along y.
    DrawPicture(knob, x + along - knobWidth / 2.0f, y + (h - knobHeight) / 2.0f, depth, colour);
}
