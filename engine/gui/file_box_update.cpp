// The file box's frame: its size fitted to its cells, a hundred entries loaded and sorted in,
// the filter, clicks and keys that choose, the buttons and the close box, the scroll range,
// the hovered name and the first row shown.
#include <algorithm>

#include "basics/error_context.h"
#include "basics/frame_time.h"
#include "basics/logging.h"
#include "basics/text_matching.h"
#include "engine/gui/button.h"
#include "engine/gui/file_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/scroll_bar.h"
#include "engine/gui/text_box.h"
#include "engine/gui/thumb_raw_file.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnail_makers.h"
#include "engine/gui/thumbnails.h"
#include "platform/input/key_codes.h"
#include "platform/os/case_fold.h"
#include "platform/os/debugger_output.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

constexpr size_t kFilterLooked = 32;
constexpr int32_t kFrameExtra = 30;
constexpr int32_t kWidthExtra = 15;
constexpr int32_t kFilterGap = 5;
constexpr int32_t kScrollBarShorter = 30;
constexpr int32_t kButtonsFromBottom = 20;

// Both names are lowered, so "apple" comes before "Zebra" whatever their case. Names differing
// only in case count as equal.
bool NameBefore(const std::u16string& a, const std::u16string& b) {
    return os::ToLowerSimple(a) < os::ToLowerSimple(b);
}

}  // namespace

// Runs the frame in a fixed order: fit, load, filter, then input, so clicks and keys act on the
// list as it stands after loading. A hidden box does nothing, not even load.
void CDXFileBox::Update() {
    ZOVK_TRY("CDXFileBox::Update");
    if (!m_visible) return;
    CDXWindow::Update();
    FitToCells();
    // A release is taken as a click only if entries were already loaded before this frame, so the
    // frame that loads the first ones cannot also choose one.
    const int32_t loadedBefore = m_nextEntry;
    LoadEntries();
    UpdateScrollRange();
    RestoreScroll();
    MarkShownEntries();
    const GuiMouse mouse = GetGuiMouse();
    // Tests where the button went down, not where it came up, so a drag that starts on the scroll
    // bar and ends over a thumbnail chooses nothing.
    const bool onScrollBar = m_scrollBar && m_scrollBar->GetRange() > 0 && m_scrollBar->HitTest(mouse.pressX, mouse.pressY);
    if (IsGuiRelease(mouse) && loadedBefore > 0 && m_inputArmed && !onScrollBar) ClickStep();
    // KeyboardStep is reached only when the box is the top window; otherwise the keys are left to
    // others.
    const bool keyboardMoved = g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this && KeyboardStep();
    TakeButtons();
    // The range is worked out again because MarkShownEntries may have changed the filtered list
    // since the first call.
    UpdateScrollRange();
    ShowHoverName();
    FollowSelection(keyboardMoved);
    // TakeClicked comes before the kind test, so a click on the kind already shown is used up
    // without reloading. Repopulating comes after the steps that read entries; loading then starts
    // with the next Update.
    if (m_modelsButton && m_modelsButton->TakeClicked() && m_contentKind != kFileBoxModels) {
        Populate(kFileBoxModels, m_rows, m_columns, false);
    }
    if (m_spritesButton && m_spritesButton->TakeClicked() && m_contentKind != kFileBoxSprites) {
        Populate(kFileBoxSprites, m_rows, m_columns, false);
    }
    m_clickTimer -= GetFrameTime();
    ZOVK_END_TRY();
}

void CDXFileBox::FitToCells() {
    const int32_t filter = m_filterBox ? m_filterBox->GetHeight() + kFilterGap : 0;
    // Four rows of template cells need 4 * 65 + 30 = 290, to which the borders, the filter row and
    // the switch are added.
    const int32_t h = m_rows * (CellHeight() + kCellGap) + kFrameExtra + GetTopBorderHeight() +
                      GetBottomBorderHeight() + filter + (m_twoWaySwitch ? kSwitchHeight : 0);
    // Uses the range left by the previous frame, as this frame's is worked out after loading.
    const bool barShown = m_scrollBar && m_scrollBar->GetRange() > 0;
    const int32_t w = m_columns * (CellWidth() + kCellGap) + kWidthExtra + 2 * GetLeftBorderWidth() +
                      (barShown ? m_scrollBar->GetWidth() : 0);
    PlaceSize(w, h);
    if (m_scrollBar) {
        m_scrollBar->MoveTo(w - m_scrollBar->GetWidth() - GetLeftBorderWidth() - kCellGap, m_scrollBar->GetY());
        m_scrollBar->SetHeight(GetClientHeight() - kScrollBarShorter);
    }
    const int32_t buttonsY = h - GetBottomBorderHeight() - kButtonsFromBottom;
    // A box fitted narrower than the buttons' places moves the pair left, so that OK ends
    // inside the frame.
    const int32_t okWidth = m_fileOkButton ? m_fileOkButton->GetWidth() : 0;
    // An OK button 60 wide ends at 300. If the inner edge less the gap is at 250, both buttons
    // move left by 50, to 190 and 90.
    const int32_t shift = std::max(0, kOkX + okWidth - (GetLeftBorderWidth() + GetInnerWidth() - kCellGap));
    if (m_fileOkButton) m_fileOkButton->MoveTo(kOkX - shift, buttonsY);
    if (m_fileCancelButton) m_fileCancelButton->MoveTo(kCancelX - shift, buttonsY);
}

void CDXFileBox::LoadEntries() {
    for (int32_t n = 0; n < kEntriesPerFrame && m_nextEntry < m_entryCount; ++n) {
        if (m_contentKind == kFileBoxEntityTemplates) {
            // The owner's entries arrive with their pictures, so all of them count as loaded in
            // one step.
            m_nextEntry = m_entryCount;
        } else if (m_contentKind == kFileBoxSprites) {
            FileBoxEntry& entry = m_entries[static_cast<size_t>(m_nextEntry)];
            MakeSpriteThumbnail(entry.group, entry.spriteId, kThumbnailSize, kThumbnailSize, entry.picture,
                                entry.texture);
            ++m_nextEntry;
        } else if (FileBoxShowsCachedFiles(m_contentKind)) {
            // A failed record also uses up one of the frame's turns. It leaves m_nextEntry alone
            // and lowers m_entryCount instead, so the loop still comes to an end.
            LoadCachedEntry();
        }
    }
}

bool CDXFileBox::LoadCachedEntry() {
    // Passes over caches that are used up or empty: counts of 0, 3 and 2 begin with the second
    // cache. It stops at the last one, so m_cacheNumber remains a valid index.
    while (m_cacheNumber + 1 < static_cast<int32_t>(m_cacheRecords.size()) &&
           m_recordIndex >= m_cacheRecords[static_cast<size_t>(m_cacheNumber)]) {
        ++m_cacheNumber;
        m_recordIndex = 0;
    }
    const int32_t type = FileBoxAssetType(m_contentKind);
    const std::u16string path = ThumbnailCachePath(type, kFileBoxCacheKinds[m_cacheNumber]);
    CThumbRawFile file;
    if (!file.Open(path, os::File::Mode::Read)) {
        // One message until ClearEntries resets the flag, however many caches fail to open.
        if (!m_unopenedCacheLogged) LogSystemMessage("Thumbnail cache %s cannot be opened.\n", os::Utf16ToUtf8(path).c_str());
        m_unopenedCacheLogged = true;
        DropUnloadedOfCache();
        return false;
    }
    FileBoxEntry entry;
    const bool loaded = LoadThumbnail(m_recordIndex, kThumbnailSize, kThumbnailSize, entry.picture, entry.texture,
                                      entry.name, &file, type, m_cacheNumber);
    // Advances before the result is looked at, so a record that fails is not tried again.
    ++m_recordIndex;
    if (!loaded) {
        // A record gone short or damaged since the count was taken.
        DropEntries(1);
        return false;
    }
    os::DebuggerOutputW(entry.name + u"\n");
    InsertSorted(std::move(entry));
    return true;
}

void CDXFileBox::DropUnloadedOfCache() {
    const auto cache = static_cast<size_t>(m_cacheNumber);
    // With 10 records and 4 already read, 6 slots go. Setting the index to the record count then
    // makes LoadCachedEntry move to the next cache.
    DropEntries(std::max(m_cacheRecords[cache] - m_recordIndex, 0));
    m_recordIndex = m_cacheRecords[cache];
}

void CDXFileBox::DropEntries(int32_t count) {
    // The slots not loaded yet are the last ones.
    count = std::min(count, m_entryCount - m_nextEntry);
    m_entries.resize(m_entries.size() - static_cast<size_t>(count));
    m_entryCount -= count;
}

// Needs the first m_nextEntry entries sorted and an empty slot right after them, which the test in
// LoadEntries provides. An equal name goes after those already there, so the project's file
// precedes the program folder's of the same name.
void CDXFileBox::InsertSorted(FileBoxEntry entry) {
    const auto loadedEnd = m_entries.begin() + m_nextEntry;
    const auto place = std::upper_bound(m_entries.begin(), loadedEnd, entry, [](const FileBoxEntry& a, const FileBoxEntry& b) {
        return NameBefore(a.name, b.name);
    });
    // The later entries move down into the empty slot of this one.
    const auto at = place - m_entries.begin();
    // Erasing the empty slot before inserting keeps the size equal to m_entryCount. The place is
    // held as an index because the erase invalidates deque iterators.
    m_entries.erase(loadedEnd);
    m_entries.insert(m_entries.begin() + at, std::move(entry));
    ++m_nextEntry;
}

void CDXFileBox::RestoreScroll() {
    // Waits until every entry has loaded, since the range grows with them. This is tried once; a
    // remembered position beyond the range is dropped, and later scrolling by the user is not
    // overridden.
    if (m_scrollRestored || m_nextEntry < m_entryCount || !m_scrollBar) return;
    if (m_rememberedScroll <= m_scrollBar->GetRange()) SetScrollPosition(m_rememberedScroll);
    m_scrollRestored = true;
}

void CDXFileBox::MarkShownEntries() {
    for (int32_t i = 0; i < m_entryCount; ++i) m_entries[static_cast<size_t>(i)].displayIndex = i;
    m_filtered.clear();
    // Only the first 32 characters take part in matching, though the box accepts 63.
    const std::u16string filter = m_filterBox ? std::u16string(m_filterBox->GetEditText()).substr(0, kFilterLooked)
                                              : std::u16string();
    m_filterActive = !filter.empty();
    if (!m_filterActive) return;
    int32_t shown = 0;
    // Slots not loaded yet have no name and are left out. For "Oak", "Rock", "Oakley" and the
    // filter "oak", m_filtered becomes 0, 2 and the display indices 0, -1, 1.
    for (int32_t i = 0; i < m_nextEntry; ++i) {
        FileBoxEntry& entry = m_entries[static_cast<size_t>(i)];
        if (FindSubstringNoCase(entry.name.c_str(), filter.c_str())) {
            entry.displayIndex = shown++;
            m_filtered.push_back(i);
        } else {
            entry.displayIndex = -1;
        }
    }
}

void CDXFileBox::ClickStep() {
    const GuiMouse mouse = GetGuiMouse();
    // Where another window lies over the box at the mouse, the click chooses nothing. The click
    // flag and timer below are set in either case.
    if (!g_pDXGUIManager || g_pDXGUIManager->IsTopWindowAt(this)) {
        const int32_t entry = EntryShownAt(PlaceAt(mouse.x, mouse.y));
        if (entry >= 0) {
            m_chosen = entry;
            m_fileChosen = true;
            ClearGuiLeftButton();
        }
    }
    m_clicked = true;
    m_clickTimer = kClickTime;
}

// Returns true only for Up and Down, the moves that change the row by one and that FollowSelection
// scrolls after.
bool CDXFileBox::KeyboardStep() {
    const int32_t shown = ShownCount();
    bool moved = false;
    if (IsGuiKeyPressed(input::DIK_UP) && m_selected >= m_columns) {
        m_selected -= m_columns;
        moved = true;
    }
    // Moves only if an entry is shown directly below: with 5 columns and 12 shown, 6 goes to 11,
    // while 7 stays.
    if (IsGuiKeyPressed(input::DIK_DOWN) && m_selected + m_columns < shown) {
        m_selected += m_columns;
        moved = true;
    }
    if (IsGuiKeyPressed(input::DIK_LEFT) && m_selected > 0) --m_selected;
    if (IsGuiKeyPressed(input::DIK_RIGHT) && m_selected + 1 < shown) ++m_selected;
    if (IsGuiKeyPressed(input::DIK_RETURN)) ChooseSelected();
    if (IsGuiKeyPressed(input::DIK_ESCAPE)) m_cancelled = true;
    return moved;
}

void CDXFileBox::ChooseSelected() {
    // With the filter on, the selection counts among the entries shown: outside them it names
    // an entry the user cannot see, so nothing is chosen.
    const int32_t entry = m_selected >= 0 && m_selected < ShownCount()
                              ? (m_filterActive ? m_filtered[static_cast<size_t>(m_selected)] : m_selected)
                              : -1;
    if (entry < 0) return;
    m_chosen = entry;
    m_fileChosen = true;
}

// OK does the same as Enter, so it chooses nothing when the filter hides every entry.
void CDXFileBox::TakeButtons() {
    if (m_fileOkButton && m_fileOkButton->TakeClicked()) ChooseSelected();
    if (m_fileCancelButton && m_fileCancelButton->TakeClicked()) m_cancelled = true;
    if (m_closed && m_cancelled && !m_visible) {
        // Shown again so that the owner reads the outcome and removes it.
        SetVisible(true, true);
    }
}

void CDXFileBox::UpdateScrollRange() {
    if (!m_scrollBar) return;
    // Rounds up: 12 entries in 5 columns need 3 rows. With 2 rows on screen the range is 2; when
    // everything fits it is 0, which FitToCells and Update read as no bar.
    const int32_t neededRows = (ShownCount() + m_columns - 1) / m_columns;
    m_scrollBar->SetRange(neededRows > m_rows ? neededRows - m_rows + 1 : 0);
    m_scrollBar->SetHeight(GetClientHeight() - kScrollBarShorter);
}

void CDXFileBox::ShowHoverName() const {
    if (!g_pDXGUIManager) return;
    // Cleared every frame, so the name goes away once the mouse leaves the cell.
    g_pDXGUIManager->ClearStatusText();
    if (m_filterActive) return;
    const GuiMouse mouse = GetGuiMouse();
    const int32_t entry = EntryShownAt(PlaceAt(mouse.x, mouse.y));
    if (entry >= 0) g_pDXGUIManager->SetStatusText(m_entries[static_cast<size_t>(entry)].name.c_str());
}

void CDXFileBox::FollowSelection(bool keyboardMoved) {
    if (keyboardMoved) {
        const int32_t row = m_selected / m_columns;
        // One row at a time is enough, as a key moves the selection by one row: with 4 rows from
        // row 0, reaching row 4 makes row 1 the first.
        if (row < m_firstRow) --m_firstRow;
        if (row >= m_firstRow + m_rows) ++m_firstRow;
        SetScrollPosition(m_firstRow);
    }
    // Read back even without a key press, so the scroll position decides the first row however it
    // was changed.
    m_firstRow = GetScrollPosition();
}

int32_t CDXFileBox::ShownCount() const {
    // Counts loaded entries rather than m_entryCount, which keeps empty slots off the screen and
    // out of reach of the keys.
    return m_filterActive ? static_cast<int32_t>(m_filtered.size()) : m_nextEntry;
}

int32_t CDXFileBox::EntryShownAt(int32_t place) const {
    if (place < 0) return -1;
    // With first row 2 and 5 columns, place 3 is shown entry 13, which the filter then maps to its
    // index in m_entries.
    const int32_t at = m_firstRow * m_columns + place;
    if (at >= ShownCount()) return -1;
    return m_filterActive ? m_filtered[static_cast<size_t>(at)] : at;
}

int32_t CDXFileBox::PlaceAt(int32_t x, int32_t y) const {
    for (int32_t place = 0; place < m_rows * m_columns; ++place) {
        const GuiScreenPoint corner = CellCorner(place);
        // Right and bottom edges are exclusive, and the gaps between cells belong to none, so a
        // click there gives -1.
        if (x >= corner.x && x < corner.x + CellWidth() && y >= corner.y && y < corner.y + CellHeight()) return place;
    }
    return -1;
}
