#pragma once
// A line of text drawn into its own target each frame, in its hover colour while the mouse
// is on it, when the help text that the host gave for it goes to the status text.
#include "engine/gui/gui_control.h"

class CDXStaticText : public CDXControl {
public:
    static constexpr int kTextCapacity = 64;

    CDXStaticText() : CDXControl(ControlKind::StaticText) {}

    // style: the text renderer's flags (1 the large glyphs, 2 the second glyph picture).
    void SetUp(const char16_t* text, int32_t style, int32_t helpRecord, GuiColour hoverColour);

    // Chooses the colour, shows the help and draws the text into the target.
    void Update() override;
    void Render(bool intoOwnTarget) override;

    // At most 63 characters; null empties it. The width stays.
    void SetText(const char16_t* text);
    const char16_t* GetText() const { return m_text; }
    // The panes format the caption in place.
    char16_t* GetTextBuffer() { return m_text; }
    int32_t GetStyle() const { return m_style; }
    int32_t GetHelpRecord() const { return m_helpRecord; }
    GuiColour GetDrawingColour() const { return m_drawingColour; }

private:
    bool IsMouseOnText() const;

    char16_t m_text[kTextCapacity] = {};
    GuiColour m_hoverColour;
    int32_t m_style = 0;
    int32_t m_helpRecord = -1;
    GuiColour m_drawingColour;
};
