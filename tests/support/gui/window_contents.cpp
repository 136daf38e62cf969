/*
 * Copies what a window's controls show into plain records that tests can compare. FactsOf takes
 * place and kind from any control and lets FillKindFacts add the texts that depend on its class;
 * ControlsOf gathers these in window order, and the side check builds on that list.
 * ValueAfterLabel and Describe work on the records alone. The records are snapshots, but their
 * control and page pointers are borrowed and must not be followed after the window is gone.
 */
#include "tests/support/gui/window_contents.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/gui/tab_strip.h"
#include "engine/gui/text_box.h"

namespace testsupport {

namespace {

std::u16string TextOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Six significant digits without trailing zeros: 12.0 gives "12", 0.25 gives "0.25". The output is
// plain ASCII, so widening it char by char is enough.
std::u16string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The first cast that succeeds wins, so a class derived from another listed here must be tested
// before its base; moving the button above the check box could lose the checked state.
void FillKindFacts(const CDXControl& control, ControlFacts& facts) {
    if (const auto* text = dynamic_cast<const CDXStaticText*>(&control)) {
        facts.caption = TextOf(text->GetText());
    } else if (const auto* box = dynamic_cast<const CDXTextBox*>(&control)) {
        facts.value = TextOf(box->GetText());
    } else if (const auto* check = dynamic_cast<const CDXCheckBox*>(&control)) {
        facts.caption = TextOf(check->GetCaption());
        facts.value = check->IsChecked() ? u"1" : u"0";
    } else if (const auto* button = dynamic_cast<const CDXButton*>(&control)) {
        facts.caption = TextOf(button->GetCaption());
    } else if (const auto* list = dynamic_cast<const CDXListBox*>(&control)) {
        const int32_t selected = list->GetSelectedIndex();
        // An index outside the list, such as -1, leaves the value empty instead of asking for an
        // item.
        if (selected >= 0 && selected < list->GetItemCount()) facts.value = list->GetItemText(selected);
    } else if (const auto* slider = dynamic_cast<const CDXSliderBar*>(&control)) {
        facts.value = Number(slider->GetValue());
    }
}

}  // namespace

ControlFacts FactsOf(const CDXControl& control) {
    ControlFacts facts;
    facts.kind = control.GetKind();
    facts.x = control.GetX();
    facts.y = control.GetY();
    facts.w = control.GetWidth();
    facts.h = control.GetHeight();
    facts.control = &control;
    FillKindFacts(control, facts);
    return facts;
}

std::vector<ControlFacts> ControlsOf(const CDXWindow* window) {
    std::vector<ControlFacts> controls;
    if (!window) return controls;
    for (int32_t i = 0; i < window->GetControlCount(); ++i) {
        const CDXControl* control = window->GetControl(i);
        // Leaving these out also matters to ValueAfterLabel, which expects a label's value in the
        // very next entry.
        if (!control || control->GetKind() == ControlKind::ScrollBar || control->GetKind() == ControlKind::SharedPage) {
            continue;
        }
        controls.push_back(FactsOf(*control));
    }
    return controls;
}

std::vector<ControlFacts> ControlsOutsideClientSides(const CDXWindow* window) {
    std::vector<ControlFacts> outside;
    if (!window) return outside;
    const int32_t left = window->GetLeftBorderWidth();
    // With a left border of 4 and a client width of 200 the right side is 204: a control at 190
    // may be 14 wide, while 15 is reported.
    const int32_t right = left + window->GetClientWidth();
    for (ControlFacts facts : ControlsOf(window)) {
        // A text is as wide as it is drawn, at most its control's width.
        if (const auto* text = dynamic_cast<const CDXStaticText*>(facts.control); text && g_pDXGUIText) {
            // Changes the loop's own copy, so a reported text carries this narrowed width. Without
            // a GUI text object the control's full width counts.
            facts.w = std::min(facts.w, g_pDXGUIText->GetTextWidth(text->GetText(), -1, (text->GetStyle() & 1) != 0));
        }
        if (facts.control->IsVisible() && (facts.x < left || facts.x + facts.w > right)) outside.push_back(facts);
    }
    return outside;
}

std::string Describe(const std::vector<ControlFacts>& controls) {
    std::string lines;
    // Cuts each unit to a char, so only ASCII text stays readable in the listing.
    const auto narrow = [](const std::u16string& text) { return std::string(text.begin(), text.end()); };
    for (const ControlFacts& c : controls) {
        lines += "kind " + std::to_string(static_cast<int>(c.kind)) + " \"" + narrow(c.caption) + "\" \"" +
                 narrow(c.value) + "\" at " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                 std::to_string(c.w) + " x " + std::to_string(c.h) + "\n";
    }
    return lines;
}

FoundControl ValueAfterLabel(const std::vector<ControlFacts>& controls, std::u16string_view label) {
    // Written as i + 1 so that an empty list does not wrap around and a label in last place finds
    // nothing. The next entry is returned whatever its kind, even another text.
    for (size_t i = 0; i + 1 < controls.size(); ++i) {
        if (controls[i].kind == ControlKind::StaticText && controls[i].caption == label) {
            return FoundControl(controls[i + 1]);
        }
    }
    return {};
}

std::vector<TabFacts> TabsOf(const CDXTabStrip* strip) {
    std::vector<TabFacts> tabs;
    if (!strip) return tabs;
    for (int32_t tab = 0; tab < CDXTabStrip::kPageCapacity; ++tab) {
        // Empty slots are skipped but the numbers kept: pages in slots 0 and 2 give tabs 0 and 2.
        if (const CDXWindow* page = strip->GetPage(tab)) tabs.push_back({tab, TextOf(strip->GetPageTitle(tab)), page});
    }
    return tabs;
}

}  // namespace testsupport
