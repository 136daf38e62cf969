#pragma once
// The kind numbers of the toolkit's controls; each control keeps its own.
#include <cstdint>

enum class ControlKind : int32_t {
    Button = 0,
    CheckBox = 1,
    TextBox = 2,
    ListBox = 4,
    SliderBar = 6,
    SpinBox = 7,
    StaticText = 8,
    Image = 9,
    Timeline = 10,
    ScrollBar = 13,
    SharedPage = 14,
    Separator = 15,
    GroupBox = 16,
    AdvancedScope = 17,
    AccordionScope = 18,
    SingleSlot = 19,
};

// Kinds 3 and 5 have no class but count as text-like wherever the windows ask.
inline constexpr int32_t kTextLikeKindA = 3;
inline constexpr int32_t kTextLikeKindB = 5;

// The text entry kinds, whose edits the windows commit or revert.
bool IsTextLikeKind(ControlKind kind);
