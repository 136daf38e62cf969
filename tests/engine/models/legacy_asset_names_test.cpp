/*
 * Checks the two functions that replace outdated texture and model file names with current ones.
 * Both edit a caller's buffer in place, and a name they don't recognise must come back unchanged.
 */
#include "engine/models/legacy_asset_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The zero-filled buffer supplies the terminator, so a name must be shorter than 260 units.
std::u16string Renamed(std::u16string name, void (*update)(char16_t*, size_t)) {
    char16_t buffer[260] = {};
    std::copy(name.begin(), name.end(), buffer);
    update(buffer, 260);
    return buffer;
}

TEST(LegacyAssetNames, OldTextureNamesBecomeTheCurrentOnes) {
    // Matching ignores case, as the first row shows. The moon's replacement has no extension, and
    // an empty name stays empty.
    struct Case {
        std::u16string from, to;
    } cases[] = {
        {u"MODEL_SHIP01_NORM.PNG", u"scifi_ship01_NORM.png"}, {u"model_ship05A_DIFF.png", u"model_ship05A_DIFF.png"},
        {u"model_moon.png", u"object_planet01L_DIFF"},        {u"model_bullet01C.png", u"bullet01C.png"},
        {u"PangExplode.png", u"particle_explosion04.png"},    {u"model_rock02b_NORM.png", u"object_rock02b_NORM.png"},
        {u"cube_stars_1024.dds", u"skybox_stars01.dds"},      {u"", u""},
    };
    for (const Case& c : cases) EXPECT_TRUE(Renamed(c.from, UpdateLegacyTextureName) == c.to);
}

TEST(LegacyAssetNames, TheOldBulletModelIsRenamed) {
    EXPECT_TRUE(Renamed(u"Bullet_Laser01.OBJ", UpdateLegacyModelName) == u"bullet01.obj");
    EXPECT_TRUE(Renamed(u"bullet_laser02.obj", UpdateLegacyModelName) == u"bullet_laser02.obj");
}

}  // namespace
