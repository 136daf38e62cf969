/*
 * Keeps the remembered cube map, the effect's texture and SkyBoxEnabled in step, with or without
 * an effect loaded.
 */
#include "engine/render/sky_box_binding.h"

#include "engine/graphics/texture.h"
#include "engine/render/render_globals.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/standard_parameters.h"

void BindSkyBox(const CTexture* cubeMap) {
    if (!cubeMap || !cubeMap->GetCubeTexture()) return;
    SkyBoxCubeMap = cubeMap;
    if (!SkyBoxEffect) return;
    // If the effect refuses the texture, the sky box goes off but the cube map stays remembered
    // for BindSkyBoxAgain.
    SkyBoxEnabled = os::Succeeded(SkyBoxEffect->SetTexture(gfx::param::kSkyBox, cubeMap->GetCubeTexture()));
}

void UnbindSkyBox() {
    SkyBoxCubeMap = nullptr;
    if (SkyBoxEffect) SkyBoxEffect->SetTexture(gfx::param::kSkyBox, nullptr);
    SkyBoxEnabled = false;
}

void UnbindSkyBoxShowing(const CTexture* cubeMap) {
    if (cubeMap && cubeMap == SkyBoxCubeMap) UnbindSkyBox();
}

void BindSkyBoxAgain() {
    if (SkyBoxCubeMap) BindSkyBox(SkyBoxCubeMap);
}
