#pragma once
// A window that lets the user pick an asset from a grid of thumbnails: the textures, models or
// videos of the project's, data and program folders read out of their thumbnail caches a
// hundred a frame and kept sorted by name, the sprites of the sprite library, or entries its
// owner gives. A filter shows only the names holding its text; a click, Enter or OK chooses,
// Escape, Cancel and the close box cancel, and the owner reads the outcome back.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/gui/gui_window.h"

class CDXStaticText;
class CDXTextBox;
class CSpriteFrame;
class CTexture;

// What a file box shows; the switch kind shows models with a Models/Sprites switch.
enum FileBoxContent : int32_t {
    kFileBoxTextures = 0,
    kFileBoxModels = 1,
    kFileBoxSprites = 2,
    kFileBoxEntityTemplates = 3,
    kFileBoxModelsOrSprites = 4,
    kFileBoxVideos = 5,
};

// The caches of textures, models and videos load in this order: project, data, program folder.
inline constexpr int32_t kFileBoxCacheKinds[] = {2, 1, 0};
bool FileBoxShowsCachedFiles(int32_t contentKind);
int32_t FileBoxAssetType(int32_t contentKind);

struct FileBoxEntry {
    // Empty for sprites, which are known by their id.
    std::u16string name;
    int32_t spriteId = -1;
    int32_t group = 0;
    CTexture* texture = nullptr;
    CSpriteFrame* picture = nullptr;
    // Place among the entries shown; -1 while the filter hides it.
    int32_t displayIndex = 0;
};

class CDXFileBox : public CDXWindow {
public:
    static constexpr int32_t kEntriesPerFrame = 100;
    static constexpr int32_t kCellGap = 5;
    static constexpr int32_t kSwitchHeight = 20;
    // Cancel and OK, where the box is wide enough for them.
    static constexpr int32_t kCancelX = 140;
    static constexpr int32_t kOkX = 240;
    static constexpr float kClickTime = 0.75f;

    ~CDXFileBox() override;

    // A closable, movable window with Cancel and OK and the filter; no entries yet.
    bool CreateFileBox(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour, GuiColour highlightColour);
    // Forgets the entries and, unless clearOnly, starts loading those of the content kind,
    // rows by columns at once.
    void Populate(int32_t contentKind, int32_t rows, int32_t columns, bool clearOnly);
    // An entry of an entity-template box, its picture the owner's.
    void AddOwnerEntry(const char16_t* name, int32_t id, int32_t group, CSpriteFrame* picture);

    void Update() override;
    void Render(bool fadePictureAllowed, bool intoFadeTarget, bool fillInterior) override;
    void Destroy() override;
    // The kind its scroll position is remembered under.
    virtual int32_t GetFileBoxKind() const { return m_contentKind; }
    // A file was chosen; IsFileChosen does not clear it.
    virtual bool IsFileChosen() const { return m_fileChosen; }

    bool TakeFileChosen();
    // The chosen entry: -1 (or null) when none.
    int32_t GetSelectedIndex() const;
    const char16_t* GetSelectedName() const;
    int32_t GetSelectedId() const;
    int32_t GetSelectedData() const;

    int32_t GetEntryCount() const { return m_entryCount; }
    int32_t GetLoadedCount() const { return m_nextEntry; }
    const std::deque<FileBoxEntry>& GetEntries() const { return m_entries; }
    const std::deque<int32_t>& GetFilteredEntries() const { return m_filtered; }
    bool IsFilterActive() const { return m_filterActive; }
    int32_t GetKeyboardSelection() const { return m_selected; }
    int32_t GetFirstRow() const { return m_firstRow; }
    CDXTextBox* GetFilterBox() const { return m_filterBox; }
    // The top-left corner on the screen of the cell shown at place (row by columns from the
    // first row shown).
    GuiScreenPoint CellCorner(int32_t place) const;
    int32_t CellWidth() const;
    int32_t CellHeight() const;

private:
    void ClearEntries();
    void PlaceSwitch();
    void AppendSprites(int32_t group);
    // Steps of Update.
    void FitToCells();
    void LoadEntries();
    // False when the record gave no entry, which then leaves the count.
    bool LoadCachedEntry();
    // A cache that cannot be opened is passed over: its records leave the count.
    void DropUnloadedOfCache();
    void DropEntries(int32_t count);
    void InsertSorted(FileBoxEntry entry);
    void RestoreScroll();
    void MarkShownEntries();
    void ClickStep();
    bool KeyboardStep();
    void ChooseSelected();
    void TakeButtons();
    void UpdateScrollRange();
    void ShowHoverName() const;
    void FollowSelection(bool keyboardMoved);
    // The entry shown at place on screen (through the filter when it is active); -1 when none.
    int32_t EntryShownAt(int32_t place) const;
    int32_t ShownCount() const;
    // The place (from the first row shown) of the cell under the point; -1 when none.
    int32_t PlaceAt(int32_t x, int32_t y) const;
    void DrawSelectionOutline() const;

    std::deque<FileBoxEntry> m_entries;
    int32_t m_rows = 0;
    int32_t m_columns = 1;
    int32_t m_contentKind = kFileBoxTextures;
    bool m_twoWaySwitch = false;
    int32_t m_entryCount = 0;
    // Records of the project's, data and program folders' caches, in the order they load.
    std::array<int32_t, 3> m_cacheRecords{};
    bool m_unopenedCacheLogged = false;
    int32_t m_nextEntry = 0;
    int32_t m_recordIndex = 0;
    int32_t m_cacheNumber = 0;
    int32_t m_selected = 0;
    int32_t m_chosen = -1;
    int32_t m_firstRow = 0;
    bool m_clicked = false;
    bool m_fileChosen = false;
    float m_clickTimer = 0.0f;
    int32_t m_rememberedScroll = 0;
    bool m_scrollRestored = false;
    bool m_filterActive = false;
    std::deque<int32_t> m_filtered;
    CDXTextBox* m_filterBox = nullptr;
    CDXStaticText* m_filterLabel = nullptr;
    CDXButton* m_modelsButton = nullptr;
    CDXButton* m_spritesButton = nullptr;
    CDXButton* m_fileOkButton = nullptr;
    CDXButton* m_fileCancelButton = nullptr;
};
