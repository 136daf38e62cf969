/*
 * Fills the pages from a front-end file of any supported version. Load resets the pages, opens the
 * file and hands its body to Read, which goes through the pages and their elements in file order
 * with a single reader. Fields have no markers, so each one must be consumed exactly when the
 * version says it is present, even if its value is dropped; otherwise everything after it is read
 * from the wrong place. Positions from versions before 13 are turned from pixels into percent once
 * all pages are in.
 */
#include <algorithm>
#include <string>

#include "basics/data/binary_reader.h"
#include "basics/data/data_file.h"
#include "basics/data/data_file_header.h"
#include "engine/graphics/font_cache.h"
#include "flow/front_end/font_point_size.h"
#include "flow/front_end/front_end.h"

namespace {

const DataFileFormat kFrontEndFormat{"ZelvoraFE000.001", 20, true, true, "Unexpected end of FrontEnd file."};

// The smallest element record, that of version 1.
constexpr size_t kElementRecordMinBytes = 64;
constexpr float kPixelReferenceWidth = 1280.0f;
constexpr float kPixelReferenceHeight = 768.0f;
constexpr int32_t kDroppedVideoUnits = 261;

// A count of UTF-16 units and, when 1 to capacity - 1, the units into the field. Any other
// count is all that is read, and the field keeps what it held. Returns the count.
int32_t ReadString(CBinaryReader& in, char16_t* field, size_t capacity) {
    int32_t count = 0;
    if (!in.ReadInt32(count)) return count;
    if (count <= 0 || static_cast<size_t>(count) >= capacity) return count;
    const size_t units = static_cast<size_t>(count);
    // The units are gathered here first, so a file that ends in the middle of a string leaves the
    // field unchanged. The buffer has 260 units, which is therefore the largest capacity a caller
    // may pass.
    char16_t read[kElementVideoUnits] = {};
    for (size_t i = 0; i < units; ++i) {
        uint8_t bytes[2] = {};
        if (!in.ReadBytes(bytes, 2)) return count;
        // The low byte comes first: the bytes 0x41 and 0x00 give u'A'.
        read[i] = static_cast<char16_t>(bytes[0] | (bytes[1] << 8));
    }
    std::copy_n(read, units, field);
    field[units] = u'\0';
    return count;
}

// Takes the capacity from the array itself, so a field of 64 units accepts at most 63 and keeps
// one for the terminator.
template <size_t N>
int32_t ReadString(CBinaryReader& in, char16_t (&field)[N]) {
    return ReadString(in, field, N);
}

void ReadFont(CBinaryReader& in, FrontEndElement& element) {
    element.hasFontRecord = true;
    // A face of no units is the default font's, and so is one whose count is out of range.
    element.fontFace[0] = u'\0';
    ReadString(in, element.fontFace);
    element.fontPointSize = ReadFontPointSize(in);
    in.ReadInt32(element.fontWeight);
    const int32_t font = FindOrCreateFont(element.fontFace, element.fontPointSize, false, element.fontWeight, false);
    // A negative result means no font was made, and the element falls back to the default one.
    // Both fonts start out the same; RescaleFonts is what makes them differ.
    element.font = element.scaledFont = font >= 0 ? font : kDefaultElementFont;
}

// A count of 261 is followed by that many units, which are dropped.
void ReadVideo(CBinaryReader& in, FrontEndElement& element) {
    const int32_t count = ReadString(in, element.video);
    // 261 does not fit the field's 260 units, so ReadString has consumed only the count and the
    // 522 bytes of text still lie ahead.
    if (count != kDroppedVideoUnits) return;
    in.Skip(static_cast<size_t>(kDroppedVideoUnits) * 2);
    element.video[0] = u'\0';
}

void ReadElementContent(CBinaryReader& in, int32_t version, FrontEndElement& element) {
    in.ReadInt32(element.spriteId);
    // Versions 1 and 2 store no group, and their sprites belong to group 1 rather than to the -1
    // of a fresh element.
    element.spriteGroup = 1;
    if (version >= 3) in.ReadInt32(element.spriteGroup);
    if (version >= 5) in.ReadInt32(element.reservedId);
    // The font record follows only a text with a positive count. The test uses the stored count,
    // not the field, so a count too large for the field still leads to reading a font.
    if (ReadString(in, element.text) > 0) ReadFont(in, element);
    if (version >= 5) ReadVideo(in, element);
    in.ReadInt32(element.displayFormat);
    // Version 1 has no actions, so its elements are not interactive.
    element.action = 0;
    if (version >= 2) in.ReadInt32(element.action);
}

void ReadElementPlacement(CBinaryReader& in, int32_t version, FrontEndElement& element) {
    in.ReadVector3(element.position);
    element.currentPosition = element.position;
    in.ReadUInt32(element.colour);
    in.ReadFloat(element.rotation);
    in.ReadFloat(element.spriteScale.x);
    in.ReadFloat(element.spriteScale.y);
    element.value.Read(in);
    // The flag is cleared before the version test, so that an older file does not leave the slot
    // with a value from before.
    element.centred = false;
    if (version >= 4) in.ReadFlag(element.centred);
    if (version >= 6) in.ReadFloat(element.maximum);
    element.fullScreenVideo = false;
    if (version >= 7) in.ReadFlag(element.fullScreenVideo);
}

void ReadElementTargets(CBinaryReader& in, int32_t version, FrontEndElement& element) {
    if (version >= 10) {
        in.ReadInt32(element.targetId);
        // The bytes stay raw because their type is that of the target variable, which is looked up
        // only when the value is used.
        in.ReadBytes(element.targetValue, kTargetValueBytes);
        in.ReadInt32(element.levelNumber);
    }
    // Files before 12 store no filter: every player may use their elements.
    element.playerFilter = 0;
    if (version >= 12) in.ReadInt32(element.playerFilter);
    if (version >= 14) {
        in.ReadInt32(element.transition);
        in.ReadFloat(element.transitionDelay);
        in.ReadFloat(element.transitionTime);
        in.ReadInt32(element.secondTransition);
        in.ReadFloat(element.secondTransitionDelay);
        in.ReadFloat(element.secondTransitionTime);
    }
}

void ReadElement(CBinaryReader& in, int32_t version, FrontEndElement& element) {
    // The three parts follow each other in the file in this order.
    ReadElementContent(in, version, element);
    ReadElementPlacement(in, version, element);
    ReadElementTargets(in, version, element);
}

}  // namespace

const DataFileFormat& FrontEndFileFormat() { return kFrontEndFormat; }

void CFrontEnd::Load(std::u16string_view path) {
    ReleaseSprites();
    ResetPageLooks();
    CDataFile file;
    if (!file.Open(path, kFrontEndFormat)) return;
    Read(file.Body(), file.Version());
    file.CheckTrailer();
}

bool CFrontEnd::Read(CBinaryReader& in, int32_t version) {
    // Files before version 9 hold 20 pages; this loop leaves the other 44 untouched.
    const int32_t pages = version < 9 ? kPagesBeforeVersion9 : kFrontEndPages;
    for (int32_t i = 0; i < pages && !in.IsShort(); ++i) {
        in.NameRecord("page", static_cast<size_t>(i));
        ReadPage(in, version, m_pages[i]);
    }
    if (version >= 9) in.ReadInt32(m_storedSetting);
    // The conversion needs the largest position on any page read, so it cannot be done page by
    // page.
    if (version < 13) ConvertPixelPositions(pages);
    return !in.IsShort();
}

void CFrontEnd::ReadPage(CBinaryReader& in, int32_t version, FrontEndPage& page) {
    int32_t count = 0;
    if (!in.ReadCount(count, kElementRecordMinBytes)) {
        // A negative count or one the bytes left cannot hold: nothing after it is in place.
        in.Skip(in.Remaining() + 1);
        return;
    }
    // The slots hold 192; the records past them are read so that the page's fields follow in place.
    FrontEndElement dropped;
    const std::string pageName = "page " + std::to_string(&page - m_pages);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        in.NameRecord(pageName + ", element " + std::to_string(i));
        // With a count of 200, elements 0 to 191 go to the slots, 192 to 199 are read into the
        // spare element one after another, and elementCount becomes 192.
        ReadElement(in, version, i < kPageElements ? page.elements[i] : dropped);
    }
    in.NameRecord(pageName);
    page.elementCount = std::min(count, kPageElements);
    in.ReadInt32(page.musicCue);
    in.ReadFloat(page.duration);
    in.ReadFlag(page.skippable);
    if (version >= 8) in.ReadFlag(page.showHUD);
    if (version >= 9) {
        in.ReadInt32(page.pageNumber);
        // The file has the timer link before the skip link, the reverse of their order in
        // FrontEndPage.
        in.ReadInt32(page.timerLink);
        in.ReadInt32(page.skipLink);
        ReadString(in, page.name);
    }
    if (version >= 11) {
        // Versions 11 to 13 store one pair of colours, which goes to the first player; the other
        // players' colours are not touched. In each pair the match colour comes first.
        const int32_t pairs = version >= 14 ? kFrontEndPlayers : 1;
        for (int32_t k = 0; k < pairs; ++k) {
            in.ReadUInt32(page.matchColours[k]);
            in.ReadUInt32(page.highlightColours[k]);
        }
        in.ReadUInt32(page.spareColour);
    }
    if (version >= 14) {
        for (int32_t& effect : page.particleEffects) in.ReadInt32(effect);
    }
}

// Older files place elements in pixels of the largest screen they reach, at least 1280 x 768.
void CFrontEnd::ConvertPixelPositions(int32_t pagesRead) {
    // Starting from 1280 x 768 keeps the divisor above zero and stops a layout that uses only part
    // of the screen from being stretched. If the largest x is 1600, an x of 400 becomes 25
    // percent; if none exceeds 1280, an x of 640 becomes 50.
    float largestX = kPixelReferenceWidth, largestY = kPixelReferenceHeight;
    for (int32_t p = 0; p < pagesRead; ++p) {
        for (int32_t i = 0; i < m_pages[p].elementCount; ++i) {
            largestX = std::max(largestX, m_pages[p].elements[i].position.x);
            largestY = std::max(largestY, m_pages[p].elements[i].position.y);
        }
    }
    for (int32_t p = 0; p < pagesRead; ++p) {
        for (int32_t i = 0; i < m_pages[p].elementCount; ++i) {
            CVector3& position = m_pages[p].elements[i].position;
            position.x = position.x / largestX * 100.0f;
            position.y = position.y / largestY * 100.0f;
            // ReadElementPlacement copied the pixel position here, so the converted one has to be
            // copied again.
            m_pages[p].elements[i].currentPosition = position;
        }
    }
}
