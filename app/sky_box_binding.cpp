/*
 * Sets the sky-box effect's cube texture and SkyBoxEnabled together, so that binding and unbinding
 * keep the two in step.
 */
#include "app/sky_box_binding.h"

#include "Halvorn/Hvn/hvngfx/texture.h"
#include "app/app_globals.h"
#include "platform/gfx/effect/effect.h"
#include "platform/gfx/effect/standard_parameters.h"

void BindSkyBox(const CTexture* cubeMap) {
    // Returning here leaves an earlier cube map bound and the flag as it was.
    if (!SkyBoxEffect || !cubeMap || !cubeMap->GetCubeTexture()) return;
    SkyBoxEnabled = os::Succeeded(SkyBoxEffect->SetTexture(gfx::param::kSkyBox, cubeMap->GetCubeTexture()));
}

void UnbindSkyBox() {
    if (SkyBoxEffect) SkyBoxEffect->SetTexture(gfx::param::kSkyBox, nullptr);
    SkyBoxEnabled = false;
}

void UnbindSkyBoxShowing(const CTexture* cubeMap) {
    if (!SkyBoxEffect || !cubeMap) return;
    gfx::EffectTexture shown;
    // Without the test for null, an effect showing nothing would match a record that holds no cube
    // texture.
    if (os::Succeeded(SkyBoxEffect->GetTexture(gfx::param::kSkyBox, shown)) && shown.cube &&
        shown.cube == cubeMap->GetCubeTexture()) {
        UnbindSkyBox();
    }
}
