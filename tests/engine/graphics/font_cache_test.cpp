/*
 * Tests the cache that hands out fonts by slot number. SetUp makes the default fonts on the null
 * device, which gives slots 0 and 1. A later request returns the slot whose record matches in
 * face, size and weight, or else takes a free slot before the list grows. The record outlives a
 * released font, so its slot can still be found.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "platform/gfx/draw2d/font.h"
#include "tests/engine/graphics/graphics_fixture.h"

namespace {

class FontCache : public zovk::test::GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_EQ(CreateDefaultFonts(Null()), os::S_OK);
    }
    void TearDown() override {
        // The fonts go before the base class resets the globals and shuts down their device. Some
        // tests have emptied the cache already, so this call must also cope with having nothing to
        // destroy.
        DestroyFonts();
        GraphicsFixture::TearDown();
    }
};

TEST_F(FontCache, TheDeviceMakesAFreeSlotAndABoldArialListedAsSize12) {
    ASSERT_EQ(GetFontCount(), 2);
    EXPECT_EQ(GetCachedFont(0), nullptr);
    ASSERT_NE(GetCachedFont(1), nullptr);
    // The slot is listed as 12 points, yet the font is 15 pixels high, where 12 points at 96 dots
    // per inch would be 16.
    EXPECT_EQ(GetCachedFont(1)->GetDesc().height, 15);
    EXPECT_EQ(GetCachedFont(1)->GetDesc().weight, 700u);
    EXPECT_EQ(GetCachedFont(2), nullptr);
}

TEST_F(FontCache, FontsAreSharedByFaceSizeAndWeightWhateverTheOtherFlags) {
    EXPECT_EQ(FindOrCreateFont(u"arial", 12, true, 700, false), 1) << "italic and case do not count";
    EXPECT_EQ(FindOrCreateFont(u"ARIAL", 12, false, 700, true), 1);
    EXPECT_EQ(FindOrCreateFont(u"Arial", 10, false, 400, false), 0) << "the free slot first";
    // The request also sets this global: 12 after the 10 point font, 20 after the 16 point one.
    EXPECT_EQ(FontLineHeight, 12);
    EXPECT_EQ(FindOrCreateFont(u"Arial", 10, false, 700, false), 2) << "another weight, a new slot";
    EXPECT_EQ(FindOrCreateFont(u"Times New Roman", 16, false, 400, false), 3);
    EXPECT_EQ(FontLineHeight, 20);
    EXPECT_EQ(FindOrCreateFont(u"Arial", 10, true, 400, false), 0);
    EXPECT_EQ(GetFontCount(), 4);
    // 10 * 96 / 72 is 13.33, rounded to 13. The minus sign asks for a character height instead of
    // a cell height.
    EXPECT_EQ(GetCachedFont(0)->GetDesc().height, -13) << "10 points at 96 dots per inch";
    EXPECT_EQ(GetCachedFont(3)->GetDesc().height, -21);
}

// Sizes out of all proportion (a damaged file, a design size of one pixel) make no font larger
// than the bound, and share the font made at it; a large real size is made as asked.
TEST_F(FontCache, PointSizesAreHeldWithinTheBoundAndShareTheFontAtIt) {
    const int32_t largest = FindOrCreateFont(u"Arial", INT32_MAX, false, 400, false);
    ASSERT_GE(largest, 0);
    EXPECT_EQ(GetFontRecord(largest)->pointSize, kLargestFontPointSize);
    // 512 * 96 / 72 is 682.67, so the height is rounded and not cut off.
    EXPECT_EQ(GetCachedFont(largest)->GetDesc().height, -683) << "512 points at 96 dots per inch";
    EXPECT_EQ(FindOrCreateFont(u"Arial", kLargestFontPointSize + 1, false, 400, false), largest);
    const int32_t none = FindOrCreateFont(u"Arial", INT32_MIN, false, 400, false);
    EXPECT_EQ(GetFontRecord(none)->pointSize, 0);
    // Both negative sizes are held at 0 before the search, so the second request finds the record
    // made by the first.
    EXPECT_EQ(FindOrCreateFont(u"Arial", -3, false, 400, false), none);
    EXPECT_EQ(GetFontRecord(FindOrCreateFont(u"Arial", 150, false, 400, false))->pointSize, 150);
}

TEST_F(FontCache, WidthsAreMeasuredWithTheCachedFont) {
    const int32_t regular = FindOrCreateFont(u"Arial", 12, false, 400, false);
    const int32_t width = GetFontTextWidth(u"MMMMMMMMMM", regular);
    // 12 points are 16 pixels; Arial's "M" is 1706 of 2048 to the em.
    EXPECT_NEAR(width, 10 * 16.0 * 1706 / 2048, 8.0);
    EXPECT_EQ(GetFontTextWidth(u"iiiiii", regular), 6 * GetFontTextWidth(u"i", regular));
    EXPECT_LT(GetFontTextWidth(u"MMMMMMMMMM", 1), width) << "slot 1 is 15 pixels high, less than 12 points";
    EXPECT_EQ(GetFontTextWidth(u"", regular), 0);
    // A slot outside the list, on either side, measures 0.
    EXPECT_EQ(GetFontTextWidth(u"M", 7), 0);
    EXPECT_EQ(GetFontTextWidth(u"M", -1), 0);
}

TEST_F(FontCache, AReleasedFontKeepsItsSlotButMeasuresNothing) {
    ReleaseFont(1);
    EXPECT_EQ(GetCachedFont(1), nullptr);
    EXPECT_EQ(GetFontTextWidth(u"M", 1), 0);
    EXPECT_EQ(FindOrCreateFont(u"Arial", 12, false, 700, false), 1) << "its name, size and weight stay";
    ReleaseFont(9);
    DestroyFonts();
    // This font was in slot 1 before. Getting 0 shows that the records went along with the fonts.
    EXPECT_EQ(FindOrCreateFont(u"Arial", 12, false, 700, false), 0) << "every slot was emptied";
}

TEST_F(FontCache, NoFontIsMadeWithoutADevice) {
    DestroyFonts();
    framework::Shutdown();
    // The -1 of a failed request may be passed on as a slot, and then measures 0.
    EXPECT_EQ(FindOrCreateFont(u"Arial", 12, false, 400, false), -1);
    EXPECT_EQ(GetFontTextWidth(u"M", -1), 0);
}

}  // namespace
