/*
 * Serialises front-end records field by field into a BinaryWriter, the version deciding which
 * fields appear. FrontEndFile::Bytes writes the header, a fixed run of pages, then the setting and
 * trailer; each page writes its elements through WriteFrontEndElement. The order of the calls is
 * the format itself, so a moved or added write shifts everything after it. Optional counts let a
 * test store a count that disagrees with the data.
 */
#include "tests/support/front_end_file_writer.h"

namespace testsupport {

namespace {

constexpr size_t kTargetValueBytes = 128;

// The text with its count, or a count of its own and no units.
void Text(BinaryWriter& out, const std::u16string& text, std::optional<int32_t> countOnly = std::nullopt) {
    if (countOnly) {
        out.Int32(*countOnly);
    } else {
        out.CountedString(std::u16string_view(text));
    }
}

}  // namespace

BinaryWriter& WriteFrontEndElement(BinaryWriter& out, const FrontEndElementRecord& e, int32_t version) {
    out.Int32(e.spriteId);
    if (version >= 3) out.Int32(e.spriteGroup);
    if (version >= 5) out.Int32(e.reservedId);
    Text(out, e.text, e.textCountOnly);
    // The count as stored decides whether a font follows, not the text: an override of 5 with no
    // text writes one, an override of 0 with "abc" does not.
    if (e.textCountOnly.value_or(static_cast<int32_t>(e.text.size())) > 0) {
        Text(out, e.font.face, e.faceCountOnly);
        out.Int32(e.font.pointSize).Int32(e.font.weight);
    }
    if (version >= 5) Text(out, e.video, e.videoCountOnly);
    out.Int32(e.displayFormat);
    if (version >= 2) out.Int32(e.action);
    out.Vector3(e.position[0], e.position[1], e.position[2]).UInt32(e.colour).Float(e.rotation);
    out.Float(e.scale[0]).Float(e.scale[1]);
    for (int32_t field : e.property) out.Int32(field);
    if (version >= 4) out.Byte(e.centred ? 1 : 0);
    if (version >= 6) out.Float(e.maximum);
    if (version >= 7) out.Byte(e.fullScreenVideo ? 1 : 0);
    if (version >= 10) {
        out.Int32(e.targetId);
        std::vector<uint8_t> value = e.targetValue;
        // The field has a fixed size: 3 bytes gain 125 zeros, and anything past 128 is cut.
        // Working on a copy leaves the record as it was.
        value.resize(kTargetValueBytes, 0);
        out.Bytes(value);
        out.Int32(e.levelNumber);
    }
    if (version >= 12) out.Int32(e.playerFilter);
    if (version >= 14) {
        out.Int32(e.transition).Float(e.transitionDelay).Float(e.transitionTime);
        out.Int32(e.secondTransition).Float(e.secondDelay).Float(e.secondTime);
    }
    return out;
}

BinaryWriter& WriteFrontEndPage(BinaryWriter& out, const FrontEndPageRecord& page, int32_t version) {
    out.Int32(page.elementCount.value_or(static_cast<int32_t>(page.elements.size())));
    for (const FrontEndElementRecord& element : page.elements) WriteFrontEndElement(out, element, version);
    out.Int32(page.musicCue).Float(page.duration).Byte(page.skippable ? 1 : 0);
    if (version >= 8) out.Byte(page.showHUD ? 1 : 0);
    if (version >= 9) {
        out.Int32(page.pageNumber).Int32(page.timerLink).Int32(page.skipLink);
        Text(out, page.name, page.nameCountOnly);
    }
    if (version >= 11) {
        // Versions 11 to 13 hold one pair of colours, later ones four, each match colour directly
        // followed by its highlight.
        const int pairs = version >= 14 ? 4 : 1;
        for (int k = 0; k < pairs; ++k) out.UInt32(page.matchColours[k]).UInt32(page.highlightColours[k]);
        out.UInt32(page.spareColour);
    }
    if (version >= 14) {
        for (int32_t effect : page.particleEffects) out.Int32(effect);
    }
    return out;
}

BinaryWriter FrontEndFile::Bytes() const {
    BinaryWriter out;
    out.Header(magic, version);
    // No page count is stored, so the number must follow from the version. Surplus pages are
    // dropped: of 25 pages at version 8, the last 5 are not written.
    const size_t pageCount = version < 9 ? 20 : 64;
    for (size_t i = 0; i < pageCount; ++i) {
        WriteFrontEndPage(out, i < pages.size() ? pages[i] : FrontEndPageRecord{}, version);
    }
    if (version >= 9) out.Int32(storedSetting);
    // Uses the constant, not the magic member, so a changed magic alters the header alone.
    if (trailer) out.Trailer(kFrontEndMagic, version);
    return out;
}

}  // namespace testsupport
