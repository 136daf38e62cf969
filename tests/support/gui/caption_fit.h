#pragma once
// Captions measured with the GUI text's glyphs against the controls that show them: every
// listed window's title, and every skinned button's caption and static text of its controls.
#include <string>
#include <vector>

class CDXGUIManager;
class CDXGUIText;

namespace testsupport {

// One line per caption wider than its control: the window, the caption and both widths.
std::vector<std::string> CaptionsWiderThanTheirControls(const CDXGUIManager& gui, const CDXGUIText& text);

}  // namespace testsupport
