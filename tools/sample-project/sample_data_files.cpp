/*
 * Fills in the records of the sample game's project, sprite sheets, sounds, particles and
 * behaviours in memory and writes them into the given folder as files that share the game's name.
 * The public functions keep no state and do not read each other's output, so their order is free.
 * What ties the files together is numbers: cues name sounds by id, particle layers name sprites by
 * group and id, and sheet records name textures by place. The sheets' rectangles repeat the layout
 * that the pictures are drawn in, so both must change together.
 */
#include "tools/sample-project/sample_data_files.h"

#include <array>
#include <string>
#include <vector>

#include "tests/support/behaviour_file_writer.h"
#include "tests/support/particle_def_writer.h"
#include "tests/support/project_writer.h"
#include "tests/support/sound_bank_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tools/sample-project/output_file.h"
#include "tools/sample-project/sample_art.h"
#include "tools/sample-project/sample_game.h"
#include "tools/sample-project/sample_ids.h"

namespace sample {

namespace {

constexpr int32_t kParticleFileVersion = 6;
// The project's control schemes and button choices.
constexpr int32_t kNoScheme = 0, kArrowKeys = 1;
// These stand for keys, while a choice's place in buttonKeys stands for the button.
constexpr int32_t kLeftCtrlChoice = 1, kSpaceChoice = 5, kPChoice = 13;
constexpr int32_t kBehaviourFileVersion = 4;

std::string FileName(const char* suffix) { return std::string(kGameName) + suffix; }

// A square cell in a picture's single row: x moves along it and y keeps the record's default. The
// texture is a place in the sheet's own list, from 0, while frame numbers start at 1.
testsupport::SheetFrameRecord Frame(int32_t record, int32_t sprite, int32_t texture, int32_t frame, int32_t x,
                                    int32_t size) {
    testsupport::SheetFrameRecord out;
    out.recordNumber = record;
    out.spriteId = sprite;
    out.textureIndex = texture;
    out.frameNumber = frame;
    out.x = x;
    out.width = out.height = size;
    return out;
}

testsupport::SpriteSheet GameSheet() {
    testsupport::SpriteSheet sheet;
    // The records below find a texture by its place here, so a new one belongs at the end: the
    // ship is 0 and the backdrop 4.
    for (const char16_t* texture : {u"ship.png", u"enemy.png", u"bullet.png", u"explosion.png", u"backdrop.dds",
                                     u"shield.png"}) {
        sheet.textures.emplace_back(texture);
    }
    sheet.records = {Frame(0, kShipSprite, 0, 1, 0, kSpriteCell), Frame(1, kEnemySprite, 1, 1, 0, kSpriteCell),
                     Frame(2, kBulletSprite, 2, 1, 0, kSpriteCell / 2), Frame(3, kBackdropSprite, 4, 1, 0, 128)};
    for (int32_t frame = 0; frame < kExplosionFrames; ++frame) {
        // With four frames of 32 pixels these are records 4 to 7, at x 0, 32, 64 and 96, under one
        // sprite id.
        sheet.records.push_back(Frame(4 + frame, kExplosionSprite, 3, frame + 1, frame * kSpriteCell, kSpriteCell));
    }
    // Numbering goes on after the explosion's frames, here with 8 and 9, so it shifts along if
    // frames are added. The plasma is the right half of "bullet.png", at x 16.
    sheet.records.push_back(Frame(4 + kExplosionFrames, kPlasmaSprite, 2, 1, kSpriteCell / 2, kSpriteCell / 2));
    sheet.records.push_back(Frame(5 + kExplosionFrames, kShieldSprite, 5, 1, 0, kSpriteCell));
    return sheet;
}

testsupport::SpriteSheet HudSheet() {
    testsupport::SpriteSheet sheet;
    sheet.textures.emplace_back(u"hud.png");
    sheet.records = {Frame(0, kLifeSprite, 0, 1, 0, kSpriteCell), Frame(1, kBarSprite, 0, 1, kSpriteCell, kSpriteCell),
                     Frame(2, kPanelSprite, 0, 1, 2 * kSpriteCell, kSpriteCell)};
    return sheet;
}

testsupport::SoundRecord Effect(int32_t id, std::u16string name, std::u16string file) {
    testsupport::SoundRecord sound = testsupport::SoundOf(id, std::move(name), std::move(file));
    sound.positional = false;
    return sound;
}

testsupport::CueRecord Cue(int32_t id, std::u16string name, int32_t sound) {
    return testsupport::CueRecord{id, std::move(name), {{sound, 1.0f, 0.05f}}, 0, 1.0f};
}

testsupport::ParticleLayerRecord SpriteLayer(int32_t sprite, float life, int32_t burst) {
    testsupport::ParticleLayerRecord layer;
    layer.spriteGroup = kGameSpriteGroup;
    layer.spriteId = sprite;
    layer.life = life;
    layer.burstCount = burst;
    // The cap follows the burst at twice its count: a burst of 6 gets 12.
    layer.maximumParticles = burst * 2;
    layer.oneShot = 1;
    return layer;
}

testsupport::ParticleKeyframeRecord Keyframe(float start, float end, std::array<float, 4> colour, float size,
                                             float speedChange) {
    testsupport::ParticleKeyframeRecord keyframe;
    keyframe.colour = colour;
    keyframe.size = {size, size, 1.0f};
    keyframe.speedChange = speedChange;
    keyframe.start = start;
    keyframe.end = end;
    return keyframe;
}

// Flames thrown out all round in the screen's plane, each at a speed of its own, that slow,
// shrink and fade over their life.
testsupport::ParticleLayerRecord FlameLayer(int32_t burst, float life, float speed, float size) {
    constexpr float kFullTurn = 6.2831853f;
    constexpr float kFlash = 0.15f;
    testsupport::ParticleLayerRecord layer = SpriteLayer(kExplosionSprite, life, burst);
    layer.launchVelocity = {0.0f, speed, 0.0f};
    layer.spread = {0.0f, 0.0f, kFullTurn};
    layer.randomSpread = 1;
    // Spun at random, so that each flame slows by a share of its own.
    layer.randomSpin = 1;
    layer.baseSize = size;
    // The keyframes join without a gap: for a life of 0.7 they span 0 to 0.15, 0.15 to 0.7 and 0.7
    // to 1.7. The life must be longer than the flash, or the second would end before it starts.
    // The last begins as the life ends and holds the small, clear look that the flame fades
    // towards.
    layer.keyframes = {Keyframe(0.0f, kFlash, {1.0f, 1.0f, 1.0f, 1.0f}, size, 0.0f),
                       Keyframe(kFlash, life, {1.0f, 0.9f, 0.7f, 0.9f}, size * 0.9f, -50.0f),
                       Keyframe(life, life + 1.0f, {1.0f, 0.6f, 0.4f, 0.0f}, size * 0.3f, -90.0f)};
    return layer;
}

}  // namespace

void WriteProjectFile(const std::filesystem::path& folder) {
    testsupport::ProjectFileFields fields;
    fields.name = kGameNameWide;
    fields.lists = {};
    fields.wrapLevels = 0;
    fields.showFrameStats = 0;
    // The screens are laid out in percent of whatever window the game gets.
    fields.useFixedResolution = 0;
    fields.alternateCameraAxis = 0;
    fields.scaleMovement = 0;
    // The arrows steer, Space fires, Left Ctrl raises the shield and P (a controller's Start,
    // button 11) pauses.
    fields.controlSchemes = {kArrowKeys, kNoScheme, kNoScheme};
    // The ship's definition ties its actions to the same places: fire to the first, shield to the
    // second and pause to the eleventh. A key moved here goes to another action.
    fields.buttonKeys = {kSpaceChoice, kLeftCtrlChoice, 0, 0, 0, 0, 0, 0, 0, 0, kPChoice, 0};
    fields.inputOptions = {};
    fields.projectWidth = 800;
    fields.projectHeight = 600;
    // Between the squarest window (5:4) and the widest (16:9), so that the pictures of the HUD
    // and the pages, which stretch with the window's shape, stretch least either way.
    fields.designWidth = 1200;
    // 1200 by 800 is 1.5, against 1.25 for 5:4 and about 1.78 for 16:9.
    fields.designHeight = 800;
    testsupport::ProjectFile(fields).WriteToFile(folder, FileName(".qdp"));
}

void WriteSpriteSheets(const std::filesystem::path& folder) {
    WriteOutputFile(folder / FileName(".pas"), GameSheet().Bytes());
    WriteOutputFile(folder / FileName("ex.pas"), HudSheet().Bytes());
}

void WriteSoundBank(const std::filesystem::path& folder) {
    // Starts as a plain effect, so it is not positional either, then loops, streams and keeps a
    // steady pitch.
    testsupport::SoundRecord music = Effect(kMusicSound, u"Music", u"music.ogg");
    music.looping = true;
    music.streamed = true;
    music.pitchVariation = 0.0f;
    const std::vector<testsupport::SoundRecord> sounds = {Effect(kShotSound, u"Shot", u"shot.wav"),
                                                          Effect(kExplosionSound, u"Explosion", u"explosion.wav"),
                                                          Effect(kPickupSound, u"Pickup", u"pickup.ogg"), music};
    // Bodies and the shield name these cues by id. The shield shares the upgrade's cue, so a new
    // sound for one changes both.
    const std::vector<testsupport::CueRecord> cues = {Cue(kFireCue, u"Fire", kShotSound),
                                                      Cue(kDestroyedCue, u"Destroyed", kExplosionSound),
                                                      Cue(kUpgradeCue, u"Upgrade", kPickupSound),
                                                      Cue(kMusicCue, u"Music", kMusicSound)};
    testsupport::SoundBankFile(sounds, cues).WriteToFile(folder, FileName(".zvs"));
}

void WriteParticleDefinitions(const std::filesystem::path& folder) {
    const std::vector<testsupport::ParticleDefRecord> definitions = {
        // A few large flames and more small, quicker ones.
        testsupport::ParticleDefOf(kExplosionParticles, u"Explosion",
                                   {FlameLayer(6, 0.7f, 110.0f, 1.3f), FlameLayer(12, 0.55f, 260.0f, 0.6f)}),
        testsupport::ParticleDefOf(kSparkParticles, u"Spark", {SpriteLayer(kBulletSprite, 0.3f, 4)}),
    };
    testsupport::ParticleDefFile(kParticleFileVersion, definitions).WriteToFile(folder, FileName(".zvt"));
}

// The game's rules live in its definitions and level map: the library holds no behaviour.
void WriteBehaviours(const std::filesystem::path& folder) {
    testsupport::BehaviourFile(kBehaviourFileVersion, {}).WriteToFile(folder, FileName(".zvb"));
}

}  // namespace sample
