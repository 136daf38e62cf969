/*
 * Builds the bytes of a HUD file of a chosen version from records, including deliberately
 * inconsistent ones. HudFile::Bytes writes the header, the counts, then the records kind by kind
 * through one helper each, and finally the trailer. The helpers append to the same writer, so the
 * order of their calls is the layout. Stored lengths and counts can be overridden apart from the
 * data they describe.
 */
#include "tests/support/hud_file_writer.h"

#include <algorithm>

namespace testsupport {

namespace {

// Unlike BoundedText, writes the units whatever the stored length: an override of 5 with "ab"
// gives 5, then two units.
void Text(BinaryWriter& w, const HudText& text) {
    w.Int32(text.length.value_or(static_cast<int32_t>(text.text.size()))).Units(text.text);
}

// Only a length the reader takes is followed by its units.
void BoundedText(BinaryWriter& w, const HudText& text, int32_t longest) {
    const int32_t length = text.length.value_or(static_cast<int32_t>(text.text.size()));
    w.Int32(length);
    // For a longest of 63, lengths 0 and 64 stand alone, while an override of 10 with "ab" is
    // followed by just its two units.
    if (length >= 1 && length <= longest) w.Units(text.text);
}

void Value(BinaryWriter& w, const HudValueRef& value) {
    for (int32_t field : value) w.Int32(field);
}

void Placement(BinaryWriter& w, const HudSpritePlacement& p) {
    w.Vector3(p.x, p.y, p.z).Float(p.rotation).Float(p.scaleX).Float(p.scaleY).UInt32(p.colour);
}

void Sprite(BinaryWriter& w, int32_t v, const HudSpriteRecord& r) {
    w.Int32(r.spriteId);
    if (v >= 3) w.Int32(r.group);
    Placement(w, r.placement);
    w.Int32(r.displayFormat);
    Value(w, r.value);
    if (v >= 8) Text(w, r.propertyName);
    if (v >= 4) w.Int32(r.popUpUid);
    if (v >= 5) w.Byte(r.centred);
    if (v >= 7) w.Float(r.maximum);
    if (v >= 9) w.Byte(r.spareFlag);
}

void TextElement(BinaryWriter& w, int32_t v, const HudTextRecord& r) {
    BoundedText(w, r.text, 63);
    w.Int32(r.displayFormat);
    Value(w, r.value);
    if (v >= 8) Text(w, r.propertyName);
    w.Vector3(r.x, r.y, r.z).UInt32(r.colour);
    BoundedText(w, r.face, 63);
    w.Int32(r.pointSize).Int32(r.weight);
    if (v >= 4) w.Int32(r.popUpUid);
    if (v >= 5) w.Byte(r.centred);
}

void Video(BinaryWriter& w, int32_t v, const HudVideoRecord& r) {
    BoundedText(w, r.fileName, 259);
    w.Vector3(r.x, r.y, r.z).Float(r.placement).Float(r.width).Float(r.height);
    // These need no version test, as Bytes writes videos only from version 6 on.
    w.Int32(r.spare).Int32(r.popUpUid).Byte(r.flag);
    if (v >= 9) w.Byte(r.secondFlag);
}

void TouchSprite(BinaryWriter& w, int32_t v, const HudTouchSprite& s) {
    w.Int32(s.spriteId);
    if (v >= 3) w.Int32(s.group);
    // A negative id ends the entry early, so base and knob can differ in size within one record.
    if (s.spriteId >= 0) Placement(w, s.placement);
}

void Touch(BinaryWriter& w, int32_t v, const HudTouchRecord& r) {
    TouchSprite(w, v, r.base);
    TouchSprite(w, v, r.knob);
    w.Int32(r.control);
    if (v >= 5) w.Byte(r.centred);
}

void PopUp(BinaryWriter& w, int32_t v, const HudPopUpRecord& r) {
    w.Int32(r.uid);
    BoundedText(w, r.name, 31);
    w.Byte(r.flag).Float(r.duration).Int32(r.soundCue);
    if (v >= 9) w.Byte(r.secondFlag);
}

// Only the stored number can be overridden; the caller's loops still write every record there is.
template <typename Record>
int32_t CountOf(const std::optional<int32_t>& stored, const std::vector<Record>& records) {
    return stored.value_or(static_cast<int32_t>(records.size()));
}

}  // namespace

std::vector<uint8_t> HudFile::Bytes() const {
    BinaryWriter w;
    const int32_t v = version;
    w.Header(magic, v);
    // These counts stand together ahead of all records, and their order matches that of the record
    // loops below. The pop-ups differ: their count comes directly before them.
    w.Int32(CountOf(spriteCount, sprites)).Int32(CountOf(textCount, texts));
    if (v >= 6) w.Int32(CountOf(videoCount, videos));
    if (v >= 2) w.Int32(CountOf(touchCount, touchControls));
    for (const HudSpriteRecord& r : sprites) Sprite(w, v, r);
    for (const HudTextRecord& r : texts) TextElement(w, v, r);
    if (v >= 6) {
        for (const HudVideoRecord& r : videos) Video(w, v, r);
    }
    if (v >= 2) {
        for (const HudTouchRecord& r : touchControls) Touch(w, v, r);
    }
    if (v >= 4) {
        w.Int32(CountOf(popUpCount, popUps));
        for (const HudPopUpRecord& r : popUps) PopUp(w, v, r);
        w.Int32(storedSetting);
    }
    // Has a magic of its own, so header and trailer can be made to disagree.
    w.Trailer(trailerMagic, v);
    std::vector<uint8_t> bytes = w.Data();
    // The min stops the subtraction from wrapping: cutting 1000 bytes from 300 leaves an empty
    // file.
    bytes.resize(bytes.size() - std::min(cutBytes, bytes.size()));
    return bytes;
}

}  // namespace testsupport
