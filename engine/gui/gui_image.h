#pragma once
// A picture shown in a window, tinted by the control colour and optionally framed. The image
// holds a reference of the texture of the picture it was given a copy of.
#include "engine/gui/gui_control.h"

class CTexture;

class CDXImage : public CDXControl {
public:
    CDXImage() : CDXControl(ControlKind::Image) {}
    ~CDXImage() override;

    // A copy of the frame, with a reference of its texture; false (the old picture kept) for a
    // frame without texture. Null lets the picture go.
    bool SetImage(const CSpriteFrame* frame, bool framed);
    // Holds the frame itself, which it deletes; null: no picture.
    void TakePicture(CSpriteFrame* frame, bool framed);

    void Render(bool intoOwnTarget) override;
    void Destroy() override;

    CSpriteFrame* GetImage() const { return m_picture; }
    CTexture* GetHeldTexture() const { return m_texture; }
    bool IsFramed() const { return m_framed; }

private:
    void ReleasePicture();

    CTexture* m_texture = nullptr;
    CSpriteFrame* m_picture = nullptr;
    bool m_framed = false;
};
