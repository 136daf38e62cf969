/*
 * Maps effect numbers to effect file names and back. A name's position is the effectIndex that
 * steps carry and that picks the record in g_PostProcessEffects, so moving a row changes which
 * effect existing steps run.
 */
#include "basics/text_matching.h"
#include "engine/render/post_process_effect.h"

const char16_t PostProcessEffectNames[kPostProcessEffectCount][kPostProcessEffectNameCapacity] = {
    u"Post\\PP_ColorMonochrome.fx",
    u"Post\\PP_ColorInverse.fx",
    u"Post\\PP_ColorGBlurH.fx",
    u"Post\\PP_ColorGBlurV.fx",
    u"Post\\PP_ColorBloomH.fx",
    u"Post\\PP_ColorBloomV.fx",
    u"Post\\PP_ColorBrightPass.fx",
    u"Post\\PP_ColorToneMap.fx",
    u"Post\\PP_ColorEdgeDetect.fx",
    u"Post\\PP_ColorDownFilter4.fx",
    u"Post\\PP_ColorUpFilter4.fx",
    u"Post\\PP_ColorCombine.fx",
    u"Post\\PP_ColorCombine4.fx",
    u"Post\\PP_NormalEdgeDetect.fx",
    u"Post\\PP_DofCombine.fx",
    u"Post\\PP_NormalMap.fx",
    u"Post\\PP_PositionMap.fx",
    u"Post\\PP_ScanLines.fx",
    u"Post\\PP_ColorUp4.fx",
    // The project's table names this one without an extension, and so does its file.
    u"Post\\PP_ColorDownFilter2",
    u"Post\\PP_ColorUpFilter2.fx",
};

int32_t FindPostProcessEffect(const char16_t* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < kPostProcessEffectCount; ++i) {
        const char16_t* entry = PostProcessEffectNames[i];
        // Free entries are skipped, so an empty name finds nothing and gives -1. Entries include
        // their folder, and name must too: u"Post\\PP_ColorInverse.fx" gives 1.
        if (entry[0] != u'\0' && TextEqualsNoCase(entry, name)) return i;
    }
    return -1;
}
