#pragma once
// The creation flags of a window.
#include <cstdint>

inline constexpr uint32_t kWindowCloseBox = 0x1;
inline constexpr uint32_t kWindowDoneButton = 0x2;
inline constexpr uint32_t kWindowEscapeCloses = 0x8;
inline constexpr uint32_t kWindowOkCancel = 0x20;
inline constexpr uint32_t kWindowThirdSkin = 0x100;
// Also: the title is centred lower and controls may be clicked on the title bar.
inline constexpr uint32_t kWindowSecondSkin = 0x200;
inline constexpr uint32_t kWindowFadeIn = 0x1000;
inline constexpr uint32_t kWindowSingleOk = 0x2000;
inline constexpr uint32_t kWindowResizeHeight = 0x8000;
inline constexpr uint32_t kWindowResizeBoth = 0x20000;
inline constexpr uint32_t kWindowTopmost = 0x40000;

// The window handles input even when it is not the top window.
inline constexpr int32_t kWindowInputAlways = 2;
