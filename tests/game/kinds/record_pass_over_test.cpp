/*
 * Compares two ways of getting past a stored NPC or bullet record: Load, which reads the fields,
 * and PassOver, which skips them. Both run over the same bytes and must leave the reader at the
 * same place and with the same short flag. Load is the yardstick, so no record length is written
 * down here. The inputs vary the version, the definition name and, for some versions, the point
 * where the bytes are cut off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "game/kinds/bullet.h"
#include "game/kinds/npc.h"
#include "tests/support/bullet_record_writer.h"
#include "tests/support/npc_record_writer.h"

namespace {

constexpr int32_t kNewestVersion = 28;
// Put behind each record, so that a pass that goes too far eats into these bytes and shows up as a
// smaller remainder instead of stopping at the end of the data.
constexpr uint8_t kAfter[] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5};

struct Name {
    std::u16string units;
    std::optional<int32_t> count;  // in place of the units' own count
};

// Empty, ordinary, the longest the field holds, one too long, far too long, and counts that
// belong to no units at all.
std::vector<Name> Names() {
    // The field takes 127 units at most, so 128 is the first length too long. The last two entries
    // claim -4 and 1073741824 units with none behind them.
    return {{u"", std::nullopt},
            {u"Drone", std::nullopt},
            {std::u16string(127, u'n'), std::nullopt},
            {std::u16string(128, u'n'), std::nullopt},
            {std::u16string(300, u'n'), std::nullopt},
            {u"", -4},
            {u"", 1 << 30}};
}

std::vector<uint8_t> Record(EntityKind kind, int32_t version, const Name& name) {
    std::vector<uint8_t> bytes;
    if (kind == EntityKind::NPC) {
        testsupport::NPCRecordFields fields;
        fields.definitionName = name.units;
        fields.nameCount = name.count;
        bytes = testsupport::NPCRecord(version, fields).Data();
    } else {
        testsupport::BulletRecordFields fields;
        fields.name = name.units;
        bytes = testsupport::BulletRecord(version, fields).Data();
    }
    bytes.insert(bytes.end(), std::begin(kAfter), std::end(kAfter));
    return bytes;
}

// The remainder alone would not tell a reader that ended exactly at the last byte from one that
// ran out, so the short flag is compared too.
struct Place {
    size_t left;
    bool isShort;
    bool operator==(const Place&) const = default;
};

// Lets the step read only the first size bytes, then reports where the reader stopped. The reader
// looks into the caller's vector without a copy.
template <typename Step>
Place After(const std::vector<uint8_t>& bytes, size_t size, Step step) {
    CBinaryReader file(std::span<const uint8_t>(bytes.data(), size));
    step(file);
    return {file.Remaining(), file.IsShort()};
}

// Passing over a record ends where reading it ends, whole or cut at any byte.
template <typename Kind>
void ExpectPassOverEndsWhereLoadEnds(EntityKind kind, const std::vector<int32_t>& versions, bool everyCut) {
    Kind loaded;
    Kind passed;
    for (int32_t version : versions) {
        for (const Name& name : Names()) {
            // The bullet record is built without a stored count to override, so these names would
            // only repeat the empty one.
            if (name.count && kind != EntityKind::NPC) continue;
            const std::vector<uint8_t> bytes = Record(kind, version, name);
            const std::string where = "version " + std::to_string(version) + ", name of " +
                                      std::to_string(name.units.size()) + " units";
            const Place whole = After(bytes, bytes.size(), [&](CBinaryReader& f) { loaded.Load(f, version); });
            // A whole record must also be reported as passed over, even with a name count that is
            // refused.
            EXPECT_EQ(After(bytes, bytes.size(), [&](CBinaryReader& f) { EXPECT_TRUE(passed.PassOver(f, version)); }),
                      whole)
                << where;
            if (!everyCut) continue;
            for (size_t size = 0; size < bytes.size(); ++size) {
                // For a cut record only the stopping places are compared; the return values are
                // ignored.
                EXPECT_EQ(After(bytes, size, [&](CBinaryReader& f) { passed.PassOver(f, version); }),
                          After(bytes, size, [&](CBinaryReader& f) { loaded.Load(f, version); }))
                    << where << ", cut to " << size;
            }
        }
    }
}

std::vector<int32_t> EveryVersion() {
    std::vector<int32_t> versions;
    for (int32_t v = 1; v <= kNewestVersion; ++v) versions.push_back(v);
    return versions;
}

TEST(RecordPassOverTest, AnNPCRecordIsPassedOverToWhereItsReadEndsInEveryVersion) {
    ExpectPassOverEndsWhereLoadEnds<NPC>(EntityKind::NPC, EveryVersion(), false);
    // Each cut means two more passes for every name, so the cuts are made for two versions only.
    ExpectPassOverEndsWhereLoadEnds<NPC>(EntityKind::NPC, {23, kNewestVersion}, true);
}

TEST(RecordPassOverTest, ABulletRecordIsPassedOverToWhereItsReadEndsInEveryVersion) {
    ExpectPassOverEndsWhereLoadEnds<Bullet>(EntityKind::Bullet, EveryVersion(), false);
    ExpectPassOverEndsWhereLoadEnds<Bullet>(EntityKind::Bullet, {9, kNewestVersion}, true);
}

}  // namespace
