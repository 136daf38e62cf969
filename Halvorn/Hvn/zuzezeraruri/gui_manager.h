#pragma once
// The one owner of every control and window of the GUI toolkit: a fixed table per kind, the
// windows' z-order, the raw blocks the editor pages ask for, the picture records the host
// fills, the listener list and the status text. The game uses its keyboard routing, its
// device hooks and its removals; the rest serves the editors' panes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>

#include "Halvorn/Hvn/zuzezeraruri/gui_control.h"
#include "Halvorn/Hvn/zuzezeraruri/gui_window.h"
#include "platform/framework/window_handle.h"

class CDXGizmo;
class CDXListenerList;
class CVector3;
class CSpriteFrame;
class CTexture;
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

    // Takes the control into the first free slot of its kind's table; when the table is full
    // logs the kind's message and keeps nothing (false). A control already held is refused.
    bool AddControl(CDXControl* control);
    // Destroys and deletes the control when its kind's table holds it; null does nothing.
    void RemoveControl(CDXControl* control);
    int32_t CountControls(ControlKind kind) const;

    // Each takes the window into its table and the front of the z-order, as the top window;
    // false (nothing kept) when the table is full.
    bool AddWindow(CDXWindow* window);
    bool AddGrid(CDXGrid* grid);
    bool AddFileBox(CDXFileBox* fileBox);
    bool AddFolderBox(CDXFolderBox* folderBox);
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
    CDXListenerList* GetListenerList() const { return m_listenerList; }
    const char16_t* GetStatusText() const { return m_statusText; }
    void ClearStatusText() { m_statusText[0] = u'\0'; }
    // Latched by a control that consumed Escape; the game clears it once the key is up.
    void LatchEscape() { m_escapeLatched = true; }
    void ClearEscapeLatch() { m_escapeLatched = false; }
    bool IsEscapeLatched() const { return m_escapeLatched; }
    int32_t GetSkinPicture(int32_t index) const;

private:
    std::span<CDXControl*> TableOf(ControlKind kind);
    std::span<CDXControl* const> TableOf(ControlKind kind) const;
    template <typename Window>
    bool AdoptWindow(std::span<Window*> table, Window* window);
    template <typename Window>
    void DeleteWindow(std::span<Window*> table, Window* window);
    void PutInFront(CDXWindow* window);
    void TakeOutOfZOrder(CDXWindow* window);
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
    CDXListenerList* m_listenerList = nullptr;
    std::array<std::unique_ptr<std::byte[]>, kBlockSlots> m_blocks;
    CDXWindow* m_topWindow = nullptr;
    std::array<CDXWindow*, kWindowSlots> m_zOrder{};
    bool m_ready = false;
    bool m_escapeLatched = false;
    std::array<int32_t, kSkinSlots> m_skin{};
    std::array<int32_t, kFileBoxKinds> m_fileBoxScroll{};
    char16_t m_statusText[kStatusTextCapacity] = {};
    std::deque<GuiPictureRecord> m_pictureRecords;
};
