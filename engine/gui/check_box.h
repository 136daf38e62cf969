#pragma once
// A check box: its picture shows whether it is ticked; a click on release toggles it. The
// caption is not drawn but shown in the status text while the mouse is on the box.
#include "engine/gui/gui_control.h"

class CDXCheckBox : public CDXControl {
public:
    static constexpr int kCaptionCapacity = 32;

    CDXCheckBox() : CDXControl(ControlKind::CheckBox) {}

    // The unticked and ticked pictures; no control frame.
    bool Create(CDXWindow* parent, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                bool loadSkin) override;
    // The state given counts as committed.
    void SetUp(const char16_t* caption, bool checked);

    int32_t GetClickMode(int32_t, int32_t) override { return kClickOnRelease; }
    // Toggles, sets changed and broadcasts the new state.
    void OnClick() override;
    // The committed state becomes the shown one.
    void OnFocus() override;
    void Render(bool intoOwnTarget) override;
    // Ticks without committing.
    void SetBoolValue(bool value) override;
    bool IsValueChanged() override { return m_checked != m_committed; }

    // Ticks and commits.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    const char16_t* GetCaption() const { return m_caption; }

private:
    enum Picture { kUnticked, kTicked };

    char16_t m_caption[kCaptionCapacity] = {};
    bool m_checked = false;
    bool m_committed = false;
};
