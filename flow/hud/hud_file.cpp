/*
 * Loads a HUD file into the arrays that the HUD draws from. LoadFile empties the HUD, opens the
 * file, lets ReadFile take the body, converts the pixel positions of older versions and checks the
 * trailer last. The body is read strictly in sequence, so each reader has to take exactly the
 * bytes that its version stored; a version test around a read marks a field that older files lack.
 * Odd values are handed to the Check functions, which only tell of them, and reading goes on.
 * Pop-ups come after the elements that refer to them, so those references are checked at the very
 * end.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "basics/data/data_file.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_manager.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "flow/front_end/font_point_size.h"
#include "flow/hud/hud.h"
#include "flow/hud/hud_record_checks.h"
#include "platform/os/text.h"

namespace {

const DataFileFormat kHudFileFormat{"ZelvoraHUD000.001", 21, true, true, "Unexpected end of HUD file."};

// The smallest record of each list in the oldest layout, which bounds a stored count.
constexpr size_t kSmallestSpriteElement = 60;
constexpr size_t kSmallestTextElement = 60;
// The 4-byte count of an empty file name, 12 for the position, 4 for the placement, 8 for the
// size, 4 each for the two integers and one flag byte make 37. The second flag byte exists only
// from version 9.
constexpr size_t kSmallestVideoElement = 37;
// Two sprite ids and the control number, 4 bytes each: a negative id has no placement after it,
// and the groups come only with version 3.
constexpr size_t kSmallestTouchControl = 12;
// 4 for the UID, 4 for the count of an empty name, 1 for the flag, 4 for the duration and 4 for
// the sound cue.
constexpr size_t kSmallestPopUp = 17;

// Property indexes of the sprite and text values that later versions moved.
constexpr int32_t kOldSpriteValueIndex = 20;
constexpr int32_t kOldTextValueIndex = 21;
constexpr int32_t kPropertyIndexShift = 2;

// Older files placed everything in pixels of at least this size.
constexpr float kReferenceWidth = 1280.0f;
// Both reference sizes are only the starting point: ConvertPixelPositions raises them when an
// element reaches further.
constexpr float kReferenceHeight = 768.0f;

constexpr int32_t kSpriteLayer = 1;

// Shared by ReadList and CheckPopUpUids, so that both name a record the same way in the damage
// log.
constexpr const char* kSpriteElementKind = "sprite element";
constexpr const char* kTextElementKind = "text element";
// Decides two things that must agree: below it positions skip the percent check and LoadFile
// converts them; from it on they are checked and left alone.
constexpr int32_t kFirstPercentVersion = 10;

// The 28 bytes that sprite elements and touch sprites have in common: 12 for the position, 4 for
// the rotation, 8 for the scale and 4 for the colour.
struct Placement {
    CVector3 position{0.0f, 0.0f, 0.0f};
    float rotation = 0.0f;
    CVector2 scale{1.0f, 1.0f};
    uint32_t colour = 0xFFFFFFFF;
};

Placement ReadPlacement(CBinaryReader& in) {
    Placement placement;
    in.ReadVector3(placement.position);
    in.ReadFloat(placement.rotation);
    in.ReadFloat(placement.scale.x);
    in.ReadFloat(placement.scale.y);
    in.ReadUInt32(placement.colour);
    return placement;
}

// Takes one byte of the colour and maps 0 to 255 onto 0 to 1: shift 16 of 0xFF336699 gives 0x33,
// so 51 / 255 = 0.2.
float ColourByte(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

void Apply(const Placement& placement, CSprite* sprite) {
    // The placement has been read from the file by now, so a missing sprite costs only its looks
    // and not the reader's place.
    if (!sprite) return;
    sprite->SetPosition(placement.position.x, placement.position.y, placement.position.z, kSpriteSpaceScreen);
    sprite->SetRotation(placement.rotation);
    sprite->SetScale(placement.scale.x, placement.scale.y);
    const uint32_t c = placement.colour;
    // The top byte goes last: a colour packed as 0xAARRGGBB arrives as red, green, blue, alpha.
    sprite->SetColour(ColourByte(c, 16), ColourByte(c, 8), ColourByte(c, 0), ColourByte(c, 24));
}

// Gives null when there is no sprite manager or it makes no sprite, so callers have to carry on
// with null.
CSprite* MakeSprite(int32_t group, int32_t spriteId) {
    CSprite* sprite = g_pSpriteManager ? g_pSpriteManager->CreateSprite(group, spriteId) : nullptr;
    if (sprite) {
        sprite->SetPosition(0.0f, 0.0f, 0.0f, kSpriteSpaceScreen);
        sprite->SetLayer(kSpriteLayer);
    }
    return sprite;
}

void DeleteSprite(CSprite* sprite) {
    if (sprite && g_pSpriteManager) g_pSpriteManager->DeleteSprite(sprite);
}

// Older files stored the index itself; newer ones the name, which binds it again.
void ReadValue(CBinaryReader& in, int32_t version, int32_t oldIndex, PropertyRef& value) {
    value.Read(in);
    if (version < 8) {
        // No name follows the value in these versions, so the old position is translated by
        // number: 20 becomes 22 for a sprite and 21 becomes 23 for a text. Other indexes stay as
        // stored.
        if (value.propertyIndex == oldIndex) value.propertyIndex = oldIndex + kPropertyIndexShift;
        if (value.propertyIndex >= 0) CheckShownValue(in, value);
        return;
    }
    char16_t name[kPropertyNameUnits] = {};
    in.ReadCountedString(name, StringCountRule::Cut);
    // No index and no name means that the element shows no value. A negative index with a name
    // goes on, because the name alone can still supply the index.
    if (value.propertyIndex < 0 && name[0] == u'\0') return;
    CheckShownValue(in, value);
    const int32_t index = value.FindPropertyIndex(name);
    // The name wins over the stored number, which may belong to another property order. When the
    // name is not found, the stored index stays in force.
    if (index >= 0) {
        value.propertyIndex = index;
    } else if (name[0] != u'\0') {
        CheckPropertyName(in, value, name);
    }
}

// Positions were stored in pixels before they were in percent.
void CheckPlacement(CBinaryReader& in, int32_t version, const CVector3& position, const CVector2& scale) {
    // A pixel x of 640 is an ordinary place on the screen, but as a percentage it would be
    // reported as far outside it.
    if (version >= kFirstPercentVersion) CheckPercentPosition(in, position);
    CheckScale(in, scale);
}

std::unique_ptr<HUDSpriteElement> ReadSpriteElement(CBinaryReader& in, int32_t version) {
    auto element = std::make_unique<HUDSpriteElement>();
    in.ReadInt32(element->spriteId);
    if (version >= 3) in.ReadInt32(element->spriteGroup);
    // The sprite is made as soon as its ids are known, but the placement is read even when this
    // gives null, since its bytes are in the file either way.
    element->sprite = MakeSprite(element->spriteGroup, element->spriteId);
    CheckHudSprite(in, element->spriteGroup, element->spriteId, element->sprite);
    const Placement placement = ReadPlacement(in);
    CheckPlacement(in, version, placement.position, placement.scale);
    element->position = placement.position;
    element->scale = placement.scale;
    Apply(placement, element->sprite);
    in.ReadInt32(element->displayFormat);
    CheckSpriteFormat(in, element->displayFormat);
    ReadValue(in, version, kOldSpriteValueIndex, element->value);
    if (version >= 4) in.ReadInt32(element->popUpUid);
    // The check runs only if the byte was really read, so a file that ends here is not also blamed
    // for a bad flag.
    if (version >= 5 && in.ReadByte(element->centred)) CheckCentred(in, element->centred);
    if (version >= 7) in.ReadFloat(element->maximum);
    if (version >= 9) in.ReadByte(element->spareFlag);
    return element;
}

// The count a counted string about to be read stores, without moving the reader.
int32_t StoredCount(const CBinaryReader& in) {
    // The copy has its own position, so reading from it leaves the caller's reader at the count.
    CBinaryReader ahead = in;
    // The real read comes next and meets the same bytes; without this the same damage could be
    // told twice.
    ahead.SetDamageLog(nullptr);
    int32_t count = 0;
    ahead.ReadInt32(count);
    return count;
}

int32_t ReadFont(CBinaryReader& in) {
    char16_t face[kHudTextUnits] = {};
    int32_t weight = 0;
    // Has to come before the string is read: CheckFontFace needs the count as stored, and the
    // buffer alone cannot show that a name was too long.
    const int32_t count = StoredCount(in);
    in.ReadCountedString(face, StringCountRule::Refuse);
    CheckFontFace(in, count, kHudTextUnits, face);
    const int32_t pointSize = ReadFontPointSize(in);
    in.ReadInt32(weight);
    return FindOrCreateFont(face, pointSize, false, weight, false);
}

std::unique_ptr<HUDTextElement> ReadTextElement(CBinaryReader& in, int32_t version) {
    auto element = std::make_unique<HUDTextElement>();
    in.ReadCountedString(element->text, StringCountRule::Refuse);
    in.ReadInt32(element->displayFormat);
    CheckTextFormat(in, element->displayFormat);
    ReadValue(in, version, kOldTextValueIndex, element->value);
    if (in.ReadVector3(element->position) && version >= kFirstPercentVersion) {
        CheckPercentPosition(in, element->position);
    }
    in.ReadUInt32(element->colour);
    element->font = ReadFont(in);
    if (version >= 4) in.ReadInt32(element->popUpUid);
    if (version >= 5 && in.ReadByte(element->centred)) CheckCentred(in, element->centred);
    return element;
}

// The pop-up UID needs no version test here: videos exist only from version 6, and pop-ups from
// version 4.
std::unique_ptr<HUDVideoElement> ReadVideoElement(CBinaryReader& in, int32_t version) {
    auto element = std::make_unique<HUDVideoElement>();
    in.ReadCountedString(element->fileName, StringCountRule::Refuse);
    in.ReadVector3(element->position);
    in.ReadFloat(element->placement);
    in.ReadFloat(element->size.x);
    in.ReadFloat(element->size.y);
    in.ReadInt32(element->spare);
    in.ReadInt32(element->popUpUid);
    in.ReadByte(element->flags[0]);
    if (version >= 9) in.ReadByte(element->flags[1]);
    return element;
}

// One of the control's two sprites; only a sprite that is named has a placement.
CSprite* ReadTouchSprite(CBinaryReader& in, int32_t version, int32_t& spriteId, int32_t& group, CVector3& position) {
    in.ReadInt32(spriteId);
    group = 1;
    if (version >= 3) in.ReadInt32(group);
    // Nothing more is stored for a sprite that is not named. Reading a placement here would
    // swallow the fields that follow and put the rest of the file out of step.
    if (spriteId < 0) return nullptr;
    CSprite* sprite = MakeSprite(group, spriteId);
    CheckHudSprite(in, group, spriteId, sprite);
    const Placement placement = ReadPlacement(in);
    CheckPlacement(in, version, placement.position, placement.scale);
    Apply(placement, sprite);
    position = placement.position;
    return sprite;
}

std::unique_ptr<HUDTouchControl> ReadTouchControl(CBinaryReader& in, int32_t version) {
    auto control = std::make_unique<HUDTouchControl>();
    control->baseSprite =
        ReadTouchSprite(in, version, control->baseSpriteId, control->baseSpriteGroup, control->position);
    control->knobSprite =
        ReadTouchSprite(in, version, control->knobSpriteId, control->knobSpriteGroup, control->position);
    in.ReadInt32(control->control);
    if (version >= 5 && in.ReadByte(control->centred)) CheckCentred(in, control->centred);
    return control;
}

void ReadPopUp(CBinaryReader& in, int32_t version, HUDPopUp& popUp) {
    in.ReadInt32(popUp.uid);
    in.ReadCountedString(popUp.name, StringCountRule::Refuse);
    in.ReadByte(popUp.flag);
    in.ReadFloat(popUp.duration);
    in.ReadInt32(popUp.soundCue);
    if (version >= 9) in.ReadByte(popUp.secondFlag);
}

// Records past the end of a list are read, so that the rest of the file stays in step, and
// dropped with their sprites.
void Drop(std::unique_ptr<HUDSpriteElement> element) { DeleteSprite(element->sprite); }
// Either sprite may be null, which DeleteSprite passes over.
void Drop(std::unique_ptr<HUDTouchControl> control) {
    DeleteSprite(control->baseSprite);
    DeleteSprite(control->knobSprite);
}
// Text and video records have no sprite to delete, so the end of the unique_ptr parameter frees
// all that is needed.
void Drop(std::unique_ptr<HUDTextElement>) {}
void Drop(std::unique_ptr<HUDVideoElement>) {}

// Where each kept record of the list began.
template <typename Record, size_t N, typename Reader>
std::vector<size_t> ReadList(CBinaryReader& in, int32_t version, int32_t count, const char* kind,
                             std::array<Record*, N>& slots, Reader read) {
    std::vector<size_t> starts;
    // BeginRecord can end the list before the count is reached, so fewer records than announced
    // may be kept.
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        in.NameRecord(kind, static_cast<size_t>(i));
        const size_t start = in.Position();
        std::unique_ptr<Record> record = read(in, version);
        // With 8 slots and a count of 10, records 8 and 9 are still read but then dropped. Slots
        // and starts are filled together, so starts[i] belongs to slots[i].
        if (static_cast<size_t>(i) < N) {
            // The array takes over ownership through a raw pointer and nothing frees what the slot
            // held before, which is why LoadFile calls ReleaseAll first.
            slots[static_cast<size_t>(i)] = record.release();
            starts.push_back(start);
        } else {
            Drop(std::move(record));
        }
    }
    return starts;
}

// An element shown by a pop-up that the file does not hold is never shown.
template <typename Record, size_t N, size_t P>
void CheckPopUpUids(CBinaryReader& in, const char* kind, const std::array<Record*, N>& slots,
                    const std::vector<size_t>& starts, const std::array<HUDPopUp, P>& popUps) {
    for (size_t i = 0; i < starts.size(); ++i) {
        const Record* record = slots[i];
        // A negative UID means that the element belongs to no pop-up.
        if (!record || record->popUpUid < 0) continue;
        const int32_t uid = record->popUpUid;
        if (std::any_of(popUps.begin(), popUps.end(), [uid](const HUDPopUp& popUp) { return popUp.uid == uid; })) {
            continue;
        }
        // The reader has moved on to later records, so both the record's name and its starting
        // byte have to be given again for the report.
        in.NameRecord(kind, i);
        in.ReportDamageAt(starts[i], os::FormatNarrow("a pop-up UID of %d that no pop-up of the file has; the element "
                                                      "is never shown",
                                                      uid));
    }
}

CVector3 PixelsToPercent(const CVector3& pixels) {
    return g_pBaseGame ? g_pBaseGame->PixelsToPercent(pixels, -1.0f, -1.0f) : pixels;
}

}  // namespace

void CHUD::LoadFile(std::u16string_view path) {
    // Comes before the open, so a file that cannot be opened leaves an empty HUD and not the
    // previous one.
    ReleaseAll();
    CDataFile file;
    if (!file.Open(path, kHudFileFormat)) return;
    ReadFile(file);
    // Needs the whole body read, because the furthest element of all decides what 100 percent is.
    if (file.Version() < kFirstPercentVersion) ConvertPixelPositions();
    file.CheckTrailer();
}

void CHUD::ReadFile(CDataFile& file) {
    CBinaryReader& in = file.Body();
    const int32_t version = file.Version();
    int32_t spriteCount = 0, textCount = 0, videoCount = 0, touchCount = 0;
    // All the counts stand together before the first record, videos ahead of touch controls. A
    // list that the version lacks keeps a count of 0 and is passed over by ReadList.
    in.ReadCount(spriteCount, kSmallestSpriteElement);
    in.ReadCount(textCount, kSmallestTextElement);
    if (version >= 6) in.ReadCount(videoCount, kSmallestVideoElement);
    if (version >= 2) in.ReadCount(touchCount, kSmallestTouchControl);
    const std::vector<size_t> spriteStarts =
        ReadList(in, version, spriteCount, kSpriteElementKind, m_sprites, ReadSpriteElement);
    const std::vector<size_t> textStarts = ReadList(in, version, textCount, kTextElementKind, m_texts, ReadTextElement);
    ReadList(in, version, videoCount, "video element", m_videos, ReadVideoElement);
    ReadList(in, version, touchCount, "touch control", m_touchControls, ReadTouchControl);
    // Stands before the version test so that a file without pop-ups still leaves them cleared.
    ClearPopUps();
    if (version < 4) return;
    int32_t popUpCount = 0;
    in.ReadCount(popUpCount, kSmallestPopUp);
    for (int32_t i = 0; i < popUpCount && in.BeginRecord(); ++i) {
        in.NameRecord("pop-up", static_cast<size_t>(i));
        // Takes the pop-ups past the end of the array, whose bytes must be read to reach the
        // setting after them.
        HUDPopUp dropped;
        ReadPopUp(in, version, i < kHudPopUpCount ? m_popUps[static_cast<size_t>(i)] : dropped);
    }
    in.ReadInt32(m_storedSetting);
    CheckPopUpUids(in, kSpriteElementKind, m_sprites, spriteStarts, m_popUps);
    CheckPopUpUids(in, kTextElementKind, m_texts, textStarts, m_popUps);
}

// Works in two passes: the first finds the extent of the old layout, the second divides by it.
// With one pass, early elements would be divided by a smaller extent than later ones.
void CHUD::ConvertPixelPositions() {
    float width = kReferenceWidth;
    float height = kReferenceHeight;
    for (const HUDSpriteElement* element : m_sprites) {
        if (!element || !element->sprite) continue;
        const CSprite& sprite = *element->sprite;
        // A sprite at x 1500 with a frame 200 wide raises the width to 1600; one at x 800 then
        // lands at 50 percent.
        width = std::max(width, sprite.GetX() + static_cast<float>(sprite.GetFrameWidth()) / 2.0f);
        height = std::max(height, sprite.GetY() + static_cast<float>(sprite.GetFrameHeight()) / 2.0f);
    }
    for (const HUDTextElement* element : m_texts) {
        if (!element) continue;
        width = std::max(width, element->position.x);
        height = std::max(height, element->position.y);
    }
    for (HUDSpriteElement* element : m_sprites) {
        if (!element || !element->sprite) continue;
        // Reads the pixels from the sprite, where Apply put them, and writes the percentage to the
        // element, which is what drawing uses.
        element->position.x = element->sprite->GetX() / width * 100.0f;
        element->position.y = element->sprite->GetY() / height * 100.0f;
    }
    for (HUDTextElement* element : m_texts) {
        if (!element) continue;
        element->position.x = element->position.x / width * 100.0f;
        element->position.y = element->position.y / height * 100.0f;
    }
    for (HUDTouchControl* control : m_touchControls) {
        // Touch controls and videos go through the game's own conversion and not the extent
        // measured above; without a game they keep their pixels.
        if (control) control->position = PixelsToPercent(control->position);
    }
    for (HUDVideoElement* element : m_videos) {
        if (element) element->position = PixelsToPercent(element->position);
    }
}
