/*
 * Checks the binary record a CLight is loaded from and saved to. Record holds the values, Write
 * lays them out as a given version stores them, and LightRecord::Load runs the bytes through a
 * CBinaryReader into the fixture's light. Versions from 17 on add a shadow byte and those from 35
 * on a rotation, so Write and CLight::Load must switch at the same numbers. A name or slot that
 * does not fit is skipped and the old value kept, while the rest of the record is still read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basics/data/binary_reader.h"
#include "engine/graphics/light.h"
#include "platform/os/file.h"
#include "tests/basics/log_fixture.h"
#include "tests/support/binary_writer.h"

namespace {

using testsupport::BinaryWriter;

// Apart from storedLength, which is written ahead of the name, the members stand in the order of
// the record.
struct Record {
    std::u16string name = u"Lamp";
    int32_t storedLength = -1;  // the name's own length unless set
    int32_t kind = kLightSpot;
    int32_t levelId = 3;
    float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    float position[3] = {1, 2, 3};
    float direction[3] = {0, 0, -1};
    float rotation[3] = {0.5f, 0, 0};
    int16_t slot = 9;
    // The first value comes back as the range and the last as the outer cone.
    float cone[4] = {40, 1, 0.45f, 0.5f};
    // The second of these is the first lit byte. It is 0 while lit below is 1, so the loaded light
    // shows which of the two was kept.
    uint8_t flags[4] = {1, 0, 1, 7};
    uint8_t lit = 1;
    uint8_t castsShadow = 1;
};

// The length is written apart from the characters, so a caller can store one of its own choosing.
std::vector<uint8_t> Write(const Record& r, int32_t version) {
    BinaryWriter out;
    out.Int32(r.storedLength >= 0 ? r.storedLength : static_cast<int32_t>(r.name.size())).Units(r.name);
    out.Int32(r.kind).Int32(r.levelId);
    for (float c : r.colour) out.Float(c);
    out.Vector3(r.position[0], r.position[1], r.position[2]).Vector3(r.direction[0], r.direction[1], r.direction[2]);
    if (version >= 35) out.Vector3(r.rotation[0], r.rotation[1], r.rotation[2]);
    // The low byte goes first. Shifting the unsigned copy keeps the bit pattern: 256 becomes the
    // bytes 0 and 1, and -1 becomes 255 and 255.
    const uint16_t slot = static_cast<uint16_t>(r.slot);
    out.Byte(static_cast<uint8_t>(slot)).Byte(static_cast<uint8_t>(slot >> 8));
    for (float c : r.cone) out.Float(c);
    for (uint8_t f : r.flags) out.Byte(f);
    out.Byte(r.lit);
    if (version >= 17) out.Byte(r.castsShadow);
    return out.Data();
}

class LightRecord : public zovk::test::LogFixture {
protected:
    // The bytes are kept in the fixture beside the reader, whose Remaining() is asked for after
    // this returns. The light is not reset, so a second Load runs over the values of the first;
    // the tests of refused fields depend on that.
    bool Load(const std::vector<uint8_t>& bytes, int32_t version) {
        m_bytes = bytes;
        m_reader = CBinaryReader(m_bytes);
        return m_light.Load(m_reader, version);
    }

    CLight m_light;
    std::vector<uint8_t> m_bytes;
    CBinaryReader m_reader;
};

// The four versions stand on either side of the two switches, 16 and 17 for the shadow byte, 34
// and 35 for the rotation.
TEST_F(LightRecord, EachVersionReadsItsOwnFields) {
    struct Case {
        int32_t version;
        bool rotationStored;
        bool castsShadow;
    };
    for (const Case& c : {Case{16, false, false}, Case{17, false, true}, Case{34, false, true}, Case{35, true, true}}) {
        SCOPED_TRACE(c.version);
        // A fresh light, so that no value from the previous version's pass can satisfy a check.
        m_light = CLight();
        Record record;
        ASSERT_TRUE(Load(Write(record, c.version), c.version));
        EXPECT_EQ(m_reader.Remaining(), 0u) << "the whole record and no more";
        EXPECT_EQ(std::u16string(m_light.GetName()), u"Lamp");
        EXPECT_EQ(m_light.GetKind(), kLightSpot);
        EXPECT_EQ(m_light.GetLevelId(), 3);
        EXPECT_EQ(m_light.GetColour()[2], 0.3f);
        EXPECT_EQ(m_light.GetPosition().z, 3.0f);
        EXPECT_EQ(m_light.GetSlotIndex(), 9);
        EXPECT_EQ(m_light.GetRange(), 40.0f);
        EXPECT_EQ(m_light.GetOuterCone(), 0.5f);
        EXPECT_TRUE(m_light.IsEnabled());
        EXPECT_TRUE(m_light.IsLit()) << "the second lit byte wins";
        // The record asks for a shadow each time, but version 16 does not store the byte and the
        // light ends up without one.
        EXPECT_EQ(m_light.CastsShadow(), c.castsShadow);
        EXPECT_TRUE(m_light.IsDirty());
        if (c.rotationStored) {
            EXPECT_FLOAT_EQ(m_light.GetRotation().x, 0.5f);
            // A yaw of 0.5 turns +z to x = sin 0.5, about 0.479. The stored direction (0, 0, -1)
            // would give 0, so it has been overridden.
            EXPECT_NEAR(m_light.GetDirection().x, std::sin(0.5f), 1e-6f) << "the direction comes from the rotation";
        } else {
            EXPECT_EQ(m_light.GetRotation().z, -1.0f) << "the direction stands in for the rotation";
            EXPECT_EQ(m_light.GetDirection().z, -1.0f);
        }
        EXPECT_EQ(m_light.GetLightBlock().range, 0.0f) << "the block is the caller's to rebuild";
    }
}

TEST_F(LightRecord, TheSecondLitByteIsTheOneKept) {
    Record record;
    record.flags[1] = 1;
    record.lit = 0;
    ASSERT_TRUE(Load(Write(record, 35), 35));
    EXPECT_FALSE(m_light.IsLit());
}

// The longest name that fits has 23 characters; one of 24 is refused whole, not cut.
TEST_F(LightRecord, NameLengthsOutsideTheFieldLeaveTheName) {
    struct Case {
        std::u16string stored;
        int32_t length;
        std::u16string kept;
    };
    const Case cases[] = {
        {u"", 0, u"Old"},
        {std::u16string(23, u'x'), 23, std::u16string(23, u'x')},
        {std::u16string(24, u'y'), 24, u"Old"},
        {std::u16string(64, u'z'), 64, u"Old"},
        {u"", -3, u"Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        m_light = CLight();
        Record old;
        old.name = u"Old";
        // Gives the light a name first, so that a refused or empty one can be seen to leave it in
        // place.
        ASSERT_TRUE(Load(Write(old, 35), 35));
        Record record;
        record.name = c.stored;
        record.storedLength = c.length;
        EXPECT_TRUE(Load(Write(record, 35), 35));
        EXPECT_EQ(std::u16string(m_light.GetName()), c.kept);
        // The characters of a refused name must still be read past, or the kind would be taken
        // from the middle of the name.
        EXPECT_EQ(m_light.GetKind(), kLightSpot) << "the fields after the name stay in step";
        EXPECT_EQ(m_light.GetSlotIndex(), 9);
    }
}

// The light starts in slot 12 and keeps it through each refused index, while Load still succeeds
// and reads the fields behind it. 255 is the highest index accepted.
TEST_F(LightRecord, ASlotIndexOutsideTheSlotsIsRefusedWithALogLine) {
    m_light.Create(1, 1, 1, 1, 1, kLightPoint, 10.0f, 12, 0);
    for (int16_t stored : {static_cast<int16_t>(256), static_cast<int16_t>(-1), static_cast<int16_t>(-32768)}) {
        SCOPED_TRACE(stored);
        Record record;
        record.slot = stored;
        EXPECT_TRUE(Load(Write(record, 35), 35));
        EXPECT_EQ(m_light.GetSlotIndex(), 12);
        EXPECT_EQ(m_light.GetRange(), 40.0f);
    }
    EXPECT_NE(SystemLog().find("Error: Light slot index 256 is out of range; 12 is kept.\n"), std::string::npos) << SystemLog();
    EXPECT_NE(SystemLog().find("Error: Light slot index -32768 is out of range; 12 is kept.\n"), std::string::npos);
    Record record;
    record.slot = 255;
    EXPECT_TRUE(Load(Write(record, 35), 35));
    EXPECT_EQ(m_light.GetSlotIndex(), 255);
}

TEST_F(LightRecord, AShortRecordSaysSo) {
    std::vector<uint8_t> bytes = Write(Record(), 35);
    // The last byte of a version 35 record is the shadow mark, so only that one is missing.
    bytes.pop_back();
    EXPECT_FALSE(Load(bytes, 35));
    EXPECT_FALSE(m_light.CastsShadow());
    // Version 16 needs 13 bytes less than version 35, the 12 of the rotation and the shadow byte,
    // so what is left is enough.
    EXPECT_TRUE(Load(bytes, 16)) << "an older record is one byte shorter";
}

TEST_F(LightRecord, WhatSaveWritesLoadReadsBack) {
    CLight saved;
    saved.Create(5, 0.5f, 0.6f, 0.7f, 0.8f, kLightSpot, 25.0f, 17, 2);
    saved.SetPosition(CVector3(4, 5, 6));
    saved.SetRotation(0.25f, 0.5f, 0.0f);
    saved.SetSpotCone(2.0f, 0.3f, 0.6f);
    saved.Enable();
    {
        // The inner block destroys the File before the bytes are read back below.
        os::File file(folder.Wide(u"light.bin"), os::File::Mode::Write);
        ASSERT_TRUE(saved.Save(file));
    }
    const std::vector<uint8_t> bytes = *os::ReadWholeFile(folder.Wide(u"light.bin"));
    // In order: name length, no characters as the light was never named, kind and level, colour,
    // three vectors, slot, cone, and six single bytes. That makes 88, the layout of version 35.
    EXPECT_EQ(bytes.size(), 4u + 0u + 8u + 16u + 36u + 2u + 16u + 6u);
    ASSERT_TRUE(Load(bytes, 35));
    EXPECT_EQ(m_reader.Remaining(), 0u);
    EXPECT_EQ(m_light.GetKind(), kLightSpot);
    EXPECT_EQ(m_light.GetLevelId(), 2);
    EXPECT_EQ(m_light.GetColour()[1], 0.6f);
    EXPECT_EQ(m_light.GetPosition().y, 5.0f);
    // Load works the direction out again from the rotation, so it is compared with the saved
    // light's own result and not with a fixed number.
    EXPECT_FLOAT_EQ(m_light.GetDirection().y, saved.GetDirection().y);
    EXPECT_FLOAT_EQ(m_light.GetRotation().y, 0.5f);
    EXPECT_EQ(m_light.GetSlotIndex(), 17);
    EXPECT_EQ(m_light.GetFalloff(), 2.0f);
    EXPECT_TRUE(m_light.IsEnabled());
}

}  // namespace
