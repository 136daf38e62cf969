// The file box's making, its entries as they are populated and let go, and the choice its
// owner reads back.
#include "engine/gui/file_box.h"

#include <algorithm>
#include <set>

#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_library.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/button.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/static_text.h"
#include "engine/gui/text_box.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnails.h"
#include "engine/gui/window_flags.h"

namespace {

constexpr int32_t kButtonWidth = 60;
constexpr int32_t kButtonHeight = 19;
constexpr int32_t kButtonsFromBottom = 20;
constexpr GuiColour kButtonColour{0.9f, 0.9f, 0.9f, 1.0f};
constexpr int32_t kFilterCapacity = 63;
constexpr int32_t kFilterX = 60;
constexpr int32_t kFilterHeight = 20;
constexpr int32_t kAnyText = kTextLetters | kTextDigits | kTextPoint | kTextComma | kTextSign | kTextOther;
// Sprite library groups a sprite box lists, in order.
constexpr int32_t kSpriteGroups[] = {2, 1};


// Dereferences g_pDXGUIManager unchecked, so callers test it first, as CreateFileBox and
// PlaceSwitch do. Gives null when the manager makes no button.
CDXButton* AddPinnedButton(CDXWindow* window, int32_t x, int32_t y, int32_t w, GuiColour colour,
                           const char16_t* caption) {
    CDXButton* button = g_pDXGUIManager->AddButton(window, x, y, w, kButtonHeight, colour, caption, 0, -1, -1, -1);
    if (button) button->SetPinned(1);
    return button;
}

}  // namespace

CDXFileBox::~CDXFileBox() = default;

bool CDXFileBox::CreateFileBox(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour,
                               GuiColour highlightColour) {
    const bool fades = Create(x, y, w, h, u"", kWindowCloseBox, frameColour, highlightColour, true, nullptr);
    // Pointers from an earlier creation are dropped before anything is made. Without a GUI manager
    // they stay null, and the later steps test each control before using it. A null m_modelsButton
    // also lets PlaceSwitch build the switch again.
    m_modelsButton = m_spritesButton = nullptr;
    m_fileOkButton = m_fileCancelButton = nullptr;
    m_filterBox = nullptr;
    m_filterLabel = nullptr;
    if (g_pDXGUIManager) {
        const int32_t buttonsY = GetClientHeight() - kButtonsFromBottom;
        m_fileCancelButton = AddPinnedButton(this, kCancelX, buttonsY, kButtonWidth, kButtonColour, u"Cancel");
        m_fileOkButton = AddPinnedButton(this, kOkX, buttonsY, kButtonWidth, kButtonColour, u"OK");
        const int32_t top = GetTopBorderHeight();
        m_filterLabel = g_pDXGUIManager->AddText(this, GetLeftBorderWidth() + 5, top, 100, 16, kGuiWhite, u"Filter", 0,
                                                 nullptr);
        if (m_filterLabel) m_filterLabel->SetPinned(1);
        m_filterBox = g_pDXGUIManager->AddTextBox(this, kFilterX, top, GetClientWidth() - 65, kFilterHeight,
                                                  frameColour, u"", kAnyText);
        if (m_filterBox) {
            m_filterBox->SetMaxLength(kFilterCapacity);
            m_filterBox->SetPinned(1);
        }
    }
    m_selected = m_firstRow = 0;
    m_chosen = -1;
    m_clicked = m_fileChosen = m_scrollRestored = m_filterActive = m_twoWaySwitch = false;
    m_clickTimer = 0.0f;
    return fades;
}

// Sets up the slots and the counters only; for cached files and sprites the pictures come later,
// from LoadEntries during Update. An entity-template box stays empty here and is filled by
// AddOwnerEntry afterwards. Rows and columns are raised to at least 1 because the column count is
// used as a divisor.
void CDXFileBox::Populate(int32_t contentKind, int32_t rows, int32_t columns, bool clearOnly) {
    m_rows = std::max(rows, 1);
    m_columns = std::max(columns, 1);
    m_selected = 0;
    m_chosen = -1;
    // The entries of an earlier kind go first: a switch between Models and Sprites repopulates.
    ClearEntries();
    if (clearOnly) return;
    if (contentKind == kFileBoxModelsOrSprites) {
        // Stays set when Update later repopulates with plain models or sprites, so the switch and
        // the room kept for it survive the change of kind.
        m_twoWaySwitch = true;
        contentKind = kFileBoxModels;
    }
    // Stored only after ClearEntries, which judges by the old kind whether the pictures are the
    // box's own. Setting it earlier could delete an owner's pictures or leave the box's own ones
    // unfreed.
    m_contentKind = contentKind;
    if (m_twoWaySwitch) PlaceSwitch();
    if (FileBoxShowsCachedFiles(contentKind)) {
        const int32_t type = FileBoxAssetType(contentKind);
        // The three folders are scanned before any count is read, so the counts reflect the caches
        // as the scans leave them.
        for (int32_t kind : kFileBoxCacheKinds) ScanThumbnailFolder(type, kind);
        m_entryCount = 0;
        for (size_t cache = 0; cache < m_cacheRecords.size(); ++cache) {
            m_cacheRecords[cache] = GetThumbnailCount(type, kThumbnailSize, kThumbnailSize, kFileBoxCacheKinds[cache]);
            m_entryCount += m_cacheRecords[cache];
        }
        // One empty slot for each record: counts of 5, 3 and 2 give 10 slots. Loaded entries
        // gather at the front, and the slots still empty stay at the end.
        m_entries.resize(static_cast<size_t>(m_entryCount));
    } else if (contentKind == kFileBoxSprites) {
        // Sprite entries get their ids and groups at once; only their thumbnails wait for
        // LoadEntries.
        for (int32_t group : kSpriteGroups) AppendSprites(group);
        m_entryCount = static_cast<int32_t>(m_entries.size());
    }
    m_rememberedScroll = g_pDXGUIManager ? g_pDXGUIManager->GetFileBoxScrollPosition(contentKind) : 0;
    m_scrollRestored = false;
    m_cacheNumber = m_recordIndex = m_nextEntry = 0;
}

void CDXFileBox::PlaceSwitch() {
    if (!g_pDXGUIManager) return;
    const int32_t half = GetClientWidth() / 2;
    // The switch is made once. Repeating this on each Populate would add more buttons and push the
    // filter down by another kSwitchHeight every time.
    if (m_modelsButton) return;
    m_modelsButton = AddPinnedButton(this, GetLeftBorderWidth(), GetTopBorderHeight(), half, kGuiWhite, u"Models");
    m_spritesButton = AddPinnedButton(this, GetLeftBorderWidth() + half, GetTopBorderHeight(), half, kGuiWhite,
                                      u"Sprites");
    // The filter moves below the switch, as the thumbnails do, so the two do not overlap.
    for (CDXControl* filterRow : {static_cast<CDXControl*>(m_filterLabel), static_cast<CDXControl*>(m_filterBox)}) {
        if (filterRow) filterRow->MoveTo(filterRow->GetX(), filterRow->GetY() + kSwitchHeight);
    }
}

void CDXFileBox::AppendSprites(int32_t group) {
    const CSpriteLibraryGroup* library = g_pSpriteManager ? g_pSpriteManager->GetLibraryGroup(group) : nullptr;
    if (!library) return;
    // Several frame records can share a sprite id; the set keeps one of each in ascending order,
    // so records with ids 7, 3, 7 give the entries 3 and 7.
    std::set<int32_t> ids;
    for (const SpriteFrameRecord& record : library->records) ids.insert(record.spriteId);
    for (int32_t id : ids) {
        FileBoxEntry entry;
        entry.spriteId = id;
        entry.group = group;
        m_entries.push_back(std::move(entry));
    }
}

// Works only after Populate has set the entity-template kind; for other kinds the call is ignored.
// The count grows with each call, and the next LoadEntries marks the new entries as loaded.
void CDXFileBox::AddOwnerEntry(const char16_t* name, int32_t id, int32_t group, CSpriteFrame* picture) {
    if (m_contentKind != kFileBoxEntityTemplates) return;
    FileBoxEntry entry;
    entry.name = name ? name : u"";
    entry.spriteId = id;
    entry.group = group;
    entry.picture = picture;
    m_entries.push_back(std::move(entry));
    m_entryCount = static_cast<int32_t>(m_entries.size());
}

// Frees pictures and textures only when the box made them, judged by the current m_contentKind.
// Slots not loaded yet hold null pointers and pass through harmlessly. The selection and the
// choice are left alone; Populate resets those itself.
void CDXFileBox::ClearEntries() {
    const bool owned = m_contentKind != kFileBoxEntityTemplates;
    for (FileBoxEntry& entry : m_entries) {
        if (!owned) continue;
        delete entry.picture;
        if (entry.texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(entry.texture);
    }
    m_entries.clear();
    m_filtered.clear();
    m_entryCount = 0;
    m_cacheRecords.fill(0);
    m_unopenedCacheLogged = false;
    m_nextEntry = m_recordIndex = m_cacheNumber = 0;
}

void CDXFileBox::Destroy() {
    CDXWindow::Destroy();
    // The window let its controls go with it.
    m_modelsButton = m_spritesButton = m_fileOkButton = m_fileCancelButton = nullptr;
    m_filterBox = nullptr;
    m_filterLabel = nullptr;
    ClearEntries();
}

bool FileBoxShowsCachedFiles(int32_t contentKind) {
    return contentKind == kFileBoxTextures || contentKind == kFileBoxModels || contentKind == kFileBoxVideos;
}

// Textures and models use the same number as content kind and as asset type; only videos need
// translating.
int32_t FileBoxAssetType(int32_t contentKind) {
    return contentKind == kFileBoxVideos ? kThumbnailVideos : contentKind;
}

// Clears the flag but keeps m_chosen, so the name, id and data can still be read after the choice
// has been taken.
bool CDXFileBox::TakeFileChosen() {
    const bool chosen = m_fileChosen;
    m_fileChosen = false;
    return chosen;
}

// The result indexes m_entries, not the filtered list: ClickStep and ChooseSelected have already
// translated the place on screen.
int32_t CDXFileBox::GetSelectedIndex() const {
    return m_chosen >= 0 && m_chosen < static_cast<int32_t>(m_entries.size()) ? m_chosen : -1;
}

// The pointer leads into the entry itself, so it must not be kept across an Update that loads or a
// Populate. A chosen sprite gives an empty string, not null.
const char16_t* CDXFileBox::GetSelectedName() const {
    const int32_t index = GetSelectedIndex();
    return index < 0 ? nullptr : m_entries[static_cast<size_t>(index)].name.c_str();
}

int32_t CDXFileBox::GetSelectedId() const {
    const int32_t index = GetSelectedIndex();
    return index < 0 ? -1 : m_entries[static_cast<size_t>(index)].spriteId;
}

// Gives -1 without a choice, but 0 for a cached file, whose group keeps its default.
int32_t CDXFileBox::GetSelectedData() const {
    const int32_t index = GetSelectedIndex();
    return index < 0 ? -1 : m_entries[static_cast<size_t>(index)].group;
}

int32_t CDXFileBox::CellWidth() const { return m_contentKind == kFileBoxEntityTemplates ? 80 : kThumbnailSize; }

int32_t CDXFileBox::CellHeight() const { return m_contentKind == kFileBoxEntityTemplates ? 60 : kThumbnailSize; }

// With 5 columns, place 7 is row 1, column 2. In an entity-template box that puts the corner 8 + 2
// * 85 = 178 right of the client area's left edge and 25 + 65 = 90 below its top, or 110 with the
// switch. Render, the outline and PlaceAt share this, so what is drawn and what is clicked agree.
GuiScreenPoint CDXFileBox::CellCorner(int32_t place) const {
    const int32_t row = place / m_columns;
    const int32_t column = place % m_columns;
    return {GetClientX() + 8 + column * (CellWidth() + kCellGap),
            GetClientY() + 25 + (m_twoWaySwitch ? kSwitchHeight : 0) + row * (CellHeight() + kCellGap)};
}
