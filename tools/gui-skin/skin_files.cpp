/*
 * Lays the skin's pieces out on one square texture, paints each in its place, and writes the
 * texture together with a sheet that records where every sprite lies. The same packed area serves
 * as the painting area and as the sheet record, which keeps picture and sheet in step. Both files
 * are written only after all pieces are packed and painted.
 */
#include "tools/gui-skin/skin_files.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/image_writer.h"
#include "tests/support/sprite_sheet_writer.h"
#include "tools/gui-skin/skin_pieces.h"

namespace guiskin {

namespace {

constexpr int kAtlasSize = 256;
// A pixel of nothing between pieces, so a scaled draw never samples its neighbour.
constexpr int kGap = 1;

struct Placed {
    // Points into the vector given to Pack, which must outlive the result and not be resized
    // meanwhile.
    const SkinPiece* piece;
    Area area;
};

// Rows of pieces left to right, a new row when one is full.
std::vector<Placed> Pack(const std::vector<SkinPiece>& pieces) {
    std::vector<Placed> placed;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const SkinPiece& piece : pieces) {
        if (x + piece.width > kAtlasSize) {
            x = 0;
            // The next row starts below the tallest piece of this one: a first row holding title
            // pieces 28 high puts the second at y = 29.
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (y + piece.height > kAtlasSize) throw std::runtime_error("the skin's pieces do not fit its texture");
        placed.push_back({&piece, {x, y, piece.width, piece.height}});
        x += piece.width + kGap;
        rowHeight = std::max(rowHeight, piece.height);
    }
    return placed;
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteGuiSkin(const std::filesystem::path& programFolder) {
    const std::vector<SkinPiece> pieces = SkinPieces();
    SkinCanvas canvas(kAtlasSize, kAtlasSize);
    testsupport::SpriteSheet sheet;
    // The - 1 leaves out the terminating zero; widening byte by byte suits a plain ASCII name.
    sheet.textures = {{std::u16string(kSkinTextureName, kSkinTextureName + sizeof(kSkinTextureName) - 1)}};
    int32_t number = 0;
    for (const Placed& at : Pack(pieces)) {
        // Must come before paint: the piece draws from (0, 0) in its own coordinates and is
        // clipped to its own area.
        canvas.SetArea(at.area);
        at.piece->paint(canvas);
        testsupport::SheetFrameRecord record;
        record.recordNumber = number++;
        record.spriteId = at.piece->spriteId;
        record.x = at.area.x;
        record.y = at.area.y;
        record.width = at.area.w;
        record.height = at.area.h;
        sheet.records.push_back(record);
    }
    WriteFile(programFolder / "textures" / kSkinTextureName,
              testsupport::EncodeImage(testsupport::ImageKind::Png, kAtlasSize, kAtlasSize, 4, canvas.Pixels()));
    WriteFile(programFolder / "sprites" / "zovkex.pas", sheet.Bytes());
}

}  // namespace guiskin
