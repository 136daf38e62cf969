/*
 * Fills the map's LevelSettings from the settings record. LoadSettings first resets fields that
 * some versions leave out, because m_settings may still hold earlier values, then runs the readers
 * in file order and lastly clamps the layer counts. The readers share one CBinaryReader and the
 * record is read straight through, so a missing or extra read shifts everything after it. A field
 * added for a newer version needs a version test at its place in the file and a default for older
 * maps.
 */
#include <algorithm>

#include "basics/data/binary_reader.h"
#include "game/level/level_map.h"

namespace {

// Maps up to this version padded their byte fields.
constexpr int32_t kLastPaddedVersion = 15;

// Skips for versions up to 15 and does nothing from 16 on, so callers need no version test of
// their own.
void Pad(CBinaryReader& file, int32_t version, size_t bytes) {
    if (version <= kLastPaddedVersion) file.Skip(bytes);
}

void ReadFloats(CBinaryReader& file, float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) file.ReadFloat(values[i]);
}

// Maps before version 42 store one background layer, so without this the other slots would keep
// what an earlier load left there. Fields are copied one by one because the rest of the settings
// must stay untouched.
void ResetLayers(LevelSettings& s) {
    const LevelSettings defaults;
    s.spriteLayerSprite = defaults.spriteLayerSprite;
    s.generatedLayerSprite = defaults.generatedLayerSprite;
    s.spriteLayerScale = defaults.spriteLayerScale;
    s.spriteLayerRotation = defaults.spriteLayerRotation;
    s.generatedLayerScale = defaults.generatedLayerScale;
    s.generatedLayerRotation = defaults.generatedLayerRotation;
    s.modelBackgroundScale = defaults.modelBackgroundScale;
    s.modelBackgroundRotation = defaults.modelBackgroundRotation;
    s.spriteLayerMovement = defaults.spriteLayerMovement;
    s.spriteLayerSpeed = defaults.spriteLayerSpeed;
    s.spriteLayerDepth = defaults.spriteLayerDepth;
    s.generatedLayerMovement = defaults.generatedLayerMovement;
    s.generatedLayerSpeed = defaults.generatedLayerSpeed;
    s.generatedLayerDepth = defaults.generatedLayerDepth;
    s.generatedLayerDensity = defaults.generatedLayerDensity;
    s.spriteLayerCount = defaults.spriteLayerCount;
    s.generatedLayerCount = defaults.generatedLayerCount;
}

void ReadPhysics(CBinaryReader& file, int32_t version, LevelSettings& s) {
    file.ReadFixedName(s.name);
    file.ReadByte(s.gravityOn);
    // The flag and its padding fill four bytes; from version 16 the gravity follows the flag
    // directly.
    Pad(file, version, 3);
    file.ReadVector3(s.gravity);
    file.ReadByte(s.groundPlane);
    Pad(file, version, 3);
    file.ReadInt32(s.groundPlaneAxis);
    file.ReadFloat(s.groundPlaneOffset);
    file.ReadInt32(s.musicCue);
    file.ReadInt32(s.settingD);
    file.ReadInt32(s.modelBackgroundTemplate);
}

void ReadBackground(CBinaryReader& file, int32_t version, LevelSettings& s) {
    file.ReadFixedName(s.cubeMapName);
    // From version 42 all sprite layer ids come first, then all generated layer ids. Older maps
    // store a single id, which goes to slot 0.
    if (version >= 42) {
        for (int32_t& id : s.spriteLayerSprite) file.ReadInt32(id);
        for (int32_t& id : s.generatedLayerSprite) file.ReadInt32(id);
    } else {
        file.ReadInt32(s.spriteLayerSprite[0]);
    }
    ReadFloats(file, s.backgroundColour, 4);
    // Cleared here because LoadSettings does not reset it; a map before version 29 would otherwise
    // keep the previous name.
    s.videoName[0] = u'\0';
    if (version >= 29) file.ReadFixedName(s.videoName);
    file.ReadInt32(s.settingE);
    file.ReadByte(s.showBackgroundInEditor);
    Pad(file, version, 3);
    for (int32_t& effect : s.postProcessEffect) file.ReadInt32(effect);
    // Read as one run, row after row, which relies on rows of four floats lying end to end.
    ReadFloats(file, &s.postProcessParameters[0][0], kCustomPostProcessSteps * 4);
}

// The file keeps one slot's values together, sprite, generated and model background, before the
// next slot begins. The wrap byte has no padding after it, since this is called for versions from
// 42 and padding ended with 15.
void ReadLayer(CBinaryReader& file, int32_t version, LevelSettings& s, int32_t i) {
    file.ReadVector3(s.spriteLayerScale[i]);
    file.ReadVector3(s.spriteLayerRotation[i]);
    file.ReadVector3(s.generatedLayerScale[i]);
    file.ReadVector3(s.generatedLayerRotation[i]);
    file.ReadVector3(s.modelBackgroundScale[i]);
    file.ReadVector3(s.modelBackgroundRotation[i]);
    file.ReadInt32(s.spriteLayerMovement[i]);
    file.ReadFloat(s.spriteLayerSpeed[i]);
    file.ReadByte(s.spriteLayerWrap[i]);
    file.ReadFloat(s.spriteLayerDepth[i]);
    file.ReadInt32(s.generatedLayerMovement[i]);
    file.ReadFloat(s.generatedLayerSpeed[i]);
    file.ReadFloat(s.generatedLayerDepth[i]);
    // A version 42 map keeps the default density that ResetLayers put in.
    if (version >= 43) file.ReadFloat(s.generatedLayerDensity[i]);
}

void ReadLayers(CBinaryReader& file, int32_t version, LevelSettings& s) {
    if (version >= 42) {
        for (int32_t i = 0; i < kBackgroundLayerCount; ++i) ReadLayer(file, version, s, i);
        return;
    }
    file.ReadVector3(s.spriteLayerScale[0]);
    file.ReadVector3(s.spriteLayerRotation[0]);
    // Older maps store no wrap byte; their one layer is given wrapping.
    s.spriteLayerWrap[0] = 1;
    // Before version 29 slot 0 keeps the default movement and speed.
    if (version >= 29) {
        file.ReadInt32(s.spriteLayerMovement[0]);
        file.ReadFloat(s.spriteLayerSpeed[0]);
    }
}

void ReadRules(CBinaryReader& file, int32_t version, LevelSettings& s) {
    // Maps up to version 15 have 64 further bytes before the masks, passed over unread.
    Pad(file, version, 64);
    for (int32_t& mask : s.completionMasks) file.ReadInt32(mask);
    file.ReadByte(s.oneContactPerFrame);
    file.ReadByte(s.preciseSpriteCollision);
    // Two flags and two bytes of padding make four.
    Pad(file, version, 2);
    ReadFloats(file, s.ambientColour, 4);
    file.ReadFloat(s.ambientIntensity);
    file.ReadByte(s.settingF);
    Pad(file, version, 3);
    if (version >= 18) file.ReadFloat(s.levelClearedTime);
}

void ReadPostProcessing(CBinaryReader& file, int32_t version, LevelSettings& s) {
    if (version >= 19) {
        file.ReadByte(s.bloomOn);
        file.ReadByte(s.depthOfFieldOn);
        file.ReadByte(s.toneMappingOn);
    }
    // The scan line flag, added in version 38, lies between the flags and the floats of version
    // 19. That is why the version 19 test is made twice; joining the two blocks would read the
    // flag from the wrong place.
    if (version >= 38) file.ReadByte(s.scanLinesOn);
    if (version >= 19) {
        file.ReadFloat(s.bloomBlur);
        file.ReadFloat(s.depthOfFieldDistance);
        file.ReadFloat(s.toneMappingLevel);
        file.ReadFloat(s.brightPassThreshold);
    }
}

// The tests are independent, so a version 40 map gets its pages yet keeps the default layer
// counts, and one before 40 keeps kNoLevelPage for both pages.
void ReadTail(CBinaryReader& file, int32_t version, LevelSettings& s) {
    if (version >= 28) file.ReadFloat(s.chainTime);
    if (version >= 40) {
        file.ReadInt32(s.startPage);
        file.ReadInt32(s.endPage);
    }
    if (version >= 41) file.ReadInt32(s.spriteLayerCount);
    if (version >= 42) file.ReadInt32(s.generatedLayerCount);
    if (version >= 45) file.ReadFloat(s.settingG);
}

// The layer drawing walks this many of the eight layer slots.
void KeepLayerCountsInTable(LevelSettings& s) {
    // Counts come straight from the file: -3 becomes 0 and 12 becomes 8. This must follow
    // ReadTail, which reads them.
    s.spriteLayerCount = std::clamp(s.spriteLayerCount, 0, kBackgroundLayerCount);
    s.generatedLayerCount = std::clamp(s.generatedLayerCount, 0, kBackgroundLayerCount);
}

}  // namespace

bool CLevelMap::LoadSettings(CBinaryReader& file, int32_t version) {
    LevelSettings& s = m_settings;
    ResetLayers(s);
    // Flags and times that older maps did not store start from their defaults.
    const LevelSettings defaults;
    s.levelClearedTime = defaults.levelClearedTime;
    // The four effect flags start off outright, not from the defaults, so a map that stores none
    // has no post-processing of these kinds.
    s.bloomOn = s.depthOfFieldOn = s.toneMappingOn = s.scanLinesOn = 0;
    s.bloomBlur = defaults.bloomBlur;
    s.depthOfFieldDistance = defaults.depthOfFieldDistance;
    s.toneMappingLevel = defaults.toneMappingLevel;
    s.brightPassThreshold = defaults.brightPassThreshold;
    s.chainTime = defaults.chainTime;
    s.startPage = s.endPage = kNoLevelPage;
    s.settingG = defaults.settingG;
    ReadPhysics(file, version, s);
    ReadBackground(file, version, s);
    ReadLayers(file, version, s);
    ReadRules(file, version, s);
    ReadPostProcessing(file, version, s);
    ReadTail(file, version, s);
    KeepLayerCountsInTable(s);
    // A short file is noticed only here, after all readers have run, so on false the settings may
    // be partly filled.
    return !file.IsShort();
}
