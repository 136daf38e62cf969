/*
 * Fills the manager's skin table from one sprite group, giving role 9, for example, the sprite
 * 1009.
 */
#include "engine/gui/gui_skin.h"

#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_manager.h"

void FillSkinTable(CDXGUIManager& manager, const CSpriteManager& sprites, int32_t group) {
    manager.SetSkinGroup(group);
    for (int32_t role = 0; role < CDXGUIManager::kSkinSlots; ++role) {
        const int32_t sprite = kSkinSpriteBase + role;
        // MakeFramePicture takes a negative entry as no picture.
        manager.SetSkinPicture(role, sprites.FindFrameRecord(group, sprite, 1) ? sprite : -1);
    }
}
