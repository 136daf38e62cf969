#pragma once
// Typefaces for text: the installed face that fontconfig matches best for a family name,
// weight and slant (Windows names such as "Arial" resolve to installed faces with the same
// metrics), sized in pixels and rendered by FreeType.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;

namespace gfx {

// One character as a coverage image, placed against the pen on the baseline.
struct GlyphImage {
    int32_t width = 0;
    int32_t height = 0;
    // From the pen to the image's left column, and from the baseline up to its top row.
    int32_t left = 0;
    int32_t top = 0;
    int32_t advance = 0;
    std::vector<uint8_t> coverage;  // width x height, row by row, 255 fully covered
};

class FontFace {
public:
    // weight 1..1000 as in font descriptions (400 regular, 700 bold; 0 counts as 400). Null
    // when no face matches or its file does not load.
    static std::unique_ptr<FontFace> Open(std::u16string_view family, int32_t weight, bool italic);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // A negative height is the size of the em in pixels; a positive one the height of the
    // character cell, from the top of the ascent to the bottom of the descent.
    bool SetHeight(int32_t height);
    // Whole pixels above and below the baseline at the current height.
    int32_t GetAscent() const;
    int32_t GetDescent() const;
    // The hinted advance in whole pixels; 0 for a character the face cannot load.
    int32_t GetAdvance(char32_t character) const;
    bool RenderGlyph(char32_t character, GlyphImage* image) const;

    const std::string& GetFilePath() const { return m_path; }
    std::string GetFamilyName() const;

private:
    FontFace(FT_FaceRec_* face, std::string path) : m_face(face), m_path(std::move(path)) {}

    FT_FaceRec_* m_face;
    std::string m_path;
};

// Makes a font file (a Windows-style path) available to Open for the rest of the run, as
// the fonts a project brings in its fonts folder; false when it cannot be read as a font.
bool AddPrivateFont(std::u16string_view path);

}  // namespace gfx
