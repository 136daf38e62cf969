#pragma once
// What the GUI manager asks of the toolkit's windows: their place on the screen, their
// device-bound pictures and their last words before they go. SEAM: the window classes
// (plain windows, grids, file boxes, folder boxes, the pop-up entity ribbon) derive from
// these with their frames, controls, tabs and drawing.
#include <cstdint>

struct GuiScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

class CDXWindow {
public:
    virtual ~CDXWindow() = default;
    // Leaves the z-order's concerns to the manager; lets the window's pictures go.
    virtual void Destroy() = 0;
    // The device is lost or reset: the render targets are made again at the next draw.
    virtual void DropDeviceObjects() = 0;
    // Including a drag in progress.
    virtual GuiScreenPoint GetScreenPosition() const = 0;
    virtual void SetScreenPosition(GuiScreenPoint position) = 0;
};

class CDXGrid : public CDXWindow {};
class CDXFolderBox : public CDXWindow {};
class CDXEntityRibbon : public CDXWindow {};

class CDXFileBox : public CDXWindow {
public:
    // 0 to 7 remember their scroll position between openings.
    virtual int32_t GetFileBoxKind() const = 0;
    virtual int32_t GetScrollPosition() const = 0;
};
