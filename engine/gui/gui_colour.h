#pragma once
// The four float channels (0 to 1) that controls and windows are tinted with.

struct GuiColour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const GuiColour&) const = default;
};

inline constexpr GuiColour kGuiWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Red, green and blue each less by, not below 0; alpha as it was.
GuiColour DarkenColour(GuiColour colour, float by);
