/*
 * Finds a font file through fontconfig, then loads, sizes and renders it with FreeType. Open turns
 * the wanted family, weight and slant into a pattern and opens the file of the best match.
 * SetHeight has to succeed before text is measured or rendered, as the results depend on the
 * face's current size. GetAdvance and RenderGlyph load into the same glyph slot of the face, so
 * what is needed from it is copied out before the next load.
 */
#include "platform/gfx/draw2d/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

#include "platform/os/native_path.h"
#include "platform/os/text.h"

namespace gfx {

namespace {

// Never shut down: faces may still be open while static objects are destroyed at exit.
FT_Library Library() {
    // Initialised on the first call; a failure is kept as null and not tried again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// Loaded once; given back at exit, as fontconfig keeps its configuration out of reach.
bool FontconfigReady() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

FcPattern* MatchPattern(std::u16string_view family, int32_t weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    const std::string name = os::Utf16ToUtf8(family);
    // Without a name the pattern carries no family, and the substitutions below choose one.
    if (!name.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Fontconfig has a weight scale of its own, on which 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? std::min(weight, 1000) : 400));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before the match, which relies on the aliases and defaults
    // they fill in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// FreeType counts in 64ths of a pixel, and adding 32 rounds to the nearest: 600 gives 632 >> 6 =
// 9, 615 gives 647 >> 6 = 10.
int32_t RoundPixels(FT_Long value) { return static_cast<int32_t>((value + 32) >> 6); }

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::u16string_view family, int32_t weight, bool italic) {
    if (Library() == nullptr || !FontconfigReady()) return nullptr;
    FcPattern* match = MatchPattern(family, weight, italic);
    if (match == nullptr) return nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    std::string path;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(Library(), path.c_str(), index, &face) != 0) return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(path)));
}

FontFace::~FontFace() { FT_Done_Face(m_face); }

bool FontFace::SetHeight(int32_t height) {
    if (height == 0) return false;
    FT_Size_RequestRec request{};
    request.type = height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL;
    // Pixels become 64ths: -12 asks for 768. With the resolutions left at 0, FreeType takes the
    // value as pixels, not points.
    request.height = static_cast<FT_Long>(std::abs(height)) << 6;
    return FT_Request_Size(m_face, &request) == 0;
}

int32_t FontFace::GetAscent() const {
    if (m_face->size == nullptr) return 0;
    // Design units times a 16.16 scale: an ascender of 1854 in an em of 2048 at 12 pixels gives
    // 1854 * 0.375 = 695 64ths, rounded to 11 pixels.
    return RoundPixels(FT_MulFix(m_face->ascender, m_face->size->metrics.y_scale));
}

int32_t FontFace::GetDescent() const {
    if (m_face->size == nullptr) return 0;
    // FreeType's descender is negative below the baseline, hence the sign change.
    return RoundPixels(FT_MulFix(-m_face->descender, m_face->size->metrics.y_scale));
}

int32_t FontFace::GetAdvance(char32_t character) const {
    if (FT_Load_Char(m_face, character, FT_LOAD_DEFAULT) != 0) return 0;
    return static_cast<int32_t>((m_face->glyph->advance.x + 32) >> 6);
}

bool FontFace::RenderGlyph(char32_t character, GlyphImage* image) const {
    if (image == nullptr || FT_Load_Char(m_face, character, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph such as a space has no rows and passes whatever its pixel mode. The copy below
    // needs one byte per pixel and rows stored from the top down.
    if ((bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) || bitmap.pitch < 0) return false;
    image->width = static_cast<int32_t>(bitmap.width);
    image->height = static_cast<int32_t>(bitmap.rows);
    image->left = slot->bitmap_left;
    image->top = slot->bitmap_top;
    image->advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    image->coverage.assign(static_cast<size_t>(bitmap.width) * bitmap.rows, 0);
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // Source rows may be padded to the pitch, so they are copied one by one into rows of
        // exactly width bytes.
        std::copy_n(source, bitmap.width, image->coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    }
    return true;
}

std::string FontFace::GetFamilyName() const { return m_face->family_name ? m_face->family_name : ""; }

bool AddPrivateFont(std::u16string_view path) {
    if (!FontconfigReady()) return false;
    const std::string native = os::NativePath(path);
    // The null configuration is the current one, the same that MatchPattern searches.
    return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(native.c_str())) == FcTrue;
}

}  // namespace gfx
