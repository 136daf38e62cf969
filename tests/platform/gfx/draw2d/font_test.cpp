/*
 * Tests fonts from the face file up to the pixels drawn. The first tests open faces directly and
 * check name lookup, heights, advances and private font files. The others use a fixture that
 * creates fonts on the null device, measures text without drawing it and reads back the target
 * after drawing. Measured values are compared with Arial's published metrics, scaled to the chosen
 * height, and the tests need the Liberation and DejaVu fonts to be installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/draw2d/font_face.h"
#include "platform/os/text.h"
#include "tests/platform/gfx/null/null_sprite_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Only the file name is compared, as the font folder differs between systems.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(FontFaces, WindowsFaceNamesResolveToInstalledFacesWithTheirMetrics) {
    // The Windows families are expected to resolve to the Liberation fonts, which are made to have
    // the same widths. Case in the family name is ignored, and weight and slant pick the file.
    const struct {
        const char16_t* family;
        int32_t weight;
        bool italic;
        const char* file;
    } cases[] = {
        {u"Arial", 400, false, "LiberationSans-Regular.ttf"},
        {u"arial", 700, false, "LiberationSans-Bold.ttf"},
        {u"Arial", 400, true, "LiberationSans-Italic.ttf"},
        {u"Times New Roman", 400, false, "LiberationSerif-Regular.ttf"},
        {u"Courier New", 400, false, "LiberationMono-Regular.ttf"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<gfx::FontFace> face = gfx::FontFace::Open(c.family, c.weight, c.italic);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(FileName(face->GetFilePath()), c.file) << os::Utf16ToUtf8(c.family);
    }
}

TEST(FontFaces, HeightsAreEmSizesWhenNegativeAndCellHeightsWhenPositive) {
    const std::unique_ptr<gfx::FontFace> face = gfx::FontFace::Open(u"Arial", 400, false);
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->SetHeight(15));
    // A positive height is the whole cell, so ascent and descent must add up to it exactly.
    EXPECT_EQ(face->GetAscent() + face->GetDescent(), 15);
    ASSERT_TRUE(face->SetHeight(-16));
    // The em of Arial's metrics is 2048 units and its cell 1854 + 434 of them.
    EXPECT_NEAR(face->GetAscent() + face->GetDescent(), 16.0 * 2288 / 2048, 1.0);
    EXPECT_FALSE(face->SetHeight(0));
}

TEST(FontFaces, AdvancesComeFromTheFont) {
    const std::unique_ptr<gfx::FontFace> face = gfx::FontFace::Open(u"Arial", 400, false);
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->SetHeight(-64));
    // Arial's advances, in 2048ths of the em: "M" 1706, "i" 455, "W" 1933, space 569.
    EXPECT_NEAR(face->GetAdvance(U'M'), 64.0 * 1706 / 2048, 1.0);
    EXPECT_NEAR(face->GetAdvance(U'i'), 64.0 * 455 / 2048, 1.0);
    EXPECT_NEAR(face->GetAdvance(U'W'), 64.0 * 1933 / 2048, 1.0);
    EXPECT_NEAR(face->GetAdvance(U' '), 64.0 * 569 / 2048, 1.0);
    gfx::GlyphImage glyph;
    ASSERT_TRUE(face->RenderGlyph(U'M', &glyph));
    EXPECT_GT(glyph.width, 40);
    // The top is counted upwards from the baseline.
    EXPECT_NEAR(glyph.top, 46, 2) << "a capital stands on the baseline";
    // The stems of a letter this big cover some pixels completely, so full coverage must occur.
    EXPECT_EQ(*std::max_element(glyph.coverage.begin(), glyph.coverage.end()), 255);
}

TEST(FontFaces, APrivateFontMustBeAFontFile) {
    testsupport::TempFolder folder;
    // The right extension with the wrong content: the file must be refused for what it holds.
    // Writing it also creates the fonts folder, which copy_file below needs and would not make.
    folder.Write("fonts/notes.ttf", "not a font");
    EXPECT_FALSE(gfx::AddPrivateFont(folder.Wide(u"fonts\\notes.ttf")));
    // Opened only to learn where a real font file lies on this machine.
    const std::unique_ptr<gfx::FontFace> face = gfx::FontFace::Open(u"DejaVu Sans", 400, false);
    ASSERT_NE(face, nullptr);
    std::filesystem::copy_file(face->GetFilePath(), folder.Path() / "fonts" / "Copy.ttf");
    // Both the folder and the file name differ in case from what is on disk.
    EXPECT_TRUE(gfx::AddPrivateFont(folder.Wide(u"FONTS\\copy.ttf"))) << "found ignoring case";
}

class Fonts : public zovk::test::NullSpriteFixture {
protected:
    // The font is noted in m_fonts and released in TearDown, so tests must not release it
    // themselves.
    gfx::Font* MakeFont(int32_t height, uint32_t weight = 400) {
        gfx::FontDesc desc;
        desc.height = height;
        desc.weight = weight;
        // Six characters are the five letters and the terminating zero.
        std::char_traits<char16_t>::copy(desc.faceName, u"Arial", 6);
        gfx::Font* font = nullptr;
        EXPECT_EQ(gfx::CreateFont(&m_device, desc, &font), os::S_OK);
        m_fonts.push_back(font);
        return font;
    }
    // Asks only for the calculation, so no sprite or colour is needed and nothing is drawn.
    // DrawText writes the measured size into the rectangle; a length of -1 means up to the
    // terminating zero.
    int32_t Width(gfx::Font* font, const char16_t* text) {
        gfx::Rect rect{0, 0, 1024, 1024};
        font->DrawText(nullptr, text, -1, &rect, gfx::kTextCalcRect | gfx::kTextSingleLine, 0);
        return rect.right - rect.left;
    }
    void TearDown() override {
        // The fonts were made on the fixture's device, so they go before the base class tears
        // down.
        for (gfx::Font* font : m_fonts) font->Release();
        NullSpriteFixture::TearDown();
    }
    std::vector<gfx::Font*> m_fonts;
};

TEST_F(Fonts, MeasuringGivesTheWidthOfTheLineFromTheFont) {
    gfx::Font* font = MakeFont(-16);
    // Holds exactly only because each advance is a whole number of pixels.
    EXPECT_EQ(Width(font, u"iiii"), 4 * Width(font, u"i"));
    EXPECT_GT(Width(font, u"W"), 3 * Width(font, u"i"));
    // About 133 pixels; the tolerance allows one pixel of rounding for each of the ten letters.
    EXPECT_NEAR(Width(font, u"MMMMMMMMMM"), 10 * 16.0 * 1706 / 2048, 10.0);
    EXPECT_EQ(Width(font, u""), 0);
    EXPECT_GT(Width(MakeFont(-16, 700), u"Hello world"), Width(font, u"Hello world")) << "bold is wider";
    EXPECT_GT(Width(MakeFont(-32), u"Hello"), Width(font, u"Hello"));
    // An empty rectangle away from the origin: the size must come from the text, and the
    // differences below must not be thrown off by the 5 and 7.
    gfx::Rect rect{5, 7, 0, 0};
    const int32_t height = font->DrawText(nullptr, u"Ag", 1, &rect, gfx::kTextCalcRect, 0);
    EXPECT_EQ(rect.right - rect.left, Width(font, u"A")) << "the count limits the text";
    EXPECT_EQ(rect.bottom - rect.top, height);
    EXPECT_NEAR(height, 18, 1);
}

TEST_F(Fonts, DrawingPutsTheGlyphsOnTheTarget) {
    gfx::Font* font = MakeFont(-8);
    ASSERT_EQ(font->PreloadCharacters(32, 127), os::S_OK);
    ASSERT_EQ(m_device.BeginScene(), os::S_OK);
    // The rectangle is empty and gives only the position, which works because clipping is off.
    // Starting at column 1 leaves the corner pixel free for the last check.
    gfx::Rect rect{1, 0, 0, 0};
    EXPECT_GT(font->DrawText(nullptr, u"H", -1, &rect, gfx::kTextNoClip, 0xFFFF0000), 0);
    m_device.EndScene();
    int covered = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (Pixel(x, y) == 0) continue;
            ++covered;
            // Smoothed edges may be fainter, but green and blue must stay at zero.
            EXPECT_EQ(Pixel(x, y) & 0x0000FFFF, 0u) << "red only, at " << x << ", " << y;
            EXPECT_LE(x, 7u);
        }
    }
    // On an empty target the checks in the loop would all be skipped, so some pixels must have
    // been covered.
    EXPECT_GT(covered, 8);
    EXPECT_EQ(Pixel(0, 0), 0u);
}

// Where a glyph lands in the font's atlas does not change how it looks: text whose glyphs sit
// on a later page, or on a page of their own, draws as from a fresh font.
TEST_F(Fonts, TextDrawsTheSameWhereverItsGlyphsLieInTheAtlas) {
    // Clears the target, draws one text and returns all pixels row by row. Without the clear, an
    // earlier picture would show through and spoil the comparison.
    const auto picture = [this](gfx::Font* font, const char16_t* text, int32_t left, int32_t top) {
        m_device.Clear(gfx::kClearTarget, 0, 1.0f, 0);
        EXPECT_EQ(m_device.BeginScene(), os::S_OK);
        gfx::Rect rect{left, top, 0, 0};
        EXPECT_GT(font->DrawText(nullptr, text, -1, &rect, gfx::kTextNoClip, 0xFFFFFFFF), 0);
        m_device.EndScene();
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
        }
        return pixels;
    };
    const std::vector<uint32_t> fresh = picture(MakeFont(-20), u"Wig", 0, -4);
    gfx::Font* crowded = MakeFont(-20);
    // Loads a range of 1536 code points first, so the three letters drawn next are placed behind
    // them in the atlas.
    ASSERT_EQ(crowded->PreloadCharacters(0x100, 0x6FF), os::S_OK);
    EXPECT_EQ(picture(crowded, u"Wig", 0, -4), fresh);
    // Two blank pictures would also be equal, so the fresh one must have something in it.
    EXPECT_NE(std::count(fresh.begin(), fresh.end(), 0u), static_cast<ptrdiff_t>(fresh.size()));

    // The offsets move the middle of the huge letter over the small target; its solid stem should
    // then give fully opaque pixels.
    const std::vector<uint32_t> huge = picture(MakeFont(-400), u"I", -40, -200);
    EXPECT_GT(std::count_if(huge.begin(), huge.end(), [](uint32_t p) { return p >> 24 == 0xFF; }), 16)
        << "a glyph bigger than a page is drawn from a page of its own";
}

}  // namespace
