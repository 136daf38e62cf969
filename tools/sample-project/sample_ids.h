#pragma once
// The numbers by which the sample game's files name each other: sprites, sounds, cues,
// particle definitions, game definitions, entity templates, model information and level UIDs.
#include <cstdint>

namespace sample {

// The sprites of the game's sheet (group 1) and of the extras sheet (group 2), by id.
// The ship's shots are bullets, the enemies' plasma.
enum SpriteId : int32_t {
    kShipSprite = 1,
    kEnemySprite,
    kBulletSprite,
    kExplosionSprite,
    kBackdropSprite,
    kPlasmaSprite,
    kShieldSprite
};
enum HudSpriteId : int32_t { kLifeSprite = 1, kBarSprite, kPanelSprite };
inline constexpr int32_t kGameSpriteGroup = 1;
inline constexpr int32_t kHudSpriteGroup = 2;

enum SoundId : int32_t { kShotSound = 0, kExplosionSound, kPickupSound, kMusicSound };
enum CueId : int32_t { kFireCue = 0, kDestroyedCue, kUpgradeCue, kMusicCue };
enum ParticleId : int32_t { kExplosionParticles = 0, kSparkParticles };

// Game definitions.
inline constexpr int32_t kShipDefinition = 1;
inline constexpr int32_t kSaucerDefinition = 10;
inline constexpr int32_t kDartDefinition = 11;
inline constexpr int32_t kCruiserDefinition = 12;
inline constexpr int32_t kBlasterDefinition = 20;
inline constexpr int32_t kEnemyGunDefinition = 21;
inline constexpr int32_t kLaserDefinition = 30;
inline constexpr int32_t kPlasmaDefinition = 31;
inline constexpr int32_t kRapidFireUpgrade = 40;
inline constexpr int32_t kBubbleShield = 50;

// Entity-library templates, and the model information of their bodies.
enum TemplateId : int32_t {
    kShipTemplate = 0,
    kSaucerTemplate,
    kLaserTemplate,
    kShieldTemplate,
    kPlasmaTemplate,
    kCruiserTemplate
};
inline constexpr int32_t kTemplateModelInfoBase = 100;

// The level map's model information: one body for each node that carries a sprite, and the
// derelict's model.
enum LevelModelInfoId : int32_t { kShipBody = 1, kSaucerBody, kDartBody, kDerelictBody, kNextLevelModelInfo };

// The models, their pictures and the effect that lights them; each body stores its picture in the
// effect's texture parameter (a 2D texture is stored value kind 6).
inline constexpr const char16_t* kCruiserModel = u"enemy.x";
inline constexpr const char16_t* kCruiserTexture = u"enemy.png";
inline constexpr const char16_t* kDerelictModel = u"ship.obj";
inline constexpr const char16_t* kHullTexture = u"hull.png";
inline constexpr const char* kModelEffectFile = "model.fx";
inline constexpr const char* kModelTextureParameter = "textureDiffuse";
inline constexpr int32_t kTextureParameter = 6;

// The player and the fire button that its weapon answers.
inline constexpr int32_t kPlayerTeam = 1;
inline constexpr int32_t kEnemyTeam = 2;

}  // namespace sample
