#pragma once
// A push button: the skin's three-piece button with its caption, or a picture button that
// shows only its picture. It clicks on release when the press began on it.
#include "engine/gui/gui_control.h"

class CDXButton : public CDXControl {
public:
    static constexpr int kCaptionCapacity = 32;

    CDXButton() : CDXControl(ControlKind::Button) {}

    // With loadSkin the skin's left end, middle and right end, and the left end again as the
    // mark of the three-piece form; no control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    // Each picture id of 0 or more replaces its slot with that picture of the skin group; the
    // button is skinned when the normal picture is -1. The state colours become the control's.
    void SetUp(const char16_t* caption, int32_t userValue, int32_t normalPicture, int32_t hoverPicture,
               int32_t pressedPicture);

    // A picture button: inside its normal picture.
    bool HitTest(int32_t mouseX, int32_t mouseY) override;
    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnRelease; }
    // Sets clicked, broadcasts and logs the click.
    void OnClick() override;
    void Render(bool intoOwnTarget) override;
    void RenderCaption(bool intoOwnTarget) override;

    const char16_t* GetCaption() const { return m_caption; }
    int32_t GetUserValue() const { return m_userValue; }
    bool IsSkinned() const { return m_skinned; }
    void SetHoverColours(GuiColour text, GuiColour picture);
    void SetPressedColours(GuiColour text, GuiColour picture);

private:
    enum Picture { kLeftEnd, kMiddle, kRightEnd, kThreePieceMark };
    bool IsHovered();
    GuiColour PictureColour();

    int32_t m_userValue = 0;
    char16_t m_caption[kCaptionCapacity] = {};
    bool m_skinned = true;
    GuiColour m_hoverTextColour;
    GuiColour m_pressedTextColour;
    GuiColour m_hoverPictureColour;
    GuiColour m_pressedPictureColour;
};
