#pragma once
// The skin sheet our build draws for the toolkit, "sprites\\zovkex.pas" of the program folder:
// the picture of each role of the skin table is the sprite numbered kSkinSpriteBase + role, so
// that the pictures the panes and scopes name by their own sprite ids (98, 110, 111, 158, 159, 162, 163)
// stay free.
#include <cstdint>

class CDXGUIManager;
class CSpriteManager;

inline constexpr char16_t kGuiSkinSheet[] = u"sprites\\zovkex.pas";
inline constexpr int32_t kGuiSkinGroup = 2;
inline constexpr int32_t kSkinSpriteBase = 1000;

// Pictures of the skin group that are named by their sprite ids.
inline constexpr int32_t kDeletePicture = 98;
inline constexpr int32_t kGoToPicture = 158;
inline constexpr int32_t kBreakLinkPicture = 159;
// White, so that the control colour it is drawn in shows: the panes' colour swatch.
inline constexpr int32_t kColourSwatchPicture = 110;
inline constexpr int32_t kEditorCameraPicture = 111;

// The group becomes the skin group; every role whose sprite the group holds gets it, the
// others no picture.
void FillSkinTable(CDXGUIManager& manager, const CSpriteManager& sprites, int32_t group);
