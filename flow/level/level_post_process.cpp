/*
 * Translates a level's look settings into calls of AddPostProcessStep, which append to one shared
 * chain. Control runs from BuildLevelPostProcessChain through a helper for each look, and the
 * helpers turn effect file names into table indices and pass their parameters on as pairs. The
 * chain takes the steps in the order of these calls, so the sequence inside a helper matters as
 * much as the one between helpers. The up-scaling comes last and also sets PostProcessUpscale from
 * the steps that were really taken. CurrentPostProcessScreen collects the project and device
 * numbers beforehand, so the builder reads neither itself.
 */
#include "flow/level/level_post_process.h"

#include <algorithm>
#include <string>

#include "engine/render/post_process.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "game/level/level_map.h"
#include "platform/framework/device_creation.h"

namespace {

constexpr std::u16string_view kTableFolder = u"Post\\";
constexpr float kBloomWeight = 1.0f;

struct Pair {
    float x = 0.0f;
    float y = 0.0f;
};

void AddStep(int32_t effect, Pair first = {}, Pair second = {}, Pair third = {}, Pair fourth = {}) {
    AddPostProcessStep(effect, first.x, first.y, second.x, second.y, third.x, third.y, fourth.x, fourth.y);
}

// A name the effect table lacks is not filtered here: the lookup's -1 goes on to
// AddPostProcessStep, and AddUpscaleStep tells from the step count whether anything was added.
void AddBuiltIn(std::u16string_view fileName, Pair first = {}, Pair second = {}, Pair third = {}) {
    AddStep(FindBuiltInPostEffect(fileName), first, second, third);
}

void AddCustomSteps(const LevelSettings& settings) {
    for (int32_t slot = 0; slot < kCustomPostProcessSteps; ++slot) {
        // A negative index marks an unused slot; it is skipped rather than ending the loop, so a
        // gap between custom steps is allowed.
        if (settings.postProcessEffect[slot] < 0) continue;
        const float* p = settings.postProcessParameters[slot];
        AddStep(settings.postProcessEffect[slot], {p[0], p[1]}, {p[2], p[3]});
    }
}

void AddBloom(const LevelSettings& settings) {
    AddBuiltIn(u"PP_ColorDownFilter4.fx");
    AddBuiltIn(u"PP_ColorDownFilter4.fx");
    AddBuiltIn(u"PP_ColorBrightPass.fx", {settings.brightPassThreshold, 0.0f});
    AddBuiltIn(u"PP_ColorBloomH.fx", {settings.bloomBlur, 0.0f});
    AddBuiltIn(u"PP_ColorBloomV.fx", {settings.bloomBlur, 0.0f});
    AddBuiltIn(u"PP_ColorUpFilter4.fx");
    // The combine weighs the blurred picture by its first value: at 0 the bloom would not show.
    AddBuiltIn(u"PP_ColorCombine4.fx", {kBloomWeight, 0.0f});
}

void AddDepthOfField(const LevelSettings& settings) {
    AddBuiltIn(u"PP_ColorDownFilter4.fx");
    AddBuiltIn(u"PP_ColorGBlurH.fx");
    AddBuiltIn(u"PP_ColorGBlurV.fx");
    AddBuiltIn(u"PP_ColorUpFilter4.fx");
    // Distance 0 gives 1, 1000 gives 0 and 2000 gives -1; anything farther is held at -1.
    const float focus = std::max(1.0f - 0.001f * settings.depthOfFieldDistance, -1.0f);
    AddBuiltIn(u"PP_DofCombine.fx", {}, {focus, -1.0f});
}

// The interface places the picture by this factor, so it counts only the steps the chain
// took: a full chain or a missing effect leaves the picture unenlarged.
void AddUpscaleStep(std::u16string_view fileName, int32_t factor) {
    const int32_t before = GetPostProcessStepCount();
    AddBuiltIn(fileName);
    if (GetPostProcessStepCount() > before) PostProcessUpscale *= factor;
}

// Whole factors only: 64 is the largest, reached by three 4x steps from a ratio of 32 up.
void AddUpscaling(const PostProcessScreen& screen) {
    // Set before the early return, so a level without fixed resolution does not inherit the factor
    // of the level before it.
    PostProcessUpscale = 1;
    if (!screen.useFixedResolution || screen.projectHeight <= 0) return;
    // Integer division drops the remainder: a 1080 window over a 240 project gives 4. A window
    // lower than the project gives 0, and no step is added.
    const int32_t ratio = screen.windowHeight / screen.projectHeight;
    int32_t fourSteps = 0;
    int32_t twoSteps = 0;
    if (ratio >= 32)
        fourSteps = 3;
    else if (ratio >= 16)
        fourSteps = 2;
    else if (ratio >= 8)
        fourSteps = twoSteps = 1;
    else if (ratio >= 4)
        fourSteps = 1;
    else if (ratio >= 2)
        twoSteps = 1;
    // A ratio of 8 to 15 runs one 4x and one 2x step for a factor of 8; a ratio of 6 gets the
    // single 4x step, so the picture does not fill the window.
    for (int32_t i = 0; i < fourSteps; ++i) AddUpscaleStep(u"PP_ColorUp4.fx", 4);
    for (int32_t i = 0; i < twoSteps; ++i) AddUpscaleStep(u"PP_ColorUp2.fx", 2);
}

}  // namespace

PostProcessScreen CurrentPostProcessScreen() {
    const gfx::SurfaceDesc buffer = framework::GetBackBufferSurfaceDesc();
    // The back-buffer size is filled in even without a base game, because the scan lines need it
    // at any resolution setting.
    PostProcessScreen screen{false, 0, 0, static_cast<float>(buffer.width), static_cast<float>(buffer.height)};
    if (!g_pBaseGame) return screen;
    const ProjectSettings& settings = g_pBaseGame->Settings;
    screen.useFixedResolution = settings.UseFixedResolution != 0;
    screen.windowHeight = settings.WindowHeight;
    screen.projectHeight = settings.ProjectHeight;
    return screen;
}

int32_t FindBuiltInPostEffect(std::u16string_view fileName) {
    // Only this one name is mapped, by an exact, case-sensitive comparison; other names reach the
    // table unchanged.
    const std::u16string_view tableName = fileName == u"PP_ColorUp2.fx" ? u"PP_ColorUpFilter2.fx" : fileName;
    std::u16string name(kTableFolder);
    name += tableName;
    return FindPostProcessEffect(name.c_str());
}

// Nothing here empties the chain, so a second call without a clean-up between would append the
// level's steps again.
void BuildLevelPostProcessChain(const CLevelMap& level, const PostProcessScreen& screen) {
    const LevelSettings& settings = level.m_settings;
    AddCustomSteps(settings);
    if (settings.bloomOn) AddBloom(settings);
    if (settings.depthOfFieldOn) AddDepthOfField(settings);
    if (settings.toneMappingOn) AddBuiltIn(u"PP_ColorToneMap.fx", {settings.toneMappingLevel, 0.0f});
    // The scan lines have no level of their own and take the tone-mapping one.
    if (settings.scanLinesOn) {
        AddBuiltIn(u"PP_ScanLines.fx", {settings.toneMappingLevel, 0.0f}, {},
                   {screen.backBufferWidth, screen.backBufferHeight});
    }
    AddUpscaling(screen);
}
