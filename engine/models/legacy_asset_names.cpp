/*
 * Replaces outdated asset file names with their present ones, in place in the caller's buffer.
 * Texture names are looked up in a table of old and new names, while models have a single rename
 * written straight into the code. Both functions compare the whole name without regard to case and
 * leave a name they do not know untouched. Neither reports whether it changed anything, so a
 * caller that needs to know must compare the buffer before and after. None of the new names is
 * itself an old name, so running a name through a second time changes nothing.
 */
#include "engine/models/legacy_asset_names.h"

#include <algorithm>
#include <string_view>

#include "platform/os/case_fold.h"
#include "platform/os/text_cut.h"

namespace {

// One row of the rename table. Both members are views of string literals, which live as long as
// the program, so the table can be constexpr and owns no memory. A row built from a temporary
// string would leave its views dangling. The views also carry their lengths, so comparing a row
// does not have to search for the end of its text.
struct Rename {
    // The complete old file name, extension included and without a folder. A name with a folder in
    // front does not match: "textures/PangExplode.png" is longer than "PangExplode.png" and fails
    // against that row. The case written here does not matter for matching, so two rows whose old
    // names differ only in case would both match the same input.
    std::u16string_view from;
    // Written to the buffer exactly as spelled here, so its case replaces whatever case the
    // caller's name had. It may be longer or shorter than the old name: "PangExplode.png" has 15
    // units and becomes "particle_explosion04.png" with 24, while "model_bullet01A.png" goes from
    // 19 units to the 13 of "bullet01A.png". A buffer sized just for the old name may therefore be
    // too small for the new one.
    std::u16string_view to;
};

// In order: no new name is the old name of a later row, so a name changes at most once.
constexpr Rename kTextureRenames[] = {{u"model_ship01_NORM.png", u"scifi_ship01_NORM.png"},
                                      {u"model_ship01A_DIFF.png", u"scifi_ship01A_DIFF.png"},
                                      {u"model_ship01B_DIFF.png", u"scifi_ship01B_DIFF.png"},
                                      {u"model_ship01C_DIFF.png", u"scifi_ship01C_DIFF.png"},
                                      {u"model_ship01D_DIFF.png", u"scifi_ship01D_DIFF.png"},
                                      {u"model_ship01E_DIFF.png", u"scifi_ship01E_DIFF.png"},
                                      {u"model_ship02_NORM.png", u"scifi_ship02_NORM.png"},
                                      {u"model_ship02A_DIFF.png", u"scifi_ship02A_DIFF.png"},
                                      {u"model_ship02B_DIFF.png", u"scifi_ship02B_DIFF.png"},
                                      {u"model_ship02C_DIFF.png", u"scifi_ship02C_DIFF.png"},
                                      {u"model_ship02D_DIFF.png", u"scifi_ship02D_DIFF.png"},
                                      {u"model_ship02E_DIFF.png", u"scifi_ship02E_DIFF.png"},
                                      {u"model_ship03_NORM.png", u"scifi_ship03_NORM.png"},
                                      {u"model_ship03A_DIFF.png", u"scifi_ship03A_DIFF.png"},
                                      {u"model_ship03B_DIFF.png", u"scifi_ship03B_DIFF.png"},
                                      {u"model_ship03C_DIFF.png", u"scifi_ship03C_DIFF.png"},
                                      {u"model_ship03D_DIFF.png", u"scifi_ship03D_DIFF.png"},
                                      {u"model_ship03E_DIFF.png", u"scifi_ship03E_DIFF.png"},
                                      {u"model_ship04_NORM.png", u"scifi_ship04_NORM.png"},
                                      {u"model_ship04A_DIFF.png", u"scifi_ship04A_DIFF.png"},
                                      {u"model_ship04B_DIFF.png", u"scifi_ship04B_DIFF.png"},
                                      {u"model_ship04C_DIFF.png", u"scifi_ship04C_DIFF.png"},
                                      {u"model_ship04D_DIFF.png", u"scifi_ship04D_DIFF.png"},
                                      {u"model_ship04E_DIFF.png", u"scifi_ship04E_DIFF.png"},
                                      {u"model_spike01A_DIFF.png", u"object_spike01A_DIFF.png"},
                                      {u"model_spike01A_NORM.png", u"object_spike01A_NORM.png"},
                                      {u"model_spike01B_DIFF.png", u"object_spike01B_DIFF.png"},
                                      {u"model_spike01B_NORM.png", u"object_spike01B_NORM.png"},
                                      {u"particle_explosions_01.png", u"particle_explosion01.png"},
                                      {u"particle_explosions_02.png", u"particle_explosion02.png"},
                                      {u"particle_explosions_03.png", u"particle_explosion03.png"},
                                      {u"PangExplode.png", u"particle_explosion04.png"},
                                      {u"ParticleBlast1.png", u"particle_explosion05.png"},
                                      {u"ParticleBlast2.png", u"particle_explosion06.png"},
                                      {u"ParticleBlast3.png", u"particle_explosion07.png"},
                                      {u"ParticleBlast4.png", u"particle_explosion08.png"},
                                      {u"tile_brick_01.png", u"tile_brick01_DIFF.png"},
                                      {u"tile_brick_02.png", u"tile_brick02_DIFF.png"},
                                      {u"tile_brick_03.png", u"tile_brick03_DIFF.png"},
                                      {u"tile_dirt_01.png", u"tile_dirt01_DIFF.png"},
                                      {u"tile_grass_01.png", u"tile_grass01_DIFF.png"},
                                      {u"tile_metal_01.png", u"tile_metal01_DIFF.png"},
                                      {u"tile_metal_02.png", u"tile_metal02_DIFF.png"},
                                      {u"tile_metal_03.png", u"tile_metal03_DIFF.png"},
                                      {u"tile_water_normal_01.png", u"tile_water_NORM.png"},
                                      {u"tile_wood_01.png", u"tile_wood01_DIFF.png"},
                                      {u"cube_earthmoon.dds", u"skybox_space_earth01.dds"},
                                      {u"cube_fantasy.dds", u"skybox_mountain04.dds"},
                                      {u"cube_mountain.dds", u"skybox_mountain03.dds"},
                                      {u"cube_planetrings.dds", u"skybox_space_jupiter01.dds"},
                                      {u"cube_retro_stars.dds", u"skybox_retro_stars01.dds"},
                                      {u"cube_stars_1024.dds", u"skybox_stars01.dds"},
                                      {u"model_asteroid01A_DIFF.png", u"object_asteroid01A_DIFF.png"},
                                      {u"model_asteroid01A_NORM.png", u"object_asteroid01A_NORM.png"},
                                      {u"model_asteroid01B_DIFF.png", u"object_asteroid01B_DIFF.png"},
                                      {u"model_asteroid01B_NORM.png", u"object_asteroid01B_NORM.png"},
                                      {u"model_asteroid02A_DIFF.png", u"object_asteroid02A_DIFF.png"},
                                      {u"model_asteroid02A_NORM.png", u"object_asteroid02A_NORM.png"},
                                      {u"model_asteroid02B_DIFF.png", u"object_asteroid02B_DIFF.png"},
                                      {u"model_asteroid02B_NORM.png", u"object_asteroid02B_NORM.png"},
                                      {u"model_block01A_DIFF.png", u"object_block01A_DIFF.png"},
                                      {u"model_block01A_NORM.png", u"object_block01A_NORM.png"},
                                      {u"model_block01B_DIFF.png", u"object_block01B_DIFF.png"},
                                      {u"model_block01B_NORM.png", u"object_block01B_NORM.png"},
                                      {u"model_block01C_DIFF.png", u"object_block01C_DIFF.png"},
                                      {u"model_block01C_NORM.png", u"object_block01C_NORM.png"},
                                      {u"model_block02A_DIFF.png", u"object_block02A_DIFF.png"},
                                      {u"model_block02A_NORM.png", u"object_block02A_NORM.png"},
                                      {u"model_block02B_DIFF.png", u"object_block02B_DIFF.png"},
                                      {u"model_block02B_NORM.png", u"object_block02B_NORM.png"},
                                      {u"model_block02C_DIFF.png", u"object_block02C_DIFF.png"},
                                      {u"model_block02C_NORM.png", u"object_block02C_NORM.png"},
                                      {u"model_bullet01A.png", u"bullet01A.png"},
                                      {u"model_bullet01B.png", u"bullet01B.png"},
                                      {u"model_bullet01C.png", u"bullet01C.png"},
                                      {u"model_bullet01D.png", u"bullet01D.png"},
                                      {u"model_bullet01E.png", u"bullet01E.png"},
                                      {u"model_cylinder01A_DIFF.png", u"object_cylinder01A_DIFF.png"},
                                      {u"model_cylinder01A_NORM.png", u"object_cylinder01A_NORM.png"},
                                      {u"model_cylinder01B_DIFF.png", u"object_cylinder01B_DIFF.png"},
                                      {u"model_cylinder01B_NORM.png", u"object_cylinder01B_NORM.png"},
                                      {u"model_cylinder01C_DIFF.png", u"object_cylinder01C_DIFF.png"},
                                      {u"model_cylinder01C_NORM.png", u"object_cylinder01C_NORM.png"},
                                      {u"model_drone01_NORM.png", u"scifi_drone01_NORM.png"},
                                      {u"model_drone01A_DIFF.png", u"scifi_drone01A_DIFF.png"},
                                      {u"model_drone01B_DIFF.png", u"scifi_drone01B_DIFF.png"},
                                      {u"model_drone01C_DIFF.png", u"scifi_drone01C_DIFF.png"},
                                      {u"model_drone01D_DIFF.png", u"scifi_drone01D_DIFF.png"},
                                      {u"model_drone01E_DIFF.png", u"scifi_drone01E_DIFF.png"},
                                      {u"model_drone02_NORM.png", u"scifi_drone02_NORM.png"},
                                      {u"model_drone02A_DIFF.png", u"scifi_drone02A_DIFF.png"},
                                      {u"model_drone02B_DIFF.png", u"scifi_drone02B_DIFF.png"},
                                      {u"model_drone02C_DIFF.png", u"scifi_drone02C_DIFF.png"},
                                      {u"model_drone02D_DIFF.png", u"scifi_drone02D_DIFF.png"},
                                      {u"model_drone02E_DIFF.png", u"scifi_drone02E_DIFF.png"},
                                      {u"model_drone03_NORM.png", u"scifi_drone03_NORM.png"},
                                      {u"model_drone03A_DIFF.png", u"scifi_drone03A_DIFF.png"},
                                      {u"model_drone03B_DIFF.png", u"scifi_drone03B_DIFF.png"},
                                      {u"model_drone03C_DIFF.png", u"scifi_drone03C_DIFF.png"},
                                      {u"model_drone03D_DIFF.png", u"scifi_drone03D_DIFF.png"},
                                      {u"model_drone03E_DIFF.png", u"scifi_drone03E_DIFF.png"},
                                      {u"model_moon.png", u"object_planet01L_DIFF"},
                                      {u"model_mothership01_NORM.png", u"scifi_mothership01_NORM.png"},
                                      {u"model_mothership01A_DIFF.png", u"scifi_mothership01A_DIFF.png"},
                                      {u"model_mothership01B_DIFF.png", u"scifi_mothership01B_DIFF.png"},
                                      {u"model_mothership01C_DIFF.png", u"scifi_mothership01C_DIFF.png"},
                                      {u"model_mothership01D_DIFF.png", u"scifi_mothership01D_DIFF.png"},
                                      {u"model_mothership01E_DIFF.png", u"scifi_mothership01E_DIFF.png"},
                                      {u"model_mothership02_NORM.png", u"scifi_mothership02_NORM.png"},
                                      {u"model_mothership02A_DIFF.png", u"scifi_mothership02A_DIFF.png"},
                                      {u"model_mothership02B_DIFF.png", u"scifi_mothership02B_DIFF.png"},
                                      {u"model_mothership02C_DIFF.png", u"scifi_mothership02C_DIFF.png"},
                                      {u"model_mothership02D_DIFF.png", u"scifi_mothership02D_DIFF.png"},
                                      {u"model_mothership02E_DIFF.png", u"scifi_mothership02E_DIFF.png"},
                                      {u"model_planet01A_DIFF.png", u"object_planet01A_DIFF.png"},
                                      {u"model_planet01A_NORM.png", u"object_planet01A_NORM.png"},
                                      {u"model_planet01B_DIFF.png", u"object_planet01B_DIFF.png"},
                                      {u"model_planet01B_NORM.png", u"object_planet01B_NORM.png"},
                                      {u"model_planet01C_DIFF.png", u"object_planet01C_DIFF.png"},
                                      {u"model_planet01C_NORM.png", u"object_planet01C_NORM.png"},
                                      {u"model_planet01D_DIFF.png", u"object_planet01D_DIFF.png"},
                                      {u"model_planet01D_NORM.png", u"object_planet01D_NORM.png"},
                                      {u"model_powerup01_NORM.png", u"object_powerup01_NORM.png"},
                                      {u"model_powerup01a_DIFF.png", u"object_powerup01a_DIFF.png"},
                                      {u"model_powerup01b_DIFF.png", u"object_powerup01b_DIFF.png"},
                                      {u"model_powerup01c_DIFF.png", u"object_powerup01c_DIFF.png"},
                                      {u"model_rock01a_DIFF.png", u"object_rock01a_DIFF.png"},
                                      {u"model_rock01a_NORM.png", u"object_rock01a_NORM.png"},
                                      {u"model_rock01b_DIFF.png", u"object_rock01b_DIFF.png"},
                                      {u"model_rock01b_NORM.png", u"object_rock01b_NORM.png"},
                                      {u"model_rock02a_DIFF.png", u"object_rock02a_DIFF.png"},
                                      {u"model_rock02a_NORM.png", u"object_rock02a_NORM.png"},
                                      {u"model_rock02b_DIFF.png", u"object_rock02b_DIFF.png"},
                                      {u"model_rock02b_NORM.png", u"object_rock02b_NORM.png"}};

// Unit by unit, as the lower-cased copies would compare, without making them: every template's
// and material's name is looked up here.
bool SameIgnoringCase(std::u16string_view name, std::u16string_view other) {
    // Passing both end iterators makes std::equal return false for names of different lengths, so
    // a name that is only the beginning of another does not match, and neither range is read past
    // its end. Both sides are folded because the table itself holds capitals:
    // "tile_brick01_diff.png" and "tile_brick01_DIFF.png" count as equal. Folding goes one UTF-16
    // unit at a time, so a character that takes two units is compared as two separate units.
    return std::equal(name.begin(), name.end(), other.begin(), other.end(),
                      [](char16_t a, char16_t b) { return os::ToLowerSimple(a) == os::ToLowerSimple(b); });
}

}  // namespace

// Looks the name up in the table and overwrites it with the new name when a row matches. The
// buffer must hold terminated text on entry, because the comparison finds the end of the name by
// its terminator and not by the capacity. Capacity counts UTF-16 units, not bytes, and covers the
// whole buffer rather than the length of the current name. For example, "PANGEXPLODE.PNG" in a
// buffer of 128 units becomes "particle_explosion04.png".
void UpdateLegacyTextureName(char16_t* fileName, size_t capacity) {
    // Must come before the loop: making a string view from a null pointer is undefined, and a
    // buffer of no units has no room even for a terminator.
    if (!fileName || capacity == 0) return;
    // The loop does not stop at a match; later rows are compared with the name as it then stands.
    // This is why the order of the table matters. If a row were added below whose old name equals
    // an earlier row's new name, one call would apply both renames in turn. A name that is not in
    // the table costs one comparison per row, though most of these end at once because the lengths
    // differ.
    for (const Rename& rename : kTextureRenames) {
        // The view of fileName is made afresh for each row, so it takes its length from the
        // current text. A view made once before the loop would keep the old length after a
        // replacement and compare the wrong number of units. The source of the copy is a literal
        // in the table, so it cannot overlap the buffer being written. The capacity is passed
        // along because the new name can be longer than the old one.
        if (SameIgnoringCase(fileName, rename.from)) os::CopyCutUtf16(fileName, capacity, rename.to);
    }
}

// The counterpart for model files, with the same demands on the buffer: terminated text, and a
// capacity in UTF-16 units. Texture names are not looked up here, nor is this model name in the
// texture table, so a caller has to pick the function that fits the kind of file.
void UpdateLegacyModelName(char16_t* fileName, size_t capacity) {
    // The order of the conditions matters: the pointer is tested first, so the view that the
    // comparison needs is not made from null. As with textures, the whole name has to match, so
    // "bullet_laser01.obj" with a folder in front stays as it is, while "Bullet_Laser01.OBJ" is
    // replaced.
    if (fileName && capacity > 0 && SameIgnoringCase(fileName, u"bullet_laser01.obj")) {
        // The new name is the shorter one, 12 units against 18, so a buffer that held the old name
        // with its terminator has room for the new one.
        os::CopyCutUtf16(fileName, capacity, u"bullet01.obj");
    }
}
