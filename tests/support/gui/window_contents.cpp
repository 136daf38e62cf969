#include "tests/support/gui/window_contents.h"

#include <cstdio>

#include "Halvorn/Hvn/zuzezeraruri/button.h"
#include "Halvorn/Hvn/zuzezeraruri/check_box.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "Halvorn/Hvn/zuzezeraruri/list_box.h"
#include "Halvorn/Hvn/zuzezeraruri/slider_bar.h"
#include "Halvorn/Hvn/zuzezeraruri/spin_box.h"
#include "Halvorn/Hvn/zuzezeraruri/static_text.h"
#include "Halvorn/Hvn/zuzezeraruri/tab_strip.h"
#include "Halvorn/Hvn/zuzezeraruri/text_box.h"

namespace testsupport {

namespace {

std::u16string TextOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

std::u16string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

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
        if (!control || control->GetKind() == ControlKind::ScrollBar || control->GetKind() == ControlKind::SharedPage) {
            continue;
        }
        controls.push_back(FactsOf(*control));
    }
    return controls;
}

FoundControl ValueAfterLabel(const std::vector<ControlFacts>& controls, std::u16string_view label) {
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
        if (const CDXWindow* page = strip->GetPage(tab)) tabs.push_back({tab, TextOf(strip->GetPageTitle(tab)), page});
    }
    return tabs;
}

}  // namespace testsupport
