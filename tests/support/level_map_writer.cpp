/*
 * Turns nested field structs into the bytes of a level map. LevelMapFile writes the header, model
 * infos and elements, then has LevelRecord build each level, which in turn uses NodeRecord for its
 * nodes and the helpers for settings, waves and steps. The version is handed down unchanged and
 * decides which fields exist, so a record built for another version would shift what follows it.
 * Where a count or length has an override, that changes just the stored number, not the data
 * written after it.
 */
#include "tests/support/level_map_writer.h"

namespace testsupport {

namespace {

void Pad(BinaryWriter& out, int32_t version, size_t bytes) {
    // Filler exists up to version 15 only, so callers can name a gap without testing the version.
    // As 0xEE and not zero, a gap read as data gives an odd value.
    if (version > 15) return;
    for (size_t i = 0; i < bytes; ++i) out.Byte(0xEE);
}

void WriteEventAction(BinaryWriter& out, int32_t version, int32_t index) {
    // A record is 23 words, or 24 above version 28. The index marks it: action 12 starts with 112
    // and has 2 as its 23rd word.
    out.Int32(100 + index).Int32(-1).Int32(-1).Int32(-1);
    for (int i = 0; i < 16; ++i) out.Int32(-1);
    out.Int32(0).Int32(0).Int32(index % 10);
    if (version > 28) out.Int32(-1);
}

void WriteStates(BinaryWriter& out, int32_t version, const NodeRecordFields& f) {
    // Before version 46 a node has one state, stored without a name.
    const int states = version >= 46 ? 4 : 1;
    for (int s = 0; s < states; ++s) {
        if (version >= 46) out.FixedName(f.stateNames ? (*f.stateNames)[static_cast<size_t>(s)] : u"Roam", 32);
        for (int step = 0; step < 4; ++step) {
            if (f.steps) {
                // The steps lie flat, four to a state: state 2, step 1 is entry 9. With a single
                // state, entries 0 to 3 are the ones written.
                for (int32_t word : (*f.steps)[static_cast<size_t>(s * 4 + step)]) out.Int32(word);
                continue;
            }
            out.Int32(s == 0 && step == 0 ? f.firstStepType : 0);
            for (int p = 0; p < 9; ++p) out.Int32(0);
        }
    }
}

void WriteWeaponSlots(BinaryWriter& out, int32_t version, const NodeRecordFields& f) {
    NodeWeaponSlots slots;
    if (f.weaponSlots) {
        slots = *f.weaponSlots;
    } else {
        slots.definitions[0] = f.firstWeapon;
        // The buttons become 0, 1, 2, 3, 4, 5, 0, 1, and the last slot is the one switched off.
        for (size_t i = 0; i < 8; ++i) slots.fireButtons[i] = static_cast<int32_t>(i % 6);
        slots.enabled[7] = 0;
    }
    // Slots are stored column by column, eight definitions, then eight attach tags and so on, so a
    // version adds or lacks a whole column.
    for (int32_t value : slots.definitions) out.Int32(value);
    for (int32_t value : slots.attachTags) out.Int32(value);
    for (int32_t value : slots.fireTags) out.Int32(value);
    // Targets stand before the fire buttons although they need the later version, 22 against 15;
    // files of 15 to 21 go from fire tags straight to buttons.
    if (version >= 22) {
        for (int32_t value : slots.targets) out.Int32(value);
    }
    if (version >= 15) {
        for (int32_t value : slots.fireButtons) out.Int32(value);
    }
    if (version >= 25) {
        for (uint8_t value : slots.enabled) out.Byte(value);
    }
}

void WriteNodeEvents(BinaryWriter& out, int32_t version, const NodeRecordFields& f) {
    // Versions 26 to 32 hold exactly 28 actions and no count, so eventActions has no effect there.
    if (version >= 26 && version <= 32) {
        for (int i = 0; i < 28; ++i) WriteEventAction(out, version, i);
    } else if (version >= 33) {
        // With an override of 5 and two actions, 5 is stored but two records follow.
        out.Int32(f.eventActionCount.value_or(f.eventActions));
        for (int i = 0; i < f.eventActions; ++i) WriteEventAction(out, version, i);
    }
}

void WriteLayers(BinaryWriter& out, int32_t version, const LevelRecordFields& f) {
    if (version >= 42) {
        for (int i = 0; i < 8; ++i) {
            // Layer 0 alone takes the caller's values. The other seven get movement 1 and speed 2,
            // unlike its defaults of 2 and 6.5, so a reader that mixes up layers shows it.
            const std::array<float, 3>& rotation = i == 0 ? f.spriteLayerRotation0 : std::array{1.5f, 1.5f, 1.5f};
            out.Vector3(1.5f, 1.5f, 1.5f).Vector3(rotation[0], rotation[1], rotation[2]);
            for (int v = 0; v < 4; ++v) out.Vector3(1.5f, 1.5f, 1.5f);
            out.Int32(i == 0 ? f.spriteLayerMovement0 : 1).Float(i == 0 ? f.spriteLayerSpeed0 : 2.0f);
            out.Byte(0).Float(0.25f).Int32(1).Float(2.0f).Float(0.75f);
            if (version >= 43) out.Float(9.0f);
        }
        return;
    }
    // Below version 42 there is one layer, and spriteLayerRotation0 is not used.
    out.Vector3(1.5f, 1.5f, 1.5f).Vector3(0, 0, 0.5f);
    if (version >= 29) out.Int32(f.spriteLayerMovement0).Float(f.spriteLayerSpeed0);
}

void WriteSettings(BinaryWriter& out, int32_t version, const LevelRecordFields& f) {
    out.FixedName(f.name, 64).Byte(f.gravityOn);
    // One byte and three of filler make a full word; the other single bytes below are filled up
    // likewise, and the pair of bytes by two.
    Pad(out, version, 3);
    out.Vector3(0, -9.8f, 0).Byte(f.groundPlane);
    Pad(out, version, 3);
    out.Int32(1).Float(2.5f).Int32(f.musicCue).Int32(0).Int32(-1);
    out.FixedName(u"None", 260);
    if (version >= 42) {
        for (int32_t sprite : f.layerSprites) out.Int32(sprite);
    } else {
        // A single fixed sprite id takes the place of the sixteen, so layerSprites has no effect
        // before version 42.
        out.Int32(3);
    }
    for (float channel : f.backgroundColour) out.Float(channel);
    if (version >= 29) out.FixedName(f.videoName, 260);
    out.Int32(0).Byte(1);
    Pad(out, version, 3);
    for (int i = 0; i < 4; ++i) out.Int32(-1);
    for (int i = 0; i < 16; ++i) out.Float(0.0f);
    WriteLayers(out, version, f);
    Pad(out, version, 64);
    for (int32_t mask : f.completionMasks) out.Int32(mask);
    out.Byte(f.oneContactPerFrame).Byte(0);
    Pad(out, version, 2);
    for (float channel : f.ambientColour) out.Float(channel);
    out.Float(f.ambientIntensity).Byte(0);
    Pad(out, version, 3);
    if (version >= 18) out.Float(f.levelClearedTime);
    if (version >= 19) out.Byte(f.postProcessing[0]).Byte(f.postProcessing[1]).Byte(f.postProcessing[2]);
    // The fourth flag has its own test: files of versions 19 to 37 go from the third flag straight
    // to the four floats.
    if (version >= 38) out.Byte(f.postProcessing[3]);
    if (version >= 19) out.Float(2.0f).Float(300.0f).Float(0.1f).Float(0.2f);
    if (version >= 28) out.Float(f.chainTime);
    if (version >= 40) out.Int32(f.startPage).Int32(f.endPage.value_or(f.startPage + 1));
    if (version >= 41) out.Int32(f.spriteLayerCount);
    if (version >= 42) out.Int32(2);
    if (version >= 45) out.Float(3.5f);
}

void WriteWaves(BinaryWriter& out, int32_t version, const LevelRecordFields& f) {
    if (version < 24) return;
    if (f.waves) {
        // Fills the slots past the end of the list, as 24 waves are written whatever its size: two
        // given waves leave 22 empty ones, and waves beyond the 24th are dropped.
        const WaveRecordFields empty{u"", std::nullopt, {}, std::nullopt, -1, -1, -1};
        for (size_t w = 0; w < 24; ++w) {
            out.Bytes(WaveRecord(version, w < f.waves->size() ? (*f.waves)[w] : empty).Data());
        }
        return;
    }
    for (int w = 0; w < 24; ++w) {
        out.CountedString(w == 0 ? std::u16string_view(f.firstWaveName) : std::u16string_view());
        const int32_t members = w == 0 ? 2 : 0;
        // The override replaces the count alone: with 5 stored, wave 0 still holds just members
        // 200 and 201.
        out.Int32(w == 0 && f.firstWaveMemberCount ? *f.firstWaveMemberCount : members);
        for (int32_t m = 0; m < members; ++m) out.Int32(200 + m);
        // The numbers tell both field and wave: in version 32, wave 3 gets 303, 403 and 503.
        if (version >= 27) out.Int32(300 + w);
        out.Int32(400 + w);
        if (version >= 32) out.Int32(500 + w);
    }
}

void WriteLegacyBlock(BinaryWriter& out, int32_t version) {
    // Versions 23 and 24 alone have these 64 entries between settings and waves; without them the
    // waves would be read from the wrong place.
    if (version < 23 || version > 24) return;
    for (int i = 0; i < 64; ++i) {
        out.CountedString(u"old").Int32(0).Byte(0).Byte(0).Byte(0).Int32(0).Int32(0);
        for (int b = 0; b < 64; ++b) out.Byte(0);
    }
}

void WritePostProcessSteps(BinaryWriter& out, const LevelRecordFields& f) {
    for (size_t s = 0; s < f.postProcessNames.size(); ++s) {
        const std::u16string& name = f.postProcessNames[s];
        out.Int32(s == 0 && f.firstPostProcessLength ? *f.firstPostProcessLength : static_cast<int32_t>(name.size()));
        out.Units(name);
        // Values run on across the steps, so step 2 gets 8, 9, 10 and 11 and no two of the sixteen
        // are alike.
        for (int p = 0; p < 4; ++p) out.Float(static_cast<float>(s * 4 + p));
    }
}

}  // namespace

BinaryWriter NodeRecord(int32_t version, const NodeRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.uid).Byte(f.enabled);
    out.Int32(f.nameLength.value_or(static_cast<int32_t>(f.name.size()))).Units(f.name);
    if (version >= 39) out.Int32(f.cloneSource).Int32(f.templateId);
    out.Int32(f.kind).Int32(f.spriteId).Int32(f.modelInfoId);
    out.Vector3(f.position[0], f.position[1], f.position[2]);
    out.Vector3(f.rotation[0], f.rotation[1], f.rotation[2]);
    out.Vector3(f.scale[0], f.scale[1], f.scale[2]);
    if (version >= 13) out.Vector3(9, 9, 9);
    out.Int32(0).Int32(0).Int32(f.definition).Int32(f.team);
    WriteWeaponSlots(out, version, f);
    // Copied as it stands, between weapon slots and states; for other kinds it is left out even
    // when filled.
    if (f.kind == 5) out.Bytes(f.generatorRecord);
    WriteStates(out, version, f);
    for (int32_t value : f.activeArea) out.Int32(value);
    if (version >= 20) out.Int32(f.parentUID).Int32(1);
    if (version >= 21) out.Int32(3);
    if (version >= 29) out.Int32(f.movementSpline);
    WriteNodeEvents(out, version, f);
    if (version >= 33) out.Byte(f.hidden);
    if (version >= 36) out.Int32(f.inputController);
    if (version >= 47) out.Int32(f.shieldDefinition);
    if (version >= 50) out.Int32(f.shieldTag).Byte(f.shieldEnabled);
    return out;
}

BinaryWriter LevelRecord(int32_t version, const LevelRecordFields& f) {
    BinaryWriter out;
    out.Int32(f.id).Int32(f.nodeCount.value_or(static_cast<int32_t>(f.nodes.size())));
    for (const NodeRecordFields& node : f.nodes) out.Bytes(NodeRecord(version, node).Data());
    if (version >= 40) out.Byte(5);
    WriteSettings(out, version, f);
    WriteLegacyBlock(out, version);
    WriteWaves(out, version, f);
    WritePostProcessSteps(out, f);
    // The matrix is square: 144 bytes before version 49, 729 from then on.
    const int side = version < 49 ? 12 : 27;
    for (int i = 0; i < side * side; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A given matrix that is too short is filled up: 100 bytes in a version 48 file leave 44
        // of teamMatrixFill. Bytes beyond the square are ignored.
        out.Byte(f.teamMatrix && at < f.teamMatrix->size() ? (*f.teamMatrix)[at] : f.teamMatrixFill);
    }
    return out;
}

BinaryWriter LevelMapFile(const LevelMapFields& f) {
    BinaryWriter out;
    out.Header(kLevelMapMagic, f.version);
    out.Int32(static_cast<int32_t>(f.modelInfos.size()));
    for (const ModelInfoRecord& info : f.modelInfos) WriteModelInfo(out, info);
    out.Int32(f.nextModelInfoId);
    out.Int32(static_cast<int32_t>(f.elements.size()));
    for (const ElementRecordFields& e : f.elements) {
        // No length is stored for the element's record, so its bytes must suit the kind and the
        // file's version, or the position after it is misread.
        out.Int32(e.uid).Int32(e.kind).Int32(e.levelId).Bytes(e.record);
        out.Vector3(e.position[0], e.position[1], e.position[2]);
        out.Vector3(e.rotation[0], e.rotation[1], e.rotation[2]);
        out.Vector3(e.scale[0], e.scale[1], e.scale[2]);
    }
    out.Int32(f.levelCount.value_or(static_cast<int32_t>(f.levels.size())));
    for (const LevelRecordFields& level : f.levels) out.Bytes(LevelRecord(f.version, level).Data());
    out.Vector3(f.eye[0], f.eye[1], f.eye[2]).Vector3(f.target[0], f.target[1], f.target[2]);
    out.Int32(0).Byte(0).Int32(f.selectedNode).Int32(f.selectedElement).Int32(0).Int32(f.nextUID);
    // Takes the header's magic and version again; without it the file ends at the next UID.
    if (f.trailer) out.Trailer(kLevelMapMagic, f.version);
    return out;
}

}  // namespace testsupport
