#pragma once
// The one owner of every control and window of the GUI toolkit: a fixed table per kind, the
// windows' z-order, the raw blocks the editor pages ask for, the picture and help records the
// host fills, the skin, the listener list and the status text. The game uses its keyboard
// routing, its device hooks and its removals; the Add operations serve the editors' panes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "engine/gui/gui_colour.h"
#include "engine/gui/gui_control.h"
#include "engine/gui/gui_window.h"
#include "platform/framework/cursor_and_keys.h"
#include "platform/framework/window_handle.h"

class CDXAccordionScope;
class CDXTabStrip;
class CDXAdvancedScope;
class CDXButton;
class CDXCheckBox;
class CDXEntityRibbon;
class CDXFileBox;
class CDXFolderBox;
class CDXGizmo;
class CDXGrid;
class CDXGroupBox;
class CDXImage;
class CDXListBox;
class CDXListenerList;
class CDXScrollBar;
class CDXSeparator;
class CDXSliderBar;
class CDXSpinBox;
class CDXStaticText;
class CDXTextBox;
class CSpriteFrame;
class CTexture;
class CVector3;
namespace gfx {
class Font;
}

// A picture the host names for the toolkit; the manager releases the texture and deletes
// the frame at its end.
struct GuiPictureRecord {
    std::u16string name;
    CTexture* texture = nullptr;
    CSpriteFrame* frame = nullptr;
};

// Help shown for a control's text in an owner's pane; the fourth text is the host's own.
struct GuiHelpRecord {
    std::u16string controlText;
    std::u16string ownerName;
    std::u16string helpText;
    std::u16string extra;
};

class CDXGUIManager {
public:
    static constexpr int kWindowSlots = 210;
    static constexpr int kGridSlots = 40;
    static constexpr int kFileBoxSlots = 20;
    static constexpr int kFolderBoxSlots = 5;
    static constexpr int kGizmoSlots = 5;
    static constexpr int kBlockSlots = 128;
    static constexpr int kSkinSlots = 120;
    static constexpr int kFileBoxKinds = 8;
    static constexpr int kStatusTextCapacity = 128;
    // The control tables' capacities together.
    static constexpr int kControlSlots = 3276;
    static constexpr float kTopmostDepth = 0.9f;
    static constexpr float kUnlistedDepth = 0.01f;
    static constexpr float kDepthPerPlace = 0.004f;
    static constexpr float kDeepestDepth = 0.89f;

    CDXGUIManager();
    // Terminates again: the game's shutdown may already have.
    ~CDXGUIManager();
    CDXGUIManager(const CDXGUIManager&) = delete;
    CDXGUIManager& operator=(const CDXGUIManager&) = delete;

    void Init();
    // Deletes every control, window (grids excepted: their owners remove them), block, gizmo,
    // picture record and the listener list; a second call finds nothing.
    void Terminate();
    bool IsReady() const { return m_ready; }

    // Each takes the parent window (null allowed), a place and size relative to the window's
    // corner and the control colour, then its kind's values. Null inside a collapsed section
    // that the kind heeds, and when the kind's table is full (its message is logged).
    CDXButton* AddButton(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                         const char16_t* caption, int32_t userValue, int32_t normalPicture, int32_t hoverPicture,
                         int32_t pressedPicture);
    CDXCheckBox* AddCheckBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                             const char16_t* caption, bool checked);
    CDXTextBox* AddTextBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                           const char16_t* text, int32_t flags);
    CDXListBox* AddListBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                           int32_t visibleRows, int32_t storedValue);
    CDXSliderBar* AddSliderBar(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                               float minimum, float maximum, float step, float value, bool vertical);
    CDXSpinBox* AddSpinBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                           int32_t arrowWidth, const char16_t* text, float minimum, float maximum, float step,
                           float value, int32_t flags);
    // The width shrinks to the text's; style 1 is the large glyph table.
    CDXStaticText* AddStaticText(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                                 const char16_t* text, GuiColour hoverColour, int32_t style,
                                 const char16_t* helpOwner);
    CDXStaticText* AddText(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                           const char16_t* text, int32_t style, const char16_t* helpOwner);
    // A copy of the first frame of the skin group's sprite; null (and the message logged)
    // when the group has no such sprite.
    CDXImage* AddImage(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                       const char16_t* name, int32_t spriteId, bool framed);
    // Takes the frame over (null: no picture); a refused frame is deleted.
    CDXImage* AddImage(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                       CSpriteFrame* frame, bool framed);
    CDXSeparator* AddSeparator(CDXWindow* window, int32_t x, int32_t y, int32_t w, GuiColour colour);
    CDXGroupBox* AddGroupBox(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour);
    // A tab strip without pages; CDXWindow::SetTab puts it in the pages it is set on.
    CDXTabStrip* AddTabStrip();
    CDXScrollBar* AddScrollBar(CDXWindow* window, int32_t x, int32_t y, int32_t w, int32_t h, GuiColour colour,
                               int32_t range);
    // y is the caller's cursor, which the section's end moves on.
    CDXAdvancedScope* AddAdvancedScope(CDXWindow* window, int32_t x, int32_t* y, int32_t w, int32_t h,
                                       GuiColour colour, const char16_t* title, int32_t sectionId,
                                       bool openByDefault);
    CDXAccordionScope* AddAccordionScope(CDXWindow* window, int32_t x, int32_t* y, int32_t w, int32_t h,
                                         GuiColour colour, const char16_t* title, bool openByDefault);

    // Takes a control of a kind without an Add operation (the shared-page and single-slot
    // kinds) into the first free slot of its table; when the table is full logs its message
    // and keeps nothing (false). A control already held is refused.
    bool AddControl(CDXControl* control);
    // Destroys and deletes the control when its kind's table holds it (a list box its scroll
    // bar first); null does nothing.
    void RemoveControl(CDXControl* control);
    int32_t CountControls(ControlKind kind) const;

    // Each takes the window into its table and the front of the z-order, as the top window;
    // false (nothing kept) when the table is full.
    bool AddWindow(CDXWindow* window);
    bool AddGrid(CDXGrid* grid);
    bool AddFileBox(CDXFileBox* fileBox);
    bool AddFolderBox(CDXFolderBox* folderBox);
    // The one pop-up ribbon, in front like the others; the one before it is removed (null: none).
    void SetEntityRibbon(CDXEntityRibbon* ribbon);
    // A new gizmo in the first free of the gizmo slots, created with its vectors (each may be
    // null), mode and kind; when every slot is taken, logs "Unable to allocate Gizmo." and gives null.
    CDXGizmo* AddGizmo(const CVector3* position, const CVector3* rotation, const CVector3* scale, int32_t mode,
                       int32_t kind);
    // Null or a window the table does not hold does nothing.
    void RemoveWindow(CDXWindow* window);
    void RemoveGrid(CDXGrid* grid);
    void RemoveFileBox(CDXFileBox* fileBox);
    // Its models and pictures given back, then deleted; null or a gizmo not held does nothing.
    void RemoveGizmo(CDXGizmo* gizmo);
    std::span<CDXGizmo* const> GetGizmos() const { return m_gizmos; }
    CDXWindow* GetTopWindow() const { return m_topWindow; }
    // Front first; empty slots follow the listed windows.
    std::span<CDXWindow* const> GetZOrder() const { return m_zOrder; }
    // A visible window that is not always on top goes to the front as the top window.
    void BringToFront(CDXWindow* window);
    // 0.9 always on top, 0.004 per place in the z-order up to 0.89, 0.01 when not listed.
    float GetWindowDepth(const CDXWindow* window) const;
    // The mouse lies on the window and on no visible window in front of it (pages of one
    // tab strip and click-through windows do not hide it).
    bool IsTopWindowAt(const CDXWindow* window) const;
    // Hides every visible window that is not always on top, and the ribbon, until reactivated.
    void SuspendWindows();
    void ReactivateWindows();
    bool AreWindowsSuspended() const { return m_windowsSuspended; }
    // While suspended, a window hidden on purpose stays hidden when the others come back.
    void ForgetSuspendedWindow(const CDXWindow* window);
    // A window on its edges shows a sizing arrow; the arrow comes back once it lets go.
    void ShowSizingCursor(const CDXWindow* window, framework::SystemCursor cursor);
    void LetGoOfCursor(const CDXWindow* window);
    // The scroll position a file box of the kind had when it went; 0 at first.
    int32_t GetFileBoxScrollPosition(int32_t kind) const;

    // A zeroed block the manager owns; null when every slot is taken.
    void* AllocateBlock(size_t bytes);
    // Null or a block the table does not hold does nothing.
    void ReleaseBlock(void* block);

    // Takes a reference to the device font.
    void SetDeviceFont(gfx::Font* font);
    void RemoveFont();
    gfx::Font* GetDeviceFont() const { return m_deviceFont; }

    // Key-down and character messages reach every text box and spin box; others nothing.
    void ProcessKeyboard(framework::WindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
    // Every window lets its device-bound pictures go.
    void OnLostDevice();
    // As a loss; then the windows keep their relative place in the new back buffer, except
    // at the first reset, which only learns the size.
    void OnResetDevice(uint32_t backBufferWidth, uint32_t backBufferHeight);

    std::deque<GuiPictureRecord>& PictureRecords() { return m_pictureRecords; }
    std::deque<GuiHelpRecord>& HelpRecords() { return m_helpRecords; }
    // The first record of both texts, compared ignoring case; -1 when none or either is null.
    int32_t FindHelpRecord(const char16_t* controlText, const char16_t* ownerName) const;
    // The record's help text becomes the status text; nothing for an index naming none.
    void ShowHelpRecord(int32_t index);
    // At most 127 characters.
    void SetStatusText(const char16_t* text);
    const char16_t* GetStatusText() const { return m_statusText; }
    void ClearStatusText() { m_statusText[0] = u'\0'; }

    CDXListenerList* GetListenerList() const { return m_listenerList; }
    // Latched by a control that consumed Escape; the game clears it once the key is up.
    void LatchEscape() { m_escapeLatched = true; }
    void ClearEscapeLatch() { m_escapeLatched = false; }
    bool IsEscapeLatched() const { return m_escapeLatched; }

    // The sprite library group the skin's pictures come from, and the picture id of each
    // role (-1 for none).
    int32_t GetSkinGroup() const { return m_skinGroup; }
    void SetSkinGroup(int32_t group) { m_skinGroup = group; }
    int32_t GetSkinPicture(int32_t index) const;
    void SetSkinPicture(int32_t index, int32_t pictureId);

private:
    enum class Collapsed { Both, AccordionOnly, Never };

    std::span<CDXControl*> TableOf(ControlKind kind);
    std::span<CDXControl* const> TableOf(ControlKind kind) const;
    // The first free slot of the kind's table, or null with the table's message logged.
    CDXControl** FreeSlot(ControlKind kind);
    static bool IsCollapsed(const CDXWindow* window, Collapsed heeded);
    template <typename Control>
    Control* NewControl(CDXWindow* window, Collapsed heeded);
    template <typename Window>
    bool AdoptWindow(std::span<Window*> table, Window* window);
    template <typename Window>
    void DeleteWindow(std::span<Window*> table, Window* window);
    void PutInFront(CDXWindow* window);
    void TakeOutOfZOrder(CDXWindow* window);
    void RemoveListBoxScrollBar(CDXListBox& listBox);
    void DeleteControls();
    void ReleasePictureRecords();
    void DropWindowDeviceObjects();
    void KeepRelativePlaces(uint32_t width, uint32_t height);

    std::array<CDXWindow*, kWindowSlots> m_windows{};
    std::array<CDXControl*, kControlSlots> m_controlSlots{};
    CDXEntityRibbon* m_entityRibbon = nullptr;
    std::array<CDXFileBox*, kFileBoxSlots> m_fileBoxes{};
    std::array<CDXFolderBox*, kFolderBoxSlots> m_folderBoxes{};
    std::array<CDXGrid*, kGridSlots> m_grids{};
    std::array<CDXGizmo*, kGizmoSlots> m_gizmos{};
    gfx::Font* m_deviceFont = nullptr;
    uint32_t m_backBufferWidth = 0;
    uint32_t m_backBufferHeight = 0;
    bool m_windowsSuspended = false;
    // One per window slot, the last for the pop-up entity ribbon.
    std::array<bool, kWindowSlots + 1> m_wasVisible{};
    CDXListenerList* m_listenerList = nullptr;
    std::array<std::unique_ptr<std::byte[]>, kBlockSlots> m_blocks;
    CDXWindow* m_topWindow = nullptr;
    std::array<CDXWindow*, kWindowSlots> m_zOrder{};
    bool m_ready = false;
    bool m_escapeLatched = false;
    const CDXWindow* m_cursorOwner = nullptr;
    int32_t m_skinGroup = 0;
    std::array<int32_t, kSkinSlots> m_skin{};
    std::array<int32_t, kFileBoxKinds> m_fileBoxScroll{};
    char16_t m_statusText[kStatusTextCapacity] = {};
    std::deque<GuiPictureRecord> m_pictureRecords;
    std::deque<GuiHelpRecord> m_helpRecords;
};
