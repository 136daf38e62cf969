#pragma once
// Turns a level's look settings into the frame render's post-processing chain: the level's
// custom steps, then bloom, depth of field, tone mapping and scan lines when they are on,
// then the whole-pixel up-scaling of a fixed-resolution project.
#include <cstdint>
#include <string_view>

class CLevelMap;

// What the chain needs of the project and the device beside the level.
struct PostProcessScreen {
    bool useFixedResolution = false;
    int32_t windowHeight = 0;
    int32_t projectHeight = 0;
    float backBufferWidth = 0.0f;
    float backBufferHeight = 0.0f;
};

// The base game's project settings and the framework's back buffer, as level preparation has
// them; a project without a base game is not at a fixed resolution.
PostProcessScreen CurrentPostProcessScreen();

// The level names the built-in effects by file name alone; the effect table keeps them in
// its "Post\" folder and has its 2x up-scaling as "PP_ColorUpFilter2.fx". -1 when absent.
int32_t FindBuiltInPostEffect(std::u16string_view fileName);

// Appends the level's steps to the chain (emptied by level clean-up, ClearPostProcessChain) and sets
// PostProcessUpscale. Steps past the chain's room are dropped by the chain.
void BuildLevelPostProcessChain(const CLevelMap& level, const PostProcessScreen& screen);
