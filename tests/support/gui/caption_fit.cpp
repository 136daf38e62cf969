/*
 * Reports captions that would not fit where they are drawn. It walks the manager's z-order,
 * measures each window's title against the window's width, then takes the control list from
 * ControlsOf and measures the captions that ShowsCaption accepts. NoteIfWider holds the comparison
 * and the wording, so titles and controls are judged alike.
 */
#include "tests/support/gui/caption_fit.h"

#include "engine/graphics/gui_text.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/static_text.h"
#include "engine/gui/window_flags.h"
#include "platform/os/text.h"
#include "tests/support/gui/window_contents.h"

namespace testsupport {

namespace {

void NoteIfWider(std::vector<std::string>& cut, const CDXWindow& window, const std::u16string& caption, int32_t width,
                 int32_t room) {
    // A caption exactly as wide as its room fits: 80 in 80 passes, 81 is noted.
    if (width <= room) return;
    cut.push_back("\"" + os::Utf16ToUtf8(caption) + "\" in window \"" + os::Utf16ToUtf8(window.GetTitle()) +
                  "\" is " + std::to_string(width) + " pixels wide, its control " + std::to_string(room));
}

// Whether the control draws its caption in its own width.
bool ShowsCaption(const ControlFacts& facts) {
    if (const auto* button = dynamic_cast<const CDXButton*>(facts.control)) return button->IsSkinned();
    return dynamic_cast<const CDXStaticText*>(facts.control) != nullptr;
}

// Anything but a static text, such as a button, is measured in the normal size.
bool IsLarge(const ControlFacts& facts) {
    const auto* text = dynamic_cast<const CDXStaticText*>(facts.control);
    return text && (text->GetStyle() & kGUITextLarge) != 0;
}

}  // namespace

std::vector<std::string> CaptionsWiderThanTheirControls(const CDXGUIManager& gui, const CDXGUIText& text) {
    std::vector<std::string> cut;
    for (const CDXWindow* window : gui.GetZOrder()) {
        if (!window) continue;
        const std::u16string title = window->GetTitle();
        // Titles are measured large unless the window has the second skin flag; the wrong size
        // here would skew every title's width.
        const bool largeTitle = (window->GetFlags() & kWindowSecondSkin) == 0;
        NoteIfWider(cut, *window, title, text.GetTextWidth(title.c_str(), -1, largeTitle), window->GetWidth());
        for (const ControlFacts& facts : ControlsOf(window)) {
            if (facts.caption.empty() || !ShowsCaption(facts)) continue;
            NoteIfWider(cut, *window, facts.caption, text.GetTextWidth(facts.caption.c_str(), -1, IsLarge(facts)), facts.w);
        }
    }
    return cut;
}

}  // namespace testsupport
