#pragma once
// What the two kinds of collapsible section share: a header with a title and an arrow that
// opens and closes the section, whose state its window remembers by the section's id. While
// a closed section is laid out the manager's Add operations make nothing (or hidden controls),
// and the section's end puts the caller's y cursor back to where it began.
#include <cstdint>

#include "engine/gui/gui_control.h"
#include "engine/gui/window_scopes.h"

class CDXScope : public CDXControl {
public:
    static constexpr int kTitleCapacity = 64;
    // Pictures of the skin group used as they are, not through the skin table.
    static constexpr int32_t kOpenArrowPicture = 162;
    static constexpr int32_t kClosedArrowPicture = 163;

    void SetSectionId(int32_t id) { m_sectionId = id; }
    // Makes the pictures, copies the title, places the header at the cursor and enters the
    // section in its window: a closed one is laid out collapsed until its end.
    bool CreateScope(CDXWindow* parent, int32_t x, int32_t* y, int32_t w, int32_t h, GuiColour colour,
                     bool loadSkin, const char16_t* title, bool openByDefault) override;
    // The window's state for the id, the default for one it does not know.
    void SetOpenFromWindow(bool openByDefault);
    // Each component of 1 or more is kept as 255.
    void SetHeadingColour(GuiColour colour);

    // The release of a press on the header opens or closes it; the header is drawn.
    void Update() override;
    void Render(bool intoOwnTarget) override;

    bool IsOpen() const { return m_open; }
    int32_t GetSectionId() const { return m_sectionId; }
    const char16_t* GetTitle() const { return m_title; }
    uint32_t GetHeadingColour() const { return m_headingColour; }

protected:
    explicit CDXScope(ControlKind kind) : CDXControl(kind) {}

    virtual ScopeKindLayout& Layout(CDXWindow& window) const = 0;
    // The state of the section changes in the window's map.
    virtual void StoreState(CDXWindow& window, bool open) const = 0;
    virtual void DrawHeaderBar(const GuiColour& colour);
    virtual float RenderDrop() const { return 0.0f; }
    // Closes the section in its window's layout: the cursor goes back to where a closed
    // section began; then it moves on by the header's height.
    void EndSection(int32_t* y);

    static constexpr int kOpenArrow = 0;
    static constexpr int kClosedArrow = 1;
    static constexpr int kHeaderBar = 2;

private:
    bool IsMouseOnHeader(int32_t mouseX, int32_t mouseY) const;

    char16_t m_title[kTitleCapacity] = {};
    bool m_open = true;
    int32_t m_sectionId = 0;
    uint32_t m_headingColour = 0xFFFFFFFF;
    GuiColour m_drawingColour;
};
