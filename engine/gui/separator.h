#pragma once
// A horizontal line across a window: the skin's left end, middle and right end, or a screen
// line without them.
#include "engine/gui/gui_control.h"

class CDXSeparator : public CDXControl {
public:
    static constexpr int32_t kHeight = 1;

    CDXSeparator() : CDXControl(ControlKind::Separator) {}

    // Its three pictures; no control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    void Render(bool intoOwnTarget) override;

private:
    enum Picture { kLeftEnd, kMiddle, kRightEnd };
};
