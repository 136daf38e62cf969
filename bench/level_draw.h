#pragma once
// A generated level of the frame benchmark drawn through the game's own frame renderer on the
// framework's OpenGL device: every NPC and bullet carries a sprite of one shared texture,
// placed on the screen in the blended sprite batch. The emitters have no particle definition,
// so the effects pass walks them without drawing.
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/frame_world.h"
#include "bench/raw_gl_floor.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"
#include "flow/base_game.h"
#include "platform/gfx/draw2d/sprite.h"

namespace bench {

// Where the i-th sprite of a level lies on a screen of the given size, the same for the floor.
Quad LevelSpriteQuad(int64_t i, uint32_t width, uint32_t height);
// How many of the level's objects draw a sprite: its NPCs and bullets.
int64_t LevelSpriteCount(const WorldSize& size);

class LevelDraw {
public:
    // Null when the framework cannot make an OpenGL device of that size.
    static std::unique_ptr<LevelDraw> Create(const WorldSize& size, uint32_t width, uint32_t height);
    LevelDraw(const LevelDraw&) = delete;
    ~LevelDraw();

    // One main-scene pass of the frame renderer; waits for the driver.
    void Frame();

private:
    LevelDraw(const WorldSize& size, uint32_t width, uint32_t height);
    void GiveSprites(const WorldSize& size, uint32_t width, uint32_t height);

    CTexture m_texture;
    std::vector<std::unique_ptr<CSpriteFrame>> m_frames;
    std::vector<std::unique_ptr<CSprite>> m_sprites;
    gfx::Sprite* m_batch = nullptr;
    std::unique_ptr<CBaseGame> m_game;
    std::unique_ptr<FrameWorld> m_world;
};

}  // namespace bench
