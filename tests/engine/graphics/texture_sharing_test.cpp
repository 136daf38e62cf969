/*
 * Pins down how the manager shares texture records: names are matched ignoring case, references
 * are counted, and a record whose last reference goes becomes free for the next creation. Records
 * made from files, from a size, from a device texture or as duplicates go through the same
 * manager, so the tests mix these calls and check which record comes back. The null device's count
 * of live resources tells whether the device textures are let go along with the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/graphics/texture_manager.h"
#include "platform/gfx/resources/texture.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

class TextureSharing : public zovk::test::GraphicsFixture {
protected:
    // The base set-up comes first because WriteTexture relies on the fixture's folders. The two
    // images differ in size, 4 x 2 and 2 x 2.
    void SetUp() override {
        GraphicsFixture::SetUp();
        WriteTexture("project", "Ship.png", Png(4, 2));
        WriteTexture("project", "Rock.png", Png(2, 2));
    }
};

TEST_F(TextureSharing, OneNameIgnoringCaseIsOneRecordWithOneTexture) {
    CTexture* first = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    ASSERT_NE(first, nullptr);
    CTexture* second = g_pTextureManager->CreateFromFile(u"ship.PNG", false, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    // Ids start at 5000, and the second call for the name does not use one up.
    EXPECT_EQ(first->GetTextureId(), 5000);
    EXPECT_EQ(Null().GetLiveResources().live, 1u);
    EXPECT_EQ(g_pTextureManager->GetRecordCount(), 1u);
    // The spelling of the first call is kept; finding the record under another case does not
    // rewrite it.
    EXPECT_EQ(std::u16string(first->GetName()), std::u16string(u"Ship.png"));
}

TEST_F(TextureSharing, TheTextureGoesOnceWithTheLastReference) {
    CTexture* record = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    EXPECT_TRUE(g_pTextureManager->ReleaseTexture(record));
    EXPECT_NE(record->GetTexture(), nullptr);
    EXPECT_TRUE(g_pTextureManager->ReleaseTexture(record));
    EXPECT_EQ(record->GetTexture(), nullptr);
    EXPECT_EQ(record->GetName()[0], u'\0');
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
    // The result says whether the record belongs to the manager, not whether a reference was given
    // back.
    EXPECT_TRUE(g_pTextureManager->ReleaseTexture(record)) << "a known record, though free";
    EXPECT_EQ(record->GetRefCount(), 0) << "never below 0";
    EXPECT_EQ(record->GetTextureId(), 5000) << "the id stays";
    EXPECT_TRUE(record->IsManaged());
}

TEST_F(TextureSharing, IdsCountOnAlsoForAReusedRecord) {
    CTexture* ship = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    g_pTextureManager->ReleaseTexture(ship);
    CTexture* rock = g_pTextureManager->CreateFromFile(u"Rock.png", false, false);
    EXPECT_EQ(rock, ship) << "the free record is taken";
    EXPECT_EQ(rock->GetTextureId(), 5001);
    // The ship's old record now answers to Rock.png, so this load needs a second record and takes
    // the next id, 5002.
    CTexture* again = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    EXPECT_NE(again, rock);
    EXPECT_EQ(again->GetTextureId(), 5002);
    EXPECT_EQ(g_pTextureManager->GetRecordCount(), 2u);
    g_pTextureManager->ReleaseTexture(rock);
    g_pTextureManager->ReleaseTexture(again);
}

TEST_F(TextureSharing, AFailedCreationLeavesANamedRecordThatLookupsFind) {
    // A width of 9000 makes the device creation fail. The caller gets null, yet the record keeps
    // its name and holds no reference.
    CTexture* failed = g_pTextureManager->CreateTexture(u"Huge", 9000, 16, false, 32);
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(ErrorLog(), "CTexture::Create failed to create texture Huge.\n");
    EXPECT_NE(SystemLog().find("Error: Error: Texture creation failed.\nError: Error: Unable to create the requested texture.\n"),
              std::string::npos)
        << SystemLog();
    // The lookup by name comes first, so the record of the failed call is returned as it is and no
    // texture is created for the new, valid size. The count of 1 is this call's own reference.
    CTexture* found = g_pTextureManager->CreateTexture(u"huge", 16, 16, false, 32);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetRefCount(), 1);
    EXPECT_EQ(found->GetTexture(), nullptr) << "found by name, still without a texture";
    // An id is given only once a creation succeeds.
    EXPECT_EQ(found->GetTextureId(), 0);
    // The found record has no texture but does have a reference; taking it for another name would
    // pull it from under its holder.
    CTexture* other = g_pTextureManager->CreateTexture(u"Other", 16, 16, false, 32);
    EXPECT_NE(other, found) << "a record its users hold is not free";
    g_pTextureManager->ReleaseTexture(found);
    g_pTextureManager->ReleaseTexture(other);
}

TEST_F(TextureSharing, CreatedTexturesTakeTheirFormatPoolAndSize) {
    struct Case {
        int32_t width;
        int32_t bits;
        bool systemMemory;
        gfx::Format format;
        gfx::Pool pool;
        uint32_t storedWidth;
    };
    // The last width keeps only its low 16 bits: 65576 - 65536 = 40. A request for 24 bits gets a
    // 32-bit format, and system memory decides the pool and the managed flag.
    const Case cases[] = {
        {80, 32, false, gfx::Format::A8R8G8B8, gfx::Pool::Managed, 80},
        {80, 24, true, gfx::Format::A8R8G8B8, gfx::Pool::SystemMem, 80},
        {80, 16, false, gfx::Format::R5G6B5, gfx::Pool::Managed, 80},
        {65536 + 40, 32, false, gfx::Format::A8R8G8B8, gfx::Pool::Managed, 40},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Gives every case its own name, Blank0 to Blank3.
        const std::u16string name = u"Blank" + std::u16string(1, static_cast<char16_t>(u'0' + index++));
        CTexture* record = g_pTextureManager->CreateTexture(name.c_str(), c.width, 60, c.systemMemory, c.bits);
        ASSERT_NE(record, nullptr);
        gfx::SurfaceDesc desc;
        record->GetTexture()->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.format, c.format);
        EXPECT_EQ(desc.pool, c.pool);
        EXPECT_EQ(record->GetWidth(), c.storedWidth) << "16 bits of the width";
        EXPECT_EQ(record->GetHeight(), 60u);
        EXPECT_EQ(record->IsManaged(), !c.systemMemory);
        g_pTextureManager->ReleaseTexture(record);
    }
}

TEST_F(TextureSharing, LongNamesAreStoredCut) {
    // 126 + 4 = 130 characters, of which 127 are stored: the run of n and the x.
    const std::u16string name = std::u16string(126, u'n') + u"xyzw";
    CTexture* record = g_pTextureManager->CreateTexture(name.c_str(), 8, 8, false, 32);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::u16string(record->GetName()), name.substr(0, 127));
    // The lookup compares the full 130 characters with the stored 127, finds no match and makes a
    // second record with the same cut name.
    CTexture* again = g_pTextureManager->CreateTexture(name.c_str(), 8, 8, false, 32);
    EXPECT_NE(again, record) << "the whole name is not the stored one";
    // Both records now carry this 127-character name, and the earlier one is returned.
    EXPECT_EQ(g_pTextureManager->CreateTexture(name.substr(0, 127).c_str(), 8, 8, false, 32), record);
    g_pTextureManager->ReleaseTexture(record);
    g_pTextureManager->ReleaseTexture(record);
    g_pTextureManager->ReleaseTexture(again);
}

TEST_F(TextureSharing, OnlyRecordsOfTheManagerAreReleased) {
    EXPECT_FALSE(g_pTextureManager->ReleaseTexture(nullptr));
    CTexture stranger;
    // Gives the outside record a count of 1, so a release that wrongly reached it would show as 0.
    stranger.AddRef();
    EXPECT_FALSE(g_pTextureManager->ReleaseTexture(&stranger));
    EXPECT_EQ(stranger.GetRefCount(), 1);
}

// Among many records: each name finds its own record ignoring case, a record given back and
// reused under another name answers only to the new one, and the first free record is taken.
TEST_F(TextureSharing, AmongManyRecordsNamesFindTheirRecordAndTheFirstFreeOneIsReused) {
    std::vector<CTexture*> made;
    for (int i = 0; i < 40; ++i) {
        // Names run from Thumb A0 to Thumb D9; index 27, for example, gives C7.
        const std::u16string name = u"Thumb " + std::u16string(1, u'A' + i / 10) + std::u16string(1, u'0' + i % 10);
        made.push_back(g_pTextureManager->CreateTexture(name.c_str(), 4, 4, false, 32));
        ASSERT_NE(made.back(), nullptr);
    }
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"thumb a2", 4, 4, false, 32), made[2]);
    g_pTextureManager->ReleaseTexture(made[30]);
    // This record had one reference, so the second release meets it already free. It must still be
    // handed out only once, which the creations below bear out.
    g_pTextureManager->ReleaseTexture(made[30]);
    g_pTextureManager->ReleaseTexture(made[7]);
    // Record 7 was released after record 30 but stands earlier in the list, and position decides,
    // not the order of release.
    CTexture* reused = g_pTextureManager->CreateTexture(u"Other", 4, 4, false, 32);
    EXPECT_EQ(reused, made[7]) << "the first free record";
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"Renamed", 4, 4, false, 32), made[30]);
    g_pTextureManager->ReleaseTexture(made[2]);
    // The lookup of "thumb a2" added a reference, so it takes two releases to free this record.
    g_pTextureManager->ReleaseTexture(made[2]);
    // This name belonged to record 7 until its release; a stale entry would return that record,
    // which now serves Other.
    CTexture* old = g_pTextureManager->CreateTexture(u"Thumb A7", 4, 4, false, 32);
    EXPECT_NE(old, made[7]) << "the old name left with the release";
    EXPECT_EQ(old, made[2]) << "the next free record";
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"OTHER", 4, 4, false, 32), made[7]);
    EXPECT_EQ(made[7]->GetRefCount(), 2);
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"THUMB D9", 4, 4, false, 32), made[39]);
    EXPECT_EQ(g_pTextureManager->GetRecordCount(), 40u);
}

// Rounds of names made and given back, as repeated project loads make them: a name answers with
// the record holding it now and only with it, however often records changed names between the
// rounds and the index of names grew. Names of every third number stay held into the next round.
TEST_F(TextureSharing, ThroughRoundsOfReuseANameFindsTheRecordHoldingItNow) {
    // Two letters encode the number, the remainder first: 27 gives "bb" and 599 gives "bx". The
    // names stay distinct below 26 * 26 = 676, above the highest number used, 599.
    const auto name = [](int k) { return u"Preview " + std::u16string(1, u'a' + k % 26) + std::u16string(1, u'a' + k / 26); };
    const auto upper = [](std::u16string text) {
        for (char16_t& c : text) c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        return text;
    };
    std::vector<CTexture*> held(700, nullptr);
    for (int round = 0; round < 4; ++round) {
        std::vector<CTexture*> made(700, nullptr);
        // Each round covers 300 numbers and starts 100 further on, so it shares 200 names with the
        // round before: round 1 makes 100 to 399 after round 0 made 0 to 299.
        for (int k = round * 100; k < round * 100 + 300; ++k) {
            made[k] = g_pTextureManager->CreateTexture(name(k).c_str(), 4, 4, false, 32);
            ASSERT_NE(made[k], nullptr);
            if (held[k]) {
                EXPECT_EQ(made[k], held[k]) << "round " << round << ", a held name " << k;
            }
        }
        for (int k = round * 100; k < round * 100 + 300; ++k) {
            EXPECT_EQ(std::u16string(made[k]->GetName()), name(k)) << "round " << round;
            // Looking the name up in capitals must reach the same record; the reference this adds
            // is given back on the next line.
            EXPECT_EQ(g_pTextureManager->CreateTexture(upper(name(k)).c_str(), 4, 4, false, 32), made[k]) << "round " << round;
            g_pTextureManager->ReleaseTexture(made[k]);
            // Compares with the earlier records of the round, so no two live names may share one.
            for (int other = round * 100; other < k; ++other) ASSERT_NE(made[other], made[k]);
        }
        // Drops the references kept from the previous round. In round 1 number 102 still has this
        // round's own reference and lives on, while number 3 lies outside the range and its record
        // becomes free.
        for (CTexture*& record : held) {
            if (record) g_pTextureManager->ReleaseTexture(record);
            record = nullptr;
        }
        for (int k = round * 100; k < round * 100 + 300; ++k) {
            // The reference made this round passes to held and is given back in the next round or
            // after the last one.
            if (k % 3 == 0) held[k] = made[k];
            else g_pTextureManager->ReleaseTexture(made[k]);
        }
    }
    // The most records in use at once are the 300 of a round plus at most 34 held from before its
    // range, 334 in all; a list that grew with every new name would pass 400.
    EXPECT_LE(g_pTextureManager->GetRecordCount(), 400u) << "given back records are taken again";
    for (CTexture* record : held) {
        if (record) g_pTextureManager->ReleaseTexture(record);
    }
}

TEST_F(TextureSharing, FailedCreationsThatNeverGotAnIdAreReleasedOneByOne) {
    // Both records have id 0; each release must reach the record it was given.
    g_pTextureManager->CreateTexture(u"First", 9000, 8, false, 32);
    // The earlier failed call left the record behind under this name, so this call only adds a
    // reference: still no texture and still id 0.
    CTexture* first = g_pTextureManager->CreateTexture(u"First", 8, 8, false, 32);
    g_pTextureManager->CreateTexture(u"Second", 9000, 8, false, 32);
    CTexture* second = g_pTextureManager->CreateTexture(u"Second", 8, 8, false, 32);
    ASSERT_NE(first, second);
    ASSERT_EQ(first->GetTextureId(), second->GetTextureId());
    // A search by id would stop at the first record, which has the same 0, so the release must go
    // by the record itself.
    EXPECT_TRUE(g_pTextureManager->ReleaseTexture(second));
    EXPECT_EQ(second->GetRefCount(), 0);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(std::u16string(first->GetName()), std::u16string(u"First"));
    g_pTextureManager->ReleaseTexture(first);
}

TEST_F(TextureSharing, WrappingADeviceTextureTakesItsReferenceUnlessTheManagerHoldsIt) {
    gfx::Texture* texture = nullptr;
    // The test holds the one reference to this texture, and wrapping hands it to the record.
    ASSERT_EQ(Null().CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &texture),
              os::S_OK);
    // The freed file record is taken, and its managed mark must not stay.
    CTexture* file = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    g_pTextureManager->ReleaseTexture(file);
    CTexture* wrapped = g_pTextureManager->CreateFromD3DTexture(texture);
    EXPECT_EQ(wrapped, file);
    EXPECT_FALSE(wrapped->IsManaged());
    EXPECT_EQ(wrapped->GetName()[0], u'\0');
    // The manager already holds this texture, so the same record comes back with a higher count
    // and no further device reference is taken over.
    EXPECT_EQ(g_pTextureManager->CreateFromD3DTexture(texture), wrapped);
    EXPECT_EQ(wrapped->GetRefCount(), 2);
    g_pTextureManager->ReleaseTexture(wrapped);
    // Only the last release lets the device texture go; the live count of 0 below confirms that no
    // reference was left over.
    g_pTextureManager->ReleaseTexture(wrapped);
    EXPECT_EQ(Null().GetLiveResources().live, 0u) << "the caller's reference went with the record";
    EXPECT_EQ(g_pTextureManager->CreateFromD3DTexture(nullptr), nullptr);
}

TEST_F(TextureSharing, AWrappedTextureIsNotFoundUnderANameLeftBehind) {
    // Leaves a record named Huge without texture or reference, which the wrapping below can take
    // over.
    EXPECT_EQ(g_pTextureManager->CreateTexture(u"Huge", 9000, 16, false, 32), nullptr);
    gfx::Texture* texture = nullptr;
    ASSERT_EQ(Null().CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::A8R8G8B8, gfx::Pool::Default, &texture),
              os::S_OK);
    CTexture* wrapped = g_pTextureManager->CreateFromD3DTexture(texture);
    EXPECT_EQ(wrapped->GetName()[0], u'\0');
    // If the wrapped record had kept the old name, this lookup would return it and its foreign
    // texture.
    CTexture* huge = g_pTextureManager->CreateTexture(u"Huge", 16, 16, false, 32);
    EXPECT_NE(huge, wrapped);
    g_pTextureManager->ReleaseTexture(huge);
    g_pTextureManager->ReleaseTexture(wrapped);
}

TEST_F(TextureSharing, DuplicatesShareTheRecordAndCopiesFromElsewhereHoldTheirOwnReference) {
    CTexture* ship = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    EXPECT_EQ(g_pTextureManager->DuplicateTexture(ship), ship);
    EXPECT_EQ(ship->GetRefCount(), 2);
    g_pTextureManager->ReleaseTexture(ship);
    g_pTextureManager->ReleaseTexture(ship);

    // A second manager, so its records are unknown to the global one and duplicating them needs a
    // new record there.
    CTextureManager other;
    CTexture* foreign = other.CreateFromFile(u"Rock.png", false, false);
    CTexture* copy = g_pTextureManager->DuplicateTexture(foreign);
    ASSERT_NE(copy, nullptr);
    // The copy shares the device texture and does not duplicate its pixels.
    EXPECT_EQ(copy->GetTexture(), foreign->GetTexture());
    EXPECT_EQ(std::u16string(copy->GetName()), u"Rock.png");
    // Drops the other manager's reference, so whatever is still alive hangs on the copy alone.
    other.ReleaseTexture(foreign);
    EXPECT_EQ(Null().GetLiveResources().live, 1u) << "the copy holds a reference of its own";
    gfx::LockedRect locked;
    EXPECT_EQ(copy->GetTexture()->LockRect(0, &locked, 0), os::S_OK) << "still alive for the copy";
    copy->GetTexture()->UnlockRect(0);
    g_pTextureManager->ReleaseTexture(copy);
    // A record without a texture offers nothing to share, so the result is null, as for a null
    // pointer.
    CTexture empty;
    EXPECT_EQ(g_pTextureManager->DuplicateTexture(&empty), nullptr);
    EXPECT_EQ(g_pTextureManager->DuplicateTexture(nullptr), nullptr);
}

TEST_F(TextureSharing, ALockReachesLevelZeroWithItsPitch) {
    CTexture* ship = g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    EXPECT_EQ(ship->GetWidth(), 4u);
    EXPECT_EQ(ship->GetHeight(), 2u);
    uint8_t* bits = nullptr;
    int32_t pitch = 0;
    ASSERT_TRUE(ship->Lock(bits, pitch));
    // A row of four texels at 4 bytes takes 16 bytes, and the pitch may be larger.
    EXPECT_GE(pitch, 16);
    // A8R8G8B8 lies in memory as blue, green, red, alpha, so offset 2 is red; adding one pitch
    // moves to the first texel of the second row.
    EXPECT_EQ(bits[pitch + 2], 0xFF) << "red in the second row";
    EXPECT_FALSE(ship->Lock(bits, pitch)) << "locked already";
    EXPECT_TRUE(ship->Unlock());
    EXPECT_FALSE(ship->Unlock());
    g_pTextureManager->ReleaseTexture(ship);
    // After the last release the record has no texture, so locking fails and the width reads as 0.
    EXPECT_FALSE(ship->Lock(bits, pitch));
    EXPECT_EQ(ship->GetWidth(), 0u);
}

TEST_F(TextureSharing, TheManagerLetsGoOfWhatUsersLeftBehind) {
    // The returned reference is dropped on purpose, so only the manager's destructor can let the
    // texture go.
    g_pTextureManager->CreateFromFile(u"Ship.png", false, false);
    delete g_pTextureManager;
    // Cleared so that later code does not use or delete the destroyed manager through the global
    // pointer.
    g_pTextureManager = nullptr;
    EXPECT_EQ(Null().GetLiveResources().live, 0u);
}

}  // namespace
