/*
 * Builds five project tables of a requested size in memory and writes them to disk as input for
 * the load benchmark. Each builder fills the field structs of a test-side writer and returns the
 * serialised bytes. The constructor passes those bytes to Write, which names the file by extension
 * and remembers its path. The content depends only on the record count, so equal counts give equal
 * tables.
 */
#include "bench/generated_project.h"

#include <string>

#include "tests/support/bullet_record_writer.h"
#include "tests/support/definitions_file_writer.h"
#include "tests/support/entity_file_writer.h"
#include "tests/support/level_map_writer.h"
#include "tests/support/npc_record_writer.h"
#include "tests/support/particle_def_writer.h"
#include "tests/support/sound_bank_writer.h"
#include "tests/support/weapon_def_writer.h"

namespace bench {

namespace {

constexpr int32_t kDefinitionsVersion = 28;
constexpr int32_t kParticleVersion = 6;
constexpr int32_t kNodesPerLevel = 50;

// Appends the decimal digits of i to the stem, so "Bullet " and 12 give "Bullet 12". The digits
// are ASCII, which makes the widening cast exact.
std::u16string Numbered(const char16_t* stem, int64_t i) {
    std::u16string name = stem;
    for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
    return name;
}

std::vector<uint8_t> Definitions(int64_t records) {
    testsupport::DefinitionsFileFields file;
    for (int64_t i = 0; i < records; ++i) {
        testsupport::NPCRecordFields npc;
        file.npcs.push_back(testsupport::NPCRecord(kDefinitionsVersion, npc));
        testsupport::WeaponDefFields weapon;
        // Weapon uids start at 1, while the templates, particles, sounds and cues below count from
        // 0.
        weapon.base.uid = static_cast<int32_t>(i + 1);
        file.weapons.push_back(testsupport::WeaponDefRecord(weapon, kDefinitionsVersion));
        testsupport::BulletRecordFields bullet;
        bullet.name = Numbered(u"Bullet ", i);
        file.bullets.push_back(testsupport::BulletRecord(kDefinitionsVersion, bullet));
    }
    return testsupport::DefinitionsFile(file).Data();
}

std::vector<uint8_t> EntityLibrary(int64_t records) {
    testsupport::EntityFileFields file;
    for (int64_t i = 0; i < records; ++i) {
        testsupport::EntityTemplateFields entry;
        entry.id = static_cast<int32_t>(i);
        entry.name = Numbered(u"Template ", i);
        // Odd records carry a thumbnail and even ones do not, so ten records give five thumbnails
        // and both forms are read.
        entry.embeddedThumbnail = i % 2;
        file.templates.push_back(entry);
    }
    return testsupport::EntityFile(file).Data();
}

std::vector<uint8_t> Particles(int64_t records) {
    std::vector<testsupport::ParticleDefRecord> definitions;
    for (int64_t i = 0; i < records; ++i) {
        definitions.push_back(
            testsupport::ParticleDefOf(static_cast<int32_t>(i), Numbered(u"Spark ", i),
                                       {testsupport::ParticleLayerRecord{}, testsupport::ParticleLayerRecord{}}));
    }
    return testsupport::ParticleDefFile(kParticleVersion, definitions).Data();
}

std::vector<uint8_t> SoundBank(int64_t records) {
    std::vector<testsupport::SoundRecord> sounds;
    std::vector<testsupport::CueRecord> cues;
    for (int64_t i = 0; i < records; ++i) {
        const auto id = static_cast<int32_t>(i);
        sounds.push_back(testsupport::SoundOf(id, Numbered(u"Sound ", i), Numbered(u"sound", i) + u".wav"));
        // Cue i refers to the sound made in the same pass, so no cue points at a missing sound.
        cues.push_back(testsupport::CueRecord{id, Numbered(u"Cue ", i), {{id, 1.0f, 0.0f}}, 0, 1.0f});
    }
    return testsupport::SoundBankFile(sounds, cues).Data();
}

std::vector<uint8_t> LevelMap(int64_t records) {
    testsupport::LevelMapFields map;
    // Drops any levels the fields start with, so that ids and counts follow from the records
    // alone.
    map.levels.clear();
    // Splits the nodes into levels of at most 50: 120 records give levels 1, 2 and 3 with 50, 50
    // and 20 nodes. The test for an empty list makes zero records still produce one level without
    // nodes.
    for (int64_t start = 0; start < records || map.levels.empty(); start += kNodesPerLevel) {
        testsupport::LevelRecordFields level;
        level.id = static_cast<int32_t>(map.levels.size()) + 1;
        for (int64_t i = start; i < std::min(records, start + kNodesPerLevel); ++i) {
            testsupport::NodeRecordFields node;
            // Node uids run on across levels, so the second level begins at 51.
            node.uid = static_cast<int32_t>(i + 1);
            level.nodes.push_back(node);
        }
        map.levels.push_back(level);
    }
    return testsupport::LevelMapFile(map).Data();
}

}  // namespace

GeneratedProject::GeneratedProject(int64_t records) {
    // Puts a file in each folder before the tables are written into project/; ProjectLoad also
    // names both folders to the game.
    m_folder.Write("project/.keep", "");
    m_folder.Write("program/.keep", "");
    Write("zvd", Definitions(records));
    Write("zve", EntityLibrary(records));
    Write("zvt", Particles(records));
    Write("zvs", SoundBank(records));
    Write("zvm", LevelMap(records));
}

void GeneratedProject::Write(const char* extension, const std::vector<uint8_t>& bytes) {
    testsupport::BinaryWriter file;
    file.Bytes(bytes);
    // The name has to match the one File() builds, since the readers find the tables through it.
    m_files.push_back(file.WriteToFile(ProjectFolder(), std::string("game.") + extension));
}

uint64_t GeneratedProject::TotalBytes() const {
    uint64_t total = 0;
    // Sizes come from the disk on each call, and file_size throws if a file has gone.
    for (const auto& path : m_files) total += std::filesystem::file_size(path);
    return total;
}

}  // namespace bench
