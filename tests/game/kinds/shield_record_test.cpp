/*
 * Checks how a shield is read from stored records of several versions and written back in the
 * newest one. Each test loads through LoadFrom, which notes how many bytes were left, and then
 * looks at the fields. Together they fix that fields absent from an older version keep their
 * defaults, that a bad name length does not stop the read, and that a record cut short fails
 * without losing what came before the cut.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "game/kinds/shield.h"
#include "tests/game/entities/probe_world.h"
#include "tests/support/shield_record_writer.h"

namespace {

constexpr int32_t kNewestVersion = 28;

class StoredShield : public Shield {
public:
    using Shield::m_alwaysOn;
    using Shield::m_cueIds;
    using Shield::m_initialActiveTime;
    using Shield::m_leakMaximum;
    using Shield::m_particleIds;
    using Shield::m_power;
    using Shield::m_pressDuration;
    using Shield::m_repairTime;
    using Shield::m_restoreWithOwner;
    using Shield::m_strength;

    bool LoadFrom(const std::vector<uint8_t>& bytes, int32_t version) {
        CBinaryReader file(bytes);
        const bool loaded = Load(file, version);
        // The reader is gone when this returns, so its remainder is kept for the test.
        left = file.Remaining();
        return loaded;
    }
    size_t left = 0;
};

// Makes a string of the name, so that the checks compare its text.
std::u16string Name(const CEntity& entity) { return entity.GetName(); }

using ShieldRecordWorld = probe::World;

TEST_F(ShieldRecordWorld, EachVersionReadsItsOwnFieldsAndLeavesTheNewerAtTheirDefaults) {
    struct Case {
        int32_t version;
        uint8_t alwaysOn;
        float pressDuration;
        int32_t hitCue, repairParticle;
        float strength;
    } cases[] = {
        {19, 1, 0, -1, -1, 100}, {20, 0, 0, -1, 23, 100}, {21, 0, 0, 12, 23, 100},
        {26, 0, 3, 12, 23, 100}, {28, 0, 3, 12, 23, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        StoredShield shield;
        EXPECT_TRUE(shield.LoadFrom(testsupport::ShieldRecord(c.version).Data(), c.version));
        // A field read or skipped in the wrong version would throw off the end of the record.
        EXPECT_EQ(shield.left, 0u);
        EXPECT_EQ(shield.GetUID(), 301);
        EXPECT_EQ(Name(shield), u"Bubble");
        EXPECT_FLOAT_EQ(shield.m_initialActiveTime, 1.5f);
        EXPECT_EQ(shield.m_restoreWithOwner, 0);
        EXPECT_EQ(shield.m_alwaysOn, c.alwaysOn);
        EXPECT_FLOAT_EQ(shield.m_pressDuration, c.pressDuration);
        EXPECT_EQ(shield.m_cueIds[static_cast<int32_t>(ShieldEffect::Hit)], c.hitCue);
        EXPECT_EQ(shield.m_particleIds[static_cast<int32_t>(ShieldEffect::Repair)], c.repairParticle);
        EXPECT_FLOAT_EQ(shield.m_strength, c.strength);
    }
}

TEST_F(ShieldRecordWorld, ASavedShieldIsTheNewestRecordByteForByte) {
    const std::vector<uint8_t> stored = testsupport::ShieldRecord(kNewestVersion).Data();
    StoredShield shield;
    ASSERT_TRUE(shield.LoadFrom(stored, kNewestVersion));
    CBinaryWriter out;
    EXPECT_TRUE(shield.Save(out));
    EXPECT_EQ(out.Data(), stored);
}

TEST_F(ShieldRecordWorld, ANameTooLongToReadBackIsSavedCut) {
    StoredShield shield;
    shield.SetName(u"A shield with a long long name");
    CBinaryWriter out;
    shield.Save(out);
    StoredShield loaded;
    EXPECT_TRUE(loaded.LoadFrom(out.Data(), kNewestVersion));
    // The first 23 units remain. A stored length of 24 is refused on loading, as the next test
    // shows, so an uncut name would be lost.
    EXPECT_EQ(Name(loaded), u"A shield with a long lo");
}

TEST_F(ShieldRecordWorld, ARefusedNameLengthIsLoggedAndTheRecordReadsOn) {
    for (int32_t count : {-1, 24}) {
        SCOPED_TRACE(count);
        // The log gathers messages, so one left from the first count would satisfy the check for
        // the second.
        log.clear();
        testsupport::ShieldRecordFields fields;
        fields.nameCount = count;
        StoredShield shield;
        EXPECT_TRUE(shield.LoadFrom(testsupport::ShieldRecord(kNewestVersion, fields).Data(), kNewestVersion));
        EXPECT_NE(log.find("Error: Shield::Load - Invalid Length"), std::string::npos);
        EXPECT_EQ(Name(shield), u"");
        // The field after the name still has its stored value, so the reader was in the right
        // place.
        EXPECT_FLOAT_EQ(shield.m_initialActiveTime, 1.5f);
    }
}

TEST_F(ShieldRecordWorld, AShortRecordReportsFailureAndKeepsWhatWasRead) {
    std::vector<uint8_t> stored = testsupport::ShieldRecord(kNewestVersion).Data();
    // The cut takes the leak maximum, which stays at 0, while the repair time before it has its
    // stored 6.
    stored.resize(stored.size() - 6);
    StoredShield shield;
    EXPECT_FALSE(shield.LoadFrom(stored, kNewestVersion));
    EXPECT_FLOAT_EQ(shield.m_leakMaximum, 0);
    EXPECT_FLOAT_EQ(shield.m_repairTime, 6);
}

}  // namespace
