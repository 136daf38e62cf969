// Writes the fuzz targets' starting inputs: for each target a few well-formed files made by
// the test-side writers, as <folder>/<target>/<name>. Usage: make_seeds <folder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/engine/ogg_fixture.h"
#include "tests/support/binary_writer.h"
#include "tests/support/camera_shot_writer.h"
#include "tests/support/dds_writer.h"
#include "tests/support/image_writer.h"
#include "tests/support/input_script_writer.h"
#include "tests/support/model_effect_text.h"
#include "tests/support/shader_cache_writer.h"
#include "tests/support/model_info_writer.h"
#include "tests/support/particle_def_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/sound_bank_writer.h"
#include "tests/support/spline_record_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tests/support/thumb_raw_writer.h"
#include "tests/support/entity_record_writer.h"
#include "tests/support/front_end_file_writer.h"
#include "tests/support/project_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/shield_record_writer.h"
#include "tests/support/system_record_writer.h"
#include "tests/support/npc_formation_record_writer.h"
#include "tests/support/npc_generator_record_writer.h"
#include "tests/support/timer_record_writer.h"
#include "tests/support/wave_record_writer.h"
#include "tests/support/trigger_record_writer.h"
#include "tests/support/behaviour_file_writer.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/hud_file_writer.h"
#include "tests/support/bullet_record_writer.h"
#include "tests/support/weapon_def_writer.h"
#include "tests/support/variable_writer.h"
#include "tests/support/score_file_writer.h"
#include "tests/support/wave_writer.h"
#include "tests/support/x_file_writer.h"

namespace {

using testsupport::BinaryWriter;
using Bytes = std::vector<uint8_t>;
using Seeds = std::vector<std::pair<std::string, Bytes>>;

// Copies the characters and no terminator, so a seed ends with the last character of its text.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Between them the two files hold both comment marks, ';' and '#', both line endings, a quoted
// string, the R and C value forms, and a list with a fraction and a negative number.
Seeds SettingsFiles() {
    return {{"display.ini", Text("; display\n[Display]\nWidth = 640\nWindow = R 0, 0, 640, 480\nTitle = \"Zovk\"\n")},
            {"game.ini", Text("[Game]\r\nColour = C 255, 128, 0\r\nSpeeds = 1.5, -2.25, 3\r\n# flags\r\nWindowed = 1\r\n")}};
}

// A record as the data-file target's reader takes it.
void WriteDataRecord(BinaryWriter& out, int32_t id, bool bounded) {
    out.Int32(id).CountedString(u"Record").FixedName(u"Fixed", 16);
    if (bounded) out.CountedString(u"Bounded");
    // After the weight, the flag and the position come the three packed bytes 7, 8 and 9, then the
    // two zero bytes that the reader skips.
    out.Float(0.5f).Byte(1).Vector3(1, 2, 3).Byte(7).Byte(8).Byte(9).Byte(0).Byte(0);
}

// Builds a file of two records. The magic and version are passed to both the header and the
// trailer, so the two ends of the file agree.
Bytes DataFile(std::string_view magic, int version, bool trailer) {
    BinaryWriter out;
    out.Header(magic, version).Int32(2);
    // The bounded name starts at version 2, the same limit the target's ReadRecord tests, so
    // definitions.zvd at version 1 goes without it while the other three files built here have it.
    for (int32_t id : {1, 2}) WriteDataRecord(out, id, version >= 2);
    // Stands for the single number that ReadBody takes between the last record and the trailer
    // check. The reader ignores its value, but without these four bytes the trailer would be read
    // from the wrong place.
    out.UInt32(0xFEEDu);
    if (trailer) out.Trailer(magic, version);
    return out.Data();
}

// Behaviours and definitions get a trailer, while entities and particles end after the last
// number. The sound bank uses header and trailer calls of its own around a count of 0, so the
// record loop has nothing to read there.
Seeds DataFiles() {
    return {{"behaviours.zvb", DataFile("ZelvoraBH000.001", 3, true)},
            {"definitions.zvd", DataFile("ZelvoraDef000.001", 1, true)},
            {"entities.zve", DataFile("ZelvoraEnt000.001", 4, false)},
            {"particles.zvp", DataFile("ZelvoraPar000.001", 2, false)},
            {"sounds.zvs", BinaryWriter().SoundBankHeader().Int32(0).UInt32(0).SoundBankTrailer().Data()}};
}

// The version is used twice: as the leading int32 that the target reads first, and to choose the
// record's layout. Both must be the same number, or the target would read the record by the rules
// of another version.
Bytes CameraShot(int version) {
    BinaryWriter out;
    out.Int32(version).Bytes(testsupport::CameraShotRecord(version).Data());
    return out.Data();
}

Seeds CameraShots() { return {{"v10", CameraShot(10)}, {"v12", CameraShot(12)}, {"v30", CameraShot(30)}}; }

Seeds SystemRecords() {
    // Differs from the default record in its empty name alone.
    testsupport::SystemRecordFields unnamed;
    unnamed.name.clear();
    return {{"gate", testsupport::SystemRecord().Data()}, {"unnamed", testsupport::SystemRecord(unnamed).Data()}};
}

// A straight path, and a curve of the most points a spline keeps.
Seeds SplineRecords() {
    testsupport::SplineRecordFields curve;
    curve.name.clear();
    // Points and segment lengths are separate lists of 64 entries here, one length of 5 for each
    // point. A change to the number of points has to be made in both lines.
    curve.points = testsupport::ZigzagPoints(64);
    curve.segmentLengths.assign(64, 5.0f);
    curve.mode = 0;
    return {{"straight", testsupport::SplineRecord().Data()}, {"curve", testsupport::SplineRecord(curve).Data()}};
}

// The version byte, then the record in that version's layout; a player's fields after one.
Seeds EntityRecords() {
    Seeds seeds;
    for (int32_t version : {4, 10, 14, 21, 27, 30}) {
        BinaryWriter out;
        // The version goes out as a single byte because the target takes it from data[0], so a
        // version listed here must not exceed 255.
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::EntityRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    // The entity record comes from the shared writer, but what a player adds is spelled out by
    // hand: a counted name, then seven four-byte values. The target's first read takes the same
    // bytes as a plain entity, its second as a player.
    BinaryWriter player;
    player.Byte(30).Bytes(testsupport::EntityRecord(30).Data()).CountedString(u"Ship");
    player.Int32(1).Int32(1).Float(2).Float(0).Int32(3).Int32(0).Int32(3);
    seeds.push_back({"player", player.Data()});
    return seeds;
}

// The version byte, then the NPC record in that version's layout: steps of every type, some
// naming the player (UID 1) or a state.
Seeds FormationRecords() {
    Seeds seeds;
    for (int32_t version : {45, 46, 60}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::FormationRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

Seeds GeneratorRecords() {
    Seeds seeds;
    // A generator record has a version of its own beside the map's. The map byte stays at 50 here
    // while the record version goes through 1, 2 and 3.
    for (int32_t recordVersion : {1, 2, 3}) {
        testsupport::GeneratorRecordFields fields;
        fields.recordVersion = recordVersion;
        BinaryWriter out;
        out.Byte(50).Bytes(testsupport::GeneratorRecord(50, fields).Data());
        seeds.push_back({"record" + std::to_string(recordVersion), out.Data()});
    }
    // The map version is lowered to 40 in both the leading byte and the record writer, with the
    // generator's other fields left at their defaults.
    BinaryWriter old;
    old.Byte(40).Bytes(testsupport::GeneratorRecord(40).Data());
    seeds.push_back({"map40", old.Data()});
    return seeds;
}

Seeds WaveRecords() {
    Seeds seeds;
    for (int32_t version : {24, 27, 32}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version));
        // The version byte is written once, before the loop, so the 24 equal records share it.
        // Writing it inside the loop would shift the second record and those after it by a byte or
        // more.
        for (int32_t i = 0; i < 24; ++i) out.Bytes(testsupport::WaveRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

Seeds NPCRecords() {
    Seeds seeds;
    for (int32_t version : {10, 23, 24, 27}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::NPCRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    // Spreads the step types 0 to 52 over four seeds. A record has 4 states of 4 steps, so it
    // takes 16 types, and first runs through 0, 16, 32 and 48, giving the names types0, types16,
    // types32 and types48.
    for (int32_t first = 0; first < 53; first += 16) {
        testsupport::NPCRecordFields fields;
        for (int32_t s = 0; s < 4; ++s) {
            for (int32_t i = 0; i < 4; ++i) {
                testsupport::MovementStepFields& step = fields.movement.states[s][i];
                // Numbers the steps on from first and wraps at 53. With first = 16, state 2 and
                // step 3 get type 16 + 8 + 3 = 27. With first = 48, state 1 and step 1 reach 53,
                // which wraps to 0, so the last seed repeats the types 0 to 10 after 52.
                step.type = (first + 4 * s + i) % 53;
                // Odd steps name 1 and even steps the index of their own state, so state 2 gets
                // the targets 2, 1, 2, 1. The index stays within 0 to 3, the states this record
                // has.
                step.target = i % 2 ? 1 : s;
                // Keeps the range in order whatever minimum the fields start with, as the maximum
                // is always one above it.
                step.rangeMaximum = step.rangeMinimum + 1;
            }
        }
        BinaryWriter out;
        out.Byte(27).Bytes(testsupport::NPCRecord(27, fields).Data());
        seeds.push_back({"types" + std::to_string(first), out.Data()});
    }
    return seeds;
}

// The version byte, then the shield record in that version's layout.
Seeds ShieldRecords() {
    Seeds seeds;
    for (int32_t version : {19, 20, 21, 26, 28}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::ShieldRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

// One variable of each stored type, in the newest record, and one of the oldest.
Seeds VariableTables() {
    std::vector<testsupport::VariableRecordFields> table;
    for (int32_t type : {1, 2, 3, 4, 5, 27}) {
        // A new object for each type, so the six records are alike apart from their data type.
        testsupport::VariableRecordFields fields;
        fields.dataType = type;
        table.push_back(fields);
    }
    // The oldest layout is asked for through the record's own version field, and it goes into a
    // separate table instead of being mixed with the newest records.
    testsupport::VariableRecordFields oldest;
    oldest.version = 1;
    return {{"types", testsupport::VariableTable(6, table).Data()}, {"oldest", testsupport::VariableTable(1, {oldest}).Data()}};
}

// A full table, and one whose names fill their blocks without a terminator.
Seeds HighScoreFiles() {
    const std::u16string full(32, u'W');
    // Both tables have five rows. The first falls from 900 to 0 and has an empty name in its
    // fourth row; in the second all five scores are 1, so the rows tie.
    return {{"table", testsupport::HighScoreFile({{{900, u"ANN"}, {500, u"BOB"}, {300, u"CY"}, {10, u""}, {0, u"Z"}}})
                          .Data()},
            {"unterminated", testsupport::HighScoreFile({{{1, full}, {1, full}, {1, full}, {1, full}, {1, full}}}).Data()}};
}

// A save with one variable of each stored type, and one with none.
Seeds SavedGameFiles() {
    testsupport::SavedGameFields typed;
    typed.level = 2;
    typed.score = 1500;
    typed.lives = 3;
    typed.health = 80;
    typed.nextVariableId = 6;
    // The same six stored types as in VariableTables, here behind the saved game's integers. A
    // type added to one list is not picked up by the other.
    for (int32_t type : {1, 2, 3, 4, 5, 27}) {
        testsupport::VariableRecordFields fields;
        fields.dataType = type;
        typed.variables.push_back(fields);
    }
    return {{"typed", testsupport::SavedGameFile(typed).Data()},
            {"empty", testsupport::SavedGameFile(testsupport::SavedGameFields{}).Data()}};
}

// The map-version byte, then the record in that version's layout.
Seeds TimerRecords() {
    Seeds seeds;
    for (int32_t version : {13, 29, 44}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::TimerRecord(version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

Seeds TriggerRecords() {
    Seeds seeds;
    for (int32_t version : {14, 31}) {
        // Both kinds of record go into the same target's folder, so the kind is part of the seed's
        // name. With the version alone, the checkpoint would overwrite the trigger.
        BinaryWriter trigger, checkpoint;
        trigger.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::TriggerRecord(version).Data());
        checkpoint.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::CheckpointRecord(version).Data());
        seeds.push_back({"trigger" + std::to_string(version), trigger.Data()});
        seeds.push_back({"checkpoint" + std::to_string(version), checkpoint.Data()});
    }
    return seeds;
}

// A version byte, then a name, a place and what follows them in the three records.
Seeds LevelPointRecords() {
    // The names are written as a length and then bare units, so the number before a name has to
    // follow its text: 5 for "Smoke" and 4 for "Goal". The leading 14 is the map version, which
    // the target hands to the particle's Load; its position and sound reads start at the byte
    // after it.
    BinaryWriter particle;
    particle.Byte(14).Int32(5).Units(u"Smoke").Vector3(1, 2, 3).Int32(2).Byte(1).Byte(1).Vector3(0, 0, 100);
    BinaryWriter position;
    position.Byte(14).Int32(9).Int32(4).Units(u"Goal").Vector3(7, 8, 9);
    return {{"particle", particle.Data()}, {"position", position.Data()}};
}

Seeds UpgradeRecords() {
    BinaryWriter out;
    out.Int32(9).CountedString(u"Boost").Float(4).Byte(1).Byte(0).Byte(0).Int32(3).Int32(2);
    // Four blocks of 16 bytes, three integers and a float, which differ in their second number
    // alone: 0, 1, 2 and 3. No version byte stands at the front of this seed, unlike many of the
    // record seeds here.
    for (int32_t i = 0; i < 4; ++i) out.Int32(5).Int32(i).Int32(0).Float(0.5f);
    return {{"boost", out.Data()}};
}

Seeds BehaviourFiles() {
    testsupport::StoredBehaviourFields behaviour;
    behaviour.instructions.resize(2);
    behaviour.instructions[0].propertyName = u"Health";
    // The output's first number is the id that the second instruction is given two lines below.
    // The two have to change together, or the output would name an instruction the file does not
    // hold.
    behaviour.instructions[0].outputs = {{2, 0, 0}};
    behaviour.instructions[1].id = 2;
    behaviour.instructions[1].inputs = {{0, 0, 0}};
    Seeds seeds;
    for (int32_t version : {1, 3, 4}) {
        // The same behaviour and a single default variable are written at each version, so the
        // seeds differ by file layout and not by content.
        seeds.push_back({"version" + std::to_string(version),
                         testsupport::BehaviourFile(version, {behaviour}, {testsupport::VariableRecordFields{}}).Data()});
    }
    return seeds;
}

// Elements of the kinds whose objects the game's own system kinds make, and two levels with a
// mirrored node, a clone and a player.
Seeds LevelMaps() {
    Seeds seeds;
    for (int32_t version : {15, 24, 33, 41, 48, 50}) {
        testsupport::LevelMapFields map;
        map.version = version;
        testsupport::TriggerRecordFields trigger;
        trigger.disableTargets = {6};
        // Pairs an element kind with the bytes of its record. Records that depend on the map
        // version get the version of this turn, and kind 6 is stored with an empty record. Kinds 3
        // and 5 have no row.
        const std::pair<int32_t, std::vector<uint8_t>> records[] = {
            {1, testsupport::LightRecord(version).Data()},
            {2, testsupport::CameraShotRecord(version).Data()},
            {4, testsupport::SplineRecord().Data()},
            {6, {}},
            {7, testsupport::TriggerRecord(version, trigger).Data()},
            {8, testsupport::PositionRecord(81, u"Spawn", {1, 2, 3}).Data()},
            {9, testsupport::SoundRecord(u"Hum", {4, 5, 6}, 3).Data()},
            {10, testsupport::ParticleSystemRecord(version, u"Smoke", 2).Data()},
        };
        for (const auto& [kind, record] : records) {
            testsupport::ElementRecordFields element;
            // Derives the UID from the kind, which gives 101 to 110. The elements therefore differ
            // from one another and stay clear of 11 and 12, the UIDs set on nodes below.
            element.uid = 100 + kind;
            element.kind = kind;
            element.record = record;
            // Maps from version 31 on hold 12 more bytes after a camera shot, written here as
            // zeros. Of the versions listed, 33, 41, 48 and 50 get them and 15 and 24 do not.
            // Without them the elements that follow would be read 12 bytes off.
            if (kind == 2 && version >= 31) element.record.resize(element.record.size() + 12, 0);
            map.elements.push_back(element);
        }
        testsupport::NodeRecordFields mirrored, clone, player;
        // The negative x scale is what mirrors the node; y and z keep their sign.
        mirrored.scale = {-2, 3, 4};
        clone.uid = 11;
        clone.cloneSource = 10;
        player.uid = 12;
        player.kind = 2;
        map.levels[0].nodes = {mirrored, clone, player};
        // The second level is a copy of the first, nodes included, so the same node UIDs occur in
        // both levels and just the level's id is changed. Indexing [0] and [1] relies on a new
        // LevelMapFields starting out with one level.
        map.levels.push_back(map.levels[0]);
        map.levels[1].id = 2;
        seeds.push_back({"version" + std::to_string(version), testsupport::LevelMapFile(map).Data()});
    }
    return seeds;
}

Seeds ProjectFiles() {
    Seeds seeds;
    for (int32_t version : {2, 7, 11}) {
        // Just the version is set, so these files hold the writer's default project in three
        // layouts.
        testsupport::ProjectFileFields fields;
        fields.version = version;
        seeds.push_back({"version" + std::to_string(version), testsupport::ProjectFile(fields).Data()});
    }
    return seeds;
}

Seeds FrontEndFiles() {
    Seeds seeds;
    testsupport::FrontEndElementRecord element;
    element.spriteId = 3;
    element.text = u"Play";
    element.video = u"intro.ogv";
    element.action = 12;
    element.targetValue = {1, 0, 0, 0};
    for (int32_t version : {1, 5, 8, 9, 12, 14}) {
        testsupport::FrontEndFile file;
        file.version = version;
        file.pages.resize(2);
        // The first page holds the same element twice, with a sprite, text, a video and an action
        // together. The second page gets a name and no elements here.
        file.pages[0].elements = {element, element};
        file.pages[1].name = u"Border";
        seeds.push_back({"version" + std::to_string(version), file.Bytes().Data()});
    }
    return seeds;
}

// Writes the light by hand, with two parts that depend on the version. v16 has neither, v17 has
// the closing byte, and v35 has that byte and also the extra vector after the two that are always
// written.
Bytes Light(int version) {
    BinaryWriter out;
    out.Int32(version).CountedString(u"Lamp").Int32(2).Int32(3);
    out.Float(0.1f).Float(0.2f).Float(0.3f).Float(0.4f).Vector3(1, 2, 3).Vector3(0, 0, -1);
    if (version >= 35) out.Vector3(0.5f, 0, 0);
    out.Byte(9).Byte(0).Float(40).Float(1).Float(0.45f).Float(0.5f);
    out.Byte(1).Byte(0).Byte(1).Byte(7).Byte(1);
    if (version >= 17) out.Byte(1);
    return out.Data();
}

Seeds Lights() { return {{"v16", Light(16)}, {"v17", Light(17)}, {"v35", Light(35)}}; }

Bytes LightAttachment(int32_t version) {
    BinaryWriter out;
    out.Int32(version).Int32(12).Int32(3);
    // The third number exists from version 21 on, so v20 is 12 bytes long and v21 is 16, counting
    // the version in front.
    if (version >= 21) out.Int32(1);
    return out.Data();
}

Seeds LightAttachments() { return {{"v20", LightAttachment(20)}, {"v21", LightAttachment(21)}}; }

// Puts the file version and the kind ahead of the record as two int32 values. The seeds below use
// kind 0 for the level models and 1 for the entity model.
Bytes ModelInfo(int32_t fileVersion, int32_t kind, const testsupport::ModelInfoRecord& record) {
    BinaryWriter out;
    out.Int32(fileVersion).Int32(kind);
    testsupport::WriteModelInfo(out, record);
    return out.Data();
}

Seeds ModelInfos() {
    testsupport::ModelInfoRecord plain;
    testsupport::ModelInfoRecord effect;
    effect.effectName = u"model.fx";
    testsupport::ShaderParamRecord shine;
    shine.name = "fShine";
    shine.values = testsupport::FloatValues({0.9f});
    testsupport::ShaderParamRecord mode;
    // This parameter carries its value as text, unlike the float list in shine, so the effect seed
    // has both forms of value.
    mode.name = "sMode";
    mode.kind = 7;
    mode.text = "add";
    effect.mainParameters = {shine, mode};
    // The block repeats the effect and the shine parameter for one material, next to the same
    // settings for the whole model in mainParameters.
    effect.materialBlocks = {{.level = 0, .material = 1, .effectName = u"model.fx", .parameters = {shine}}};
    effect.tagPoints = {testsupport::TagPointRecord{}};
    effect.eventEffects = testsupport::NumberedEventEffects(2);
    testsupport::ModelInfoRecord old;
    // Leaves the record with no version of its own, so the file version 15 passed below is the one
    // version this seed states. The entity seed does the reverse and sets the record's version to
    // 4.
    old.recordVersion.reset();
    old.eventEffects = testsupport::NumberedEventEffects(24);
    testsupport::ModelInfoRecord entity;
    entity.recordVersion = 4;
    entity.eventEffects = testsupport::NumberedEventEffects(28);
    return {{"level", ModelInfo(20, 0, plain)},
            {"effect", ModelInfo(20, 0, effect)},
            {"old-level", ModelInfo(15, 0, old)},
            {"entity", ModelInfo(4, 1, entity)}};
}

Seeds SpriteSheets() {
    testsupport::SpriteSheet sheet;
    sheet.textures = {{u"a.png"}, {u"missing.png"}};
    sheet.masks = {{u"a.png"}};
    // Sprite 1 has two frames, the second one pixel wide and starting at x = 1. Sprite 2 takes
    // texture index 1, which is missing.png, together with mask index 0, which is a.png. An index
    // counts from 0 in the lists above, so reordering those changes what the records refer to.
    sheet.records = {{.spriteId = 1, .frameNumber = 1, .width = 2, .height = 2},
                     {.recordNumber = 1, .spriteId = 1, .frameNumber = 2, .x = 1, .width = 1, .height = 2},
                     {.recordNumber = 2, .spriteId = 2, .textureIndex = 1, .maskIndex = 0, .frameNumber = 1,
                      .width = 2, .height = 1, .maskWidth = 2, .maskHeight = 1, .flags = 3}};
    testsupport::SpriteSheet bare;
    // The index of -1 names no texture, and none is listed for this sheet.
    bare.records = {{.spriteId = 5, .textureIndex = -1}};
    return {{"game.pas", sheet.Bytes()}, {"bare.pas", bare.Bytes()}};
}

// Records the folder's files keep, one whose file is gone, and a partial record at the end.
Seeds ThumbCaches() {
    using testsupport::ThumbRecord;
    Bytes cut = testsupport::ThumbRawBytes({{u"a.png", 1, 0xFF00FF00}});
    // Half of a single record is left, so the file ends inside the first record with no complete
    // one before it.
    cut.resize(cut.size() / 2);
    return {{"two.raw", testsupport::ThumbRawBytes({{u"a.png", 1, 0xFF00FF00}, {u"gone.png", 2, 0x80FF0000}})},
            {"cut.raw", cut},
            {"empty.raw", {}}};
}

Seeds SoundBanks() {
    // Both entries name sounds that are put into the bank below, 1 and 2; the second sets its
    // weight to 0.25 and the first keeps the default. The bank's ids and the cue's have to change
    // together.
    testsupport::CueRecord cue{.id = 7, .name = u"Shots", .entries = {{.soundId = 1}, {.soundId = 2, .weight = 0.25f}}};
    const BinaryWriter bank = testsupport::SoundBankFile(
        {testsupport::SoundOf(1, u"Shot", u"shot.wav"), testsupport::SoundOf(2, u"Music", u"music.ogg")}, {cue});
    return {{"project.zvs", bank.Data()}, {"empty.zvs", testsupport::SoundBankFile({}, {}).Data()}};
}

Seeds ParticleDefs() {
    testsupport::ParticleLayerRecord trail;
    trail.emitterShape = 3;
    // The second keyframe starts at 1, exactly where the first ends, so the two cover 0 to 2
    // without a gap.
    trail.keyframes = {{.start = 0, .end = 1}, {.colour = {1.0f, 0.0f, 0.0f, 1.0f}, .start = 1, .end = 2}};
    testsupport::ParticleLayerRecord model;
    model.modelFlag = 1;
    model.modelFileName = u"spark.x";
    // The current file has the ids 0 and 3, so an id is not the same as a position in the file:
    // the second definition has id 3. The first has two layers, one of them drawing a model, and
    // the second sets none.
    const BinaryWriter current = testsupport::ParticleDefFile(6, {{.id = 0, .layers = {trail, model}}, {.id = 3}});
    const BinaryWriter old = testsupport::ParticleDefFile(1, {{.id = 2, .name = u"Old"}});
    return {{"project.zvt", current.Data()}, {"old.zvt", old.Data()}};
}

Seeds DefinitionFiles() {
    // Holds one record of each of five sorts. The writers that take a version are given the file's
    // own, because the header's version decides how the records are read.
    testsupport::DefinitionsFileFields current;
    current.players.push_back(testsupport::PlayerRecord(current.version));
    current.weapons.push_back(testsupport::WeaponDefRecord({}, current.version));
    current.bullets.push_back(testsupport::BulletRecord(current.version, {}));
    current.upgrades.push_back(testsupport::UpgradeRecord());
    current.shields.push_back(testsupport::ShieldRecord(current.version));
    testsupport::DefinitionsFileFields old;
    // Has to come before the player's record is made, since PlayerRecord lays out its bytes for
    // the version it is given at that moment. Set afterwards, the header and the record would
    // disagree.
    old.version = 11;
    old.players.push_back(testsupport::PlayerRecord(old.version));
    return {{"game.zvd", testsupport::DefinitionsFile(current).Data()}, {"old.zvd", testsupport::DefinitionsFile(old).Data()}};
}

Seeds EntityFiles() {
    testsupport::EntityFileFields current;
    // The two templates cover different parts of the format: the first has an embedded thumbnail,
    // the second a changed id and a sprite reference.
    current.templates.resize(2);
    current.templates[0].embeddedThumbnail = 1;
    current.templates[1].id = 3;
    current.templates[1].spriteReferences = {{1, 2}};
    testsupport::EntityFileFields old;
    old.version = 4;
    old.templates.resize(1);
    return {{"game.zve", testsupport::EntityFile(current).Data()}, {"old.zve", testsupport::EntityFile(old).Data()}};
}

Seeds ObjMeshes() {
    // quad.obj is two triangles that share an edge and use different materials. The face in
    // plain.obj names corner 1 three times, so it has no area. exported.obj has number spellings
    // such as 2.e+1, 3.1+e2 and 1abc, a vertex of four numbers, usemtl lines without a name, and a
    // face of four corners.
    return {{"quad.obj", Text("mtllib looks.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvn 0 0 -1\n"
                              "usemtl red\nf 1/1/1 2/2/1 3/1/1\nusemtl blue\nf 2/2/1 4/1/1 3/2/1\n")},
            {"plain.obj", Text("# corners\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1 1 1\n")},
            {"exported.obj", Text("v 1e+2 2.e+1 3.1+e2\nv -.5 1abc 0\nv 0 1 0 1\nusemtl \nf 1 2 3\nusemtl\nf 3 2 1 2\n")}};
}

Seeds Waves() {
    const std::vector<int16_t> mono = testsupport::SineTone(441.0, 22050, 2205, 1, 0.5);
    const std::vector<int16_t> stereo = testsupport::CountingStereo(1024);
    // In unsigned 8-bit sound 0x80 is the middle level, so this is silence: 800 samples at 8000 a
    // second, a tenth of a second. Its file also has a LIST chunk between the format and the data,
    // which a reader must step over to find the samples.
    const Bytes eightBit(800, 0x80);
    return {{"mono.wav", testsupport::Pcm16Wave(1, 22050, mono)},
            {"stereo.wav", testsupport::Pcm16Wave(2, 44100, stereo)},
            {"eight-bit.wav", testsupport::WaveWriter().Format(1, 1, 8000, 8).Chunk("LIST", Text("info")).Data(eightBit).Bytes()}};
}

Seeds OggFiles() {
    // 4410 samples at 22050 a second last 0.2 seconds. The sample list does not carry its rate or
    // channel count, so the same numbers are given again to the encoder below.
    const std::vector<int16_t> mono = testsupport::SineTone(441.0, 22050, 4410, 1, 0.5);
    const std::vector<int16_t> stereo = testsupport::SineTone(220.0, 44100, 4410, 2, 0.25);
    return {{"mono.ogg", zovk::test::EncodeOggVorbis(mono, 1, 22050)},
            {"stereo.ogg", zovk::test::EncodeOggVorbis(stereo, 2, 44100)}};
}

// The largest Radiance picture, which decodes to four times the bytes of the largest texture, as
// far as the image targets' longest input.
Bytes LargestHdrStart() {
    constexpr size_t kLongestInput = 16384;
    Bytes file = testsupport::EncodeSolidHdr(8192, 8192, {128, 64, 32, 129});
    // Drops the tail and leaves the header as it was, so the file still claims 8192 x 8192 =
    // 67,108,864 pixels while its data stops early.
    file.resize(kLongestInput);
    return file;
}

Seeds Images() {
    using testsupport::ImageKind;
    // The four-channel pixels go to the PNG and TGA writers, the three-channel ones to BMP, JPEG
    // and PPM. The channel count passed with a buffer has to match it, as the bytes alone do not
    // tell.
    const Bytes pixels = testsupport::SolidPixels(4, 4, {200, 100, 50, 128});
    const Bytes rgb = testsupport::SolidPixels(4, 4, {10, 20, 30});
    // The DDS sizes follow from their formats. Three levels at 4 bytes a pixel take 64 + 16 + 4 =
    // 84 bytes, a 4 x 4 DXT1 picture is one block of 8, and a DXT5 cube needs six faces of 16, or
    // 96. The PNG with the changed chunk length claims about 1.3 billion bytes of data for 16
    // pixels.
    return {{"image.png", testsupport::EncodeImage(ImageKind::Png, 4, 4, 4, pixels)},
            {"image.tga", testsupport::EncodeImage(ImageKind::Tga, 4, 4, 4, pixels)},
            {"image.bmp", testsupport::EncodeImage(ImageKind::Bmp, 4, 4, 3, rgb)},
            {"image.jpg", testsupport::EncodeImage(ImageKind::Jpeg, 4, 4, 3, rgb)},
            {"argb.dds", testsupport::DdsWriter(4, 4).Masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000).Levels(3)
                             .Surface(Bytes(4 * 4 * 4 + 2 * 2 * 4 + 4, 0x7F)).Bytes()},
            {"dxt1.dds", testsupport::DdsWriter(4, 4).FourCC("DXT1").Surface(Bytes(8, 0x55)).Bytes()},
            {"cube.dds", testsupport::DdsWriter(4, 4).FourCC("DXT5").Cube().Surface(Bytes(6 * 16, 0x33)).Bytes()},
            {"image.ppm", testsupport::EncodePnm(4, 4, 3, rgb)},
            {"image.hdr", testsupport::EncodeHdr(8, 2, std::vector<float>(8 * 2 * 3, 1.5f))},
            {"image.pfm", testsupport::EncodePfm(2, 2, 3, std::vector<float>(2 * 2 * 3, 0.25f), true)},
            {"chunk-claims-gigabytes.png",
             testsupport::WithPngChunkLength(testsupport::EncodeImage(ImageKind::Png, 4, 4, 4, pixels), "IDAT", 1308622869)},
            {"largest.hdr", LargestHdrStart()}};
}

Seeds PfmFiles() {
    // The number of values is width x height x channels: 3 x 2 x 3 = 18 for the colour picture and
    // 2 x 2 x 1 = 4 for the grey one, which also has a negative value and one above 1.
    return {{"colour.pfm", testsupport::EncodePfm(3, 2, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, true)},
            {"grey.pfm", testsupport::EncodePfm(2, 2, 1, {0.5f, 1.5f, -1.0f, 0.0f}, false)}};
}

// Each seed without the signature the target puts before it; the first byte picks the kind.
Seeds StbImageKinds() {
    // Puts the kind byte first and copies the file from behind its signature. The number of bytes
    // to leave out is given by the caller, and the file must be at least that long.
    const auto behind = [](uint8_t kind, const Bytes& file, size_t signature) {
        Bytes seed{kind};
        seed.insert(seed.end(), file.begin() + static_cast<std::ptrdiff_t>(signature), file.end());
        return seed;
    };
    // A PGM or PPM file starts with "P5" or "P6" and a line end, 3 bytes; a Radiance file with
    // "#?RADIANCE" and a line end, 11 bytes. Scanlines less than 8 pixels wide cannot use the
    // format's run-length form, so flat.hdr at width 4 and runs.hdr at width 16 take different
    // paths through a decoder.
    return {{"grey.pgm", behind(0, testsupport::EncodePnm(4, 2, 1, Bytes(8, 0x80)), 3)},
            {"colour.ppm", behind(1, testsupport::EncodePnm(2, 2, 3, Bytes(12, 0x40)), 3)},
            {"flat.hdr", behind(2, testsupport::EncodeHdr(4, 2, std::vector<float>(4 * 2 * 3, 0.5f)), 11)},
            {"runs.hdr", behind(2, testsupport::EncodeHdr(16, 2, std::vector<float>(16 * 2 * 3, 3.0f)), 11)}};
}

Seeds Effects() {
    return {{"model.fx", Text(testsupport::kModelEffectText)},
            {"post.fx", Text("texture frame : RENDERCOLORTARGET;\nfloat fAmount = 0.5;\n"
                             "technique Blur { pass One { ZEnable = false; } pass Two { } }\n")}};
}

// The program's own effects, whose passes the OpenGL device translates, and a model's effect.
Seeds TranslatedEffects() {
    Seeds seeds{{"model.fx", Text(testsupport::kModelEffectText)}};
    // Walks the effect folder and its subfolders but keeps just the file name, so names have to be
    // unique across subfolders and differ from model.fx; seeds of the same name overwrite each
    // other.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZOVK_SOURCE_FX)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps the line endings as they are stored, so the seed equals the file byte
        // for byte.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        seeds.emplace_back(entry.path().filename().string(), Text(text));
    }
    return seeds;
}

// A skinned, animated model with an effect instance, and the parts the writer has no
// description for (vertex colours, extra vertex data, references, definitions) by hand.
testsupport::XScene XModel() {
    using testsupport::XKeyType;
    testsupport::XMaterial material;
    material.texture = "skin.dds";
    // The three parameters cover a string, a whole number and a list of floats. Each sets the slot
    // that fits its type and leaves the others empty or 0.
    material.effect = {"Skin.fx",
                       {{"sMap", testsupport::XParamKind::String, "map.dds", 0, {}},
                        {"iMode", testsupport::XParamKind::Dword, "", 2, {}},
                        {"vTint", testsupport::XParamKind::Floats, "", 0, {1.0f, 0.5f, 0.25f, 1.0f}}}};
    testsupport::XMesh body = testsupport::XSquare("Body");
    body.materials = {material, testsupport::XMaterial{}};
    // The square's first face uses material 0, the textured one with the effect, and the second
    // face the default material 1. These are indices into the list set one line above.
    body.faceMaterials = {0, 1};
    // Binds vertices 0, 1 and 2 to the bone with the weights 1, 0.5 and 0.25. The bone is found by
    // name, so this must match the frame made on the next line.
    body.skin = {{"Bone", {0, 1, 2}, {1.0f, 0.5f, 0.25f}, testsupport::kXIdentity}};
    const testsupport::XFrame bone{"Bone", testsupport::kXIdentity, {testsupport::XSquare("Tip")}, {}};
    testsupport::XScene scene{{testsupport::XFrame{"Root", testsupport::kXIdentity, {body}, {bone}}}, {}, 30};
    // The animation has three sorts of key. The rotation, with w first, goes from none to a
    // quarter turn about y, since 0.7071 is the cosine and sine of 45 degrees, half the angle. The
    // matrix key holds 16 numbers with the shift 1, 2, 3 in its last row. The frame names have to
    // be those used above.
    scene.sets = {{"Swing",
                   {{"Bone", XKeyType::Rotation, {{0, {1, 0, 0, 0}}, {30, {0.7071f, 0, 0.7071f, 0}}}},
                    {"Bone", XKeyType::Scale, {{0, {1, 1, 1}}, {15, {2, 2, 2}}}},
                    {"Root", XKeyType::Matrix, {{0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}}}}}}};
    return scene;
}

// One triangle with the parts written out. Its three corners share two normals through the indices
// 0, 1, 0, and colours are given for corners 0 and 2 but not for 1. The material is a reference to
// Shared, which therefore stands before the frame. The counts in the text are typed by hand and
// must follow any change to the lists they introduce.
constexpr std::string_view kHandWrittenX =
    "xof 0303txt 0032\n// parts by hand\ntemplate Extra {\n <01234567-89AB-CDEF-0123-456789ABCDEF>\n [...]\n}\n"
    "Material Shared { 1;1;1;1;; 4; 0;0;0;; 0;0;0;; }\n"
    "Frame Top {\n FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }\n"
    " Mesh Tri {\n  3; 0;0;0;, 1;0;0;, 0;1;0;;\n  1; 3;0,1,2;;\n"
    "  MeshNormals { 2; 0;0;-1;, 0;0;1;; 1; 3;0,1,0;; }\n"
    "  MeshVertexColors { 2; 0; 1;0;0;1;;, 2; 0;1;0;1;; }\n"
    "  MeshMaterialList { 1; 1; 0;; { Shared } }\n"
    "  DeclData { 1; 1;0;5;1;; 6; 0,0,0,0,0,0;; }\n"
    "  Extra { 1; }\n }\n}\n";

Seeds XFiles() {
    // A single scene feeds the first five files: text, binary, binary with 64-bit floats,
    // compressed text and compressed binary. They should therefore describe the same model, and a
    // change to XModel reaches all five.
    const testsupport::XScene scene = XModel();
    const std::string text = testsupport::XText(scene);
    const Bytes binary = testsupport::XBinary(scene);
    return {{"model.x", Text(text)},
            {"model-binary.x", binary},
            {"model-doubles.x", testsupport::XBinary(scene, testsupport::XFloatSize::Bits64)},
            {"model-tzip.x", testsupport::XCompressed(text, 512)},
            {"model-bzip.x", testsupport::XCompressed(binary, 512)},
            {"parts.x", Text(kHandWrittenX)}};
}

Seeds ShaderCaches() {
    const std::string glsl = "#version 330\nin vec2 zovk_vTEXCOORD0;\nvoid main() {}\n";
    return {{"one_pass.fxgl", Text(testsupport::OnePassShaderCache("post.fx", 0x1234, glsl))}};
}

// The version byte, then a definition in that version's layout.
Seeds WeaponDefRecords() {
    Seeds seeds;
    // One set of default values serves the five versions, so the seeds differ in the version byte
    // and the layout that goes with it.
    const testsupport::WeaponDefFields fields;
    for (int32_t version : {3, 5, 8, 22, 23}) {
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::WeaponDefRecord(fields, version).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

// The version byte, then a bullet definition in that version's layout.
Seeds BulletRecords() {
    Seeds seeds;
    const testsupport::BulletRecordFields fields;
    for (int32_t version : {2, 7, 9, 13, 30}) {
        // The byte and the record writer get the same version; if they differed, the target would
        // read the fields at the wrong offsets.
        BinaryWriter out;
        out.Byte(static_cast<uint8_t>(version)).Bytes(testsupport::BulletRecord(version, fields).Data());
        seeds.push_back({"version" + std::to_string(version), out.Data()});
    }
    return seeds;
}

Seeds HudFiles() {
    Seeds seeds;
    for (int32_t version : {1, 4, 6, 9, 10}) {
        testsupport::HudFile file;
        file.version = version;
        file.sprites.resize(2);
        // The second sprite shows a value and names a property, while the first keeps its
        // defaults, so both cases are in one file.
        file.sprites[1].value = {4, -1, -1, -1, -1, 1};
        file.sprites[1].propertyName = {u"Level"};
        file.texts.resize(1);
        file.videos.resize(1);
        testsupport::HudTouchRecord touch;
        touch.base.spriteId = 1;
        touch.knob.spriteId = 2;
        touch.control = 3;
        touch.centred = 1;
        // The touch control uses two different sprites, 1 for its base and 2 for its knob. It is
        // set whatever the version, and the writer learns the version from the file object.
        file.touchControls = {touch};
        file.popUps.resize(2);
        seeds.push_back({"version" + std::to_string(version), file.Bytes()});
    }
    return seeds;
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every kind of event, a script out of frame order, and the faults the reader names.
Seeds InputScripts() {
    using testsupport::InputScriptWriter;
    // Has one line of each sort in rising frame order. The mouse positions include the extremes 0
    // and 32767, and the screenshot is a bare file name, the form the target demands of a script
    // the reader accepts.
    const InputScriptWriter everything = InputScriptWriter()
                                             .Comment("menu")
                                             .Press(10, "Return")
                                             .KeyDown(20, "Left Shift")
                                             .MouseMove(30, 400, 300)
                                             .MouseDown(31, "left", 400, 300)
                                             .MouseUp(32, "x2", 0, 32767)
                                             .Screenshot(40, "level.bmp")
                                             .Quit(600);
    // In unordered, the quit at frame 50 stands before a key that goes down and up within frame 5.
    // In bad_line, the first faulty line lacks a y position and the second has a letter where the
    // frame number belongs. In bad_screenshot, the name leads out of the folder.
    return {
        {"everything", TextBytes(everything.Text())},
        {"unordered", TextBytes(InputScriptWriter().Quit(50).KeyDown(5, "Space").KeyUp(5, "Space").Text())},
        {"bad_key", TextBytes(InputScriptWriter().KeyDown(1, "NoSuchKey").Text())},
        {"bad_line", TextBytes(InputScriptWriter().Quit(1).Line("2 mousemove 1").Line("x quit").Text())},
        {"bad_screenshot", TextBytes(InputScriptWriter().Screenshot(1, "../up.bmp").Text())},
    };
}

// Makes the target's folder with its parents if needed, then writes one file per seed. A file of
// the same name is replaced, but files from an earlier run whose seeds no longer exist stay in the
// folder.
void WriteSeeds(const std::filesystem::path& folder, const Seeds& seeds) {
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        // The stream is a temporary, so the file is closed at the end of the statement. A seed
        // without bytes, such as empty.raw, still leaves a file of length 0.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted. Otherwise nothing is written and the exit code is 2, so a
    // calling script can tell this from a finished run.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // Ties a folder name to the function that makes its seeds. The name is that of the fuzz target
    // without its "_fuzzer" ending, as data_file for data_file_fuzzer. A seed function without a
    // row here is not called and writes nothing.
    const std::pair<const char*, std::function<Seeds()>> targets[] = {
        {"settings_file", SettingsFiles},       {"data_file", DataFiles},
        {"camera_shot_record", CameraShots},    {"light_record", Lights},
        {"light_attachment_record", LightAttachments},
        {"model_info_record", ModelInfos},      {"sprite_sheet_file", SpriteSheets},
        {"thumb_raw_file", ThumbCaches},
        {"sound_bank_file", SoundBanks},        {"obj_mesh_file", ObjMeshes},
        {"riff_file", Waves},                   {"ogg_stream", OggFiles},
        {"texture_from_file", Images},          {"effect_file", Effects},
        {"pfm_file", PfmFiles},                 {"stb_image_kind", StbImageKinds},
        {"system_record", SystemRecords},
        {"x_file", XFiles},
        {"entity_record", EntityRecords},
        {"variable_table", VariableTables},
        {"project_file", ProjectFiles},
        {"timer_record", TimerRecords},
        {"trigger_record", TriggerRecords},
        {"level_point_record", LevelPointRecords},
        {"upgrade_record", UpgradeRecords},
        {"behaviour_file", BehaviourFiles},
        {"gl_shader_cache_file", ShaderCaches},
        {"gl_shader_translation", TranslatedEffects},
        {"particle_def_file", ParticleDefs},
        {"spline_record", SplineRecords},
        {"shield_record", ShieldRecords},
        {"weapon_def_record", WeaponDefRecords},
        {"bullet_record", BulletRecords},
        {"npc_record", NPCRecords},
        {"front_end_file", FrontEndFiles},
        {"level_map_file", LevelMaps},
        {"high_score_file", HighScoreFiles},
        {"saved_game_file", SavedGameFiles},
        {"hud_file", HudFiles},
        {"game_definitions_file", DefinitionFiles},
        {"entity_library_file", EntityFiles},
        {"input_script", InputScripts},
        {"npc_formation_record", FormationRecords},
        {"npc_generator_record", GeneratorRecords},
        {"wave_record", WaveRecords},
    };
    // The functions run here one after another, not while the table is built, so the seeds of one
    // target are freed before those of the next are made.
    for (const auto& [target, seeds] : targets) WriteSeeds(root / target, seeds());
    return 0;
}
