#pragma once
// What a window of the toolkit holds, as a test reads it: each control's kind, caption or
// text, shown value and place, in the window's order, and the pages of a tab strip.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/control_kind.h"

class CDXControl;
class CDXTabStrip;
class CDXWindow;

namespace testsupport {

struct ControlFacts {
    ControlKind kind{};
    // A button's or check box's caption, a text's text; empty for the other kinds.
    std::u16string caption;
    // As shown: a text box's or spin box's text, "1"/"0" for a check box, a list box's
    // selected item, a slider's value ("%g"); empty for the other kinds.
    std::u16string value;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    const CDXControl* control = nullptr;
};

ControlFacts FactsOf(const CDXControl& control);
// Every control but the scroll bar and the tab strip, in the window's order; none for null.
std::vector<ControlFacts> ControlsOf(const CDXWindow* window);
// The shown controls that reach past the client band's left or right side: left of the frame's
// left edge, or under its right edge or a scroll bar in use. A band's rows scroll, so only
// the sides are checked.
std::vector<ControlFacts> ControlsOutsideClientSides(const CDXWindow* window);
// "kind caption value at x, y, w x h" for each, one a line; for a failure to list them.
std::string Describe(const std::vector<ControlFacts>& controls);
// A control found, held by value so that it outlives the list it was found in (often a
// temporary); compares equal to null when nothing was found.
class FoundControl {
public:
    FoundControl() = default;
    explicit FoundControl(ControlFacts facts) : m_facts(std::move(facts)) {}
    const ControlFacts* operator->() const { return &*m_facts; }
    const ControlFacts& operator*() const { return *m_facts; }
    bool operator==(std::nullptr_t) const { return !m_facts; }
    explicit operator bool() const { return m_facts.has_value(); }
    // The found control's facts, null when nothing was found; valid while this lives.
    const ControlFacts* get() const { return m_facts ? &*m_facts : nullptr; }

private:
    std::optional<ControlFacts> m_facts;
};

// The first control after the label (a static text of that text), null when none follows.
FoundControl ValueAfterLabel(const std::vector<ControlFacts>& controls, std::u16string_view label);

struct TabFacts {
    int32_t tab = 0;
    std::u16string title;
    const CDXWindow* page = nullptr;
};
// The tabs that hold a page, in tab order.
std::vector<TabFacts> TabsOf(const CDXTabStrip* strip);

}  // namespace testsupport
