#pragma once
// A frame drawn around an area of a window from the skin's six group-box pictures; nothing
// without them.
#include "engine/gui/gui_control.h"

class CDXGroupBox : public CDXControl {
public:
    CDXGroupBox() : CDXControl(ControlKind::GroupBox) {}

    // Its six pictures; no control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    void Render(bool intoOwnTarget) override;

private:
    enum Picture { kTopLeft, kTopRight, kHorizontal, kVertical, kBottomLeft, kBottomRight };
};
