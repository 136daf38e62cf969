/*
 * Creates and releases what the pages need besides their data: one sprite for each element that
 * names one, the particle emitters, and fonts sized for the current resolution. Initialise has to
 * run after the pages are filled, because it reads their names and sprite numbers. ReleaseSprites
 * undoes it and drops the emitters too.
 */
#include "basics/text_matching.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/front_end.h"
#include "game/particles/particle_emitter.h"
#include "platform/os/saturating_cast.h"

void CFrontEnd::Initialise() {
    // The border page is found by name, ignoring case, and the last match wins. This comes before
    // the sprite manager check, so it works without one.
    for (int32_t i = 0; i < kFrontEndPages; ++i) {
        if (TextEqualsNoCase(m_pages[i].name, u"Border")) m_borderPage = i;
    }
    if (!g_pSpriteManager) return;
    for (FrontEndPage& page : m_pages) {
        for (int32_t i = 0; i < kPageElements; ++i) {
            const FrontEndElement& element = page.elements[i];
            // A slot that already has its sprite is left alone, so a repeated call creates no
            // duplicates.
            if (element.spriteId < 0 || page.elementSprites[i]) continue;
            page.elementSprites[i] = g_pSpriteManager->CreateSprite(element.spriteGroup, element.spriteId);
            if (page.elementSprites[i]) page.elementSprites[i]->SetLayer(1);
        }
    }
}

void CFrontEnd::ReleaseSprites() {
    for (FrontEndPage& page : m_pages) {
        for (CSprite*& sprite : page.elementSprites) {
            if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
            sprite = nullptr;
        }
    }
    ReleaseEffects();
}

void CFrontEnd::ReleaseEffects() {
    for (ParticleEmitter*& effect : m_effects) {
        // Each pointer is nulled after the delete, so this can be called repeatedly and
        // SetUpPageEffects knows to create a new emitter.
        if (effect) effect->Cleanup();
        delete effect;
        effect = nullptr;
    }
}

void CFrontEnd::RescaleFonts() {
    if (!g_pBaseGame) return;
    const ProjectSettings& settings = g_pBaseGame->Settings;
    const CVector2 scale = g_pBaseGame->GetResolutionScale(static_cast<float>(settings.DesignWidth),
                                                           static_cast<float>(settings.DesignHeight));
    for (FrontEndPage& page : m_pages) {
        for (FrontEndElement& element : page.elements) {
            if (element.text[0] == u'\0' || !element.hasFontRecord) continue;
            // Starts from the stored point size and not from the last result, so repeated calls do
            // not compound. Only the horizontal scale counts: 20 points at 1.5 become 30.
            const int32_t size = os::TruncateToInt32(static_cast<float>(element.fontPointSize) * scale.x);
            const int32_t font = FindOrCreateFont(element.fontFace, size, false, element.fontWeight, false);
            // When no font of that size can be had, the element falls back to its unscaled font.
            element.scaledFont = font >= 0 ? font : element.font;
        }
    }
}
