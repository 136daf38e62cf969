/*
 * Holds the toolkit's controls, windows, memory blocks and skin ids in fixed slots, and frees them
 * in a set order. Controls share one array, in which each kind has its own range, while each
 * window type has an array to itself; a null entry is a free slot. Adding a window fills a slot
 * and puts it in front, and removing one takes it out of the z-order and releases the cursor
 * before it is deleted. Terminate clears what it deletes, so the destructor can run it a second
 * time.
 */
#include "engine/gui/file_box.h"
#include "engine/gui/folder_box.h"
#include "engine/gui/grid_window.h"
#include "engine/gui/gui_manager.h"

#include <algorithm>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/control_tables.h"
#include "engine/gui/entity_ribbon.h"
#include "engine/gui/gui_gizmo.h"
#include "engine/gui/list_box.h"
#include "engine/gui/listener_list.h"
#include "engine/gui/scroll_bar.h"
#include "platform/gfx/draw2d/font.h"
#include "platform/gfx/resources/ref_counted.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

// Compares addresses only and never looks into the object. A null object finds the first free
// slot, so one search serves both "is it held" and "where is room".
template <typename T>
T** FindSlot(std::span<T*> table, const T* object) {
    auto found = std::find(table.begin(), table.end(), object);
    return found == table.end() ? nullptr : &*found;
}

// Clears each slot after its delete, so a second pass deletes nothing. Destroy is not called here;
// a caller that needs it runs it first.
template <typename T>
void DeleteAll(std::span<T*> table) {
    for (T*& slot : table) {
        delete slot;
        slot = nullptr;
    }
}

}  // namespace

CDXGUIManager::CDXGUIManager() { Init(); }

CDXGUIManager::~CDXGUIManager() { Terminate(); }

void CDXGUIManager::Init() {
    // Filling with null forgets the pointers without deleting what they point to, so windows and
    // controls still held must be deleted before Init runs again.
    m_windows.fill(nullptr);
    m_controlSlots.fill(nullptr);
    m_zOrder.fill(nullptr);
    m_topWindow = nullptr;
    for (std::unique_ptr<std::byte[]>& block : m_blocks) block.reset();
    m_fileBoxScroll.fill(0);
    // Every role starts without a picture until the host names one.
    m_skin.fill(-1);
    // An existing listener list is kept, so a repeated Init neither leaks it nor leaves others
    // with a dead pointer.
    if (!m_listenerList) m_listenerList = new CDXListenerList;
    gfx::ReleaseAndClear(m_deviceFont);
    m_backBufferWidth = 0;
    m_backBufferHeight = 0;
    m_windowsSuspended = false;
    m_ready = true;
}

void CDXGUIManager::Terminate() {
    ZOVK_TRACE_AUTO("CDXGUIManager::Terminate");
    // File boxes get their Destroy here while the controls and the listener list still exist; both
    // are deleted further down.
    for (CDXFileBox*& fileBox : m_fileBoxes) {
        if (fileBox) fileBox->Destroy();
        delete fileBox;
        fileBox = nullptr;
    }
    delete m_entityRibbon;
    m_entityRibbon = nullptr;
    DeleteAll(std::span<CDXWindow*>(m_windows));
    // The grids stay with their owners: they must not keep controls that go now.
    for (CDXGrid* grid : m_grids) {
        if (grid) grid->ForgetControls();
    }
    DeleteControls();
    DeleteAll(std::span<CDXFolderBox*>(m_folderBoxes));
    for (std::unique_ptr<std::byte[]>& block : m_blocks) block.reset();
    // A gizmo still held gives its handles and pictures back before it goes.
    for (CDXGizmo*& gizmo : m_gizmos) {
        if (gizmo) gizmo->Destroy();
    }
    DeleteAll(std::span<CDXGizmo*>(m_gizmos));
    ReleasePictureRecords();
    delete m_listenerList;
    m_listenerList = nullptr;
    // The grids stay out of the z-order: nothing listed may be gone.
    m_zOrder.fill(nullptr);
    m_topWindow = nullptr;
}

void CDXGUIManager::DeleteControls() {
    // Controls go without their Destroy: their windows went first.
    for (const ControlTable& table : ControlTables()) DeleteAll(TableOf(table.kind));
}

// Must run while the texture manager still exists: without it the textures are skipped, yet the
// records are dropped all the same.
void CDXGUIManager::ReleasePictureRecords() {
    for (GuiPictureRecord& record : m_pictureRecords) {
        if (record.texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(record.texture);
        delete record.frame;
    }
    m_pictureRecords.clear();
}

// A view into the shared array, not a copy, so writing to an entry changes the table itself. A
// kind without a table gives an empty span, in which searches find nothing and counts give 0.
std::span<CDXControl*> CDXGUIManager::TableOf(ControlKind kind) {
    const std::optional<ControlTable> table = FindControlTable(kind);
    if (!table) return {};
    return std::span<CDXControl*>(m_controlSlots)
        .subspan(static_cast<size_t>(table->first), static_cast<size_t>(table->capacity));
}

std::span<CDXControl* const> CDXGUIManager::TableOf(ControlKind kind) const {
    // The cast only reuses the lookup above; the span handed out is read-only.
    return const_cast<CDXGUIManager*>(this)->TableOf(kind);
}

CDXControl** CDXGUIManager::FreeSlot(ControlKind kind) {
    const std::optional<ControlTable> table = FindControlTable(kind);
    // The cast gives the null a pointer type, which the template needs to deduce its argument.
    CDXControl** slot = table ? FindSlot(TableOf(kind), static_cast<CDXControl*>(nullptr)) : nullptr;
    if (!slot && table && table->fullMessage) LogSystemMessage("Error: %s\n", table->fullMessage);
    return slot;
}

// On false the manager has not taken the control, and the caller still owns it.
bool CDXGUIManager::AddControl(CDXControl* control) {
    ZOVK_TRACE_AUTO("CDXGUIManager::AddControl");
    if (!control) return false;
    // A control held twice would be deleted twice.
    if (FindSlot(TableOf(control->GetKind()), control)) return false;
    CDXControl** slot = FreeSlot(control->GetKind());
    if (!slot) return false;
    *slot = control;
    return true;
}

void CDXGUIManager::RemoveControl(CDXControl* control) {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveControl");
    if (!control) return;
    // The kind is read from the control before the table is searched, so the pointer must be to a
    // live control, even one the manager does not hold.
    CDXControl** slot = FindSlot(TableOf(control->GetKind()), control);
    if (!slot) return;
    // The scroll bar is a control with a slot of its own, so it has to go while the list box can
    // still name it.
    if (auto* listBox = dynamic_cast<CDXListBox*>(control)) RemoveListBoxScrollBar(*listBox);
    // A tab strip's Destroy first takes it out of each page it is listed in.
    control->Destroy();
    delete control;
    *slot = nullptr;
}

// The list box drops its pointer first, then the parent window its entry, and only then is the bar
// deleted, so neither is left pointing at freed memory.
void CDXGUIManager::RemoveListBoxScrollBar(CDXListBox& listBox) {
    CDXScrollBar* bar = listBox.GetScrollBar();
    if (!bar) return;
    listBox.ForgetScrollBar();
    if (listBox.GetParent()) listBox.GetParent()->RemoveControl(bar);
    RemoveControl(bar);
}

int32_t CDXGUIManager::CountControls(ControlKind kind) const {
    const std::span<CDXControl* const> table = TableOf(kind);
    return static_cast<int32_t>(
        std::count_if(table.begin(), table.end(), [](const CDXControl* c) { return c != nullptr; }));
}

template <typename Window>
bool CDXGUIManager::AdoptWindow(std::span<Window*> table, Window* window) {
    if (!window || FindSlot(table, window)) return false;
    Window** slot = FindSlot(table, static_cast<Window*>(nullptr));
    if (!slot) return false;
    *slot = window;
    PutInFront(window);
    return true;
}

bool CDXGUIManager::AddWindow(CDXWindow* window) { return AdoptWindow(std::span<CDXWindow*>(m_windows), window); }
bool CDXGUIManager::AddGrid(CDXGrid* grid) { return AdoptWindow(std::span<CDXGrid*>(m_grids), grid); }
bool CDXGUIManager::AddFileBox(CDXFileBox* fileBox) {
    return AdoptWindow(std::span<CDXFileBox*>(m_fileBoxes), fileBox);
}

bool CDXGUIManager::AddFolderBox(CDXFolderBox* folderBox) {
    return AdoptWindow(std::span<CDXFolderBox*>(m_folderBoxes), folderBox);
}

void CDXGUIManager::SetEntityRibbon(CDXEntityRibbon* ribbon) {
    // Setting the ribbon already in place must stop here, or the code below would delete it and
    // then install the dead pointer.
    if (ribbon == m_entityRibbon) return;
    if (m_entityRibbon) {
        // Its controls go with it, not left in the tables with a parent that is gone.
        TakeOutOfZOrder(m_entityRibbon);
        LetGoOfCursor(m_entityRibbon);
        ForgetSuspendedWindow(m_entityRibbon);
        m_entityRibbon->Destroy();
        delete m_entityRibbon;
    }
    m_entityRibbon = ribbon;
    // In front, as every new window: the ribbon takes the keys only as the top window.
    if (ribbon) PutInFront(ribbon);
}

template <typename Window>
void CDXGUIManager::DeleteWindow(std::span<Window*> table, Window* window) {
    Window** slot = window ? FindSlot(table, window) : nullptr;
    if (!slot) return;
    TakeOutOfZOrder(window);
    LetGoOfCursor(window);
    window->Destroy();
    delete window;
    *slot = nullptr;
}

void CDXGUIManager::RemoveWindow(CDXWindow* window) {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveWindow");
    DeleteWindow(std::span<CDXWindow*>(m_windows), window);
}

void CDXGUIManager::RemoveGrid(CDXGrid* grid) {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveGrid");
    DeleteWindow(std::span<CDXGrid*>(m_grids), grid);
}

void CDXGUIManager::RemoveFileBox(CDXFileBox* fileBox) {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveFileBox");
    // Membership is checked before the file box is read, so a pointer the table does not hold is
    // never followed.
    if (!fileBox || !FindSlot(std::span<CDXFileBox*>(m_fileBoxes), fileBox)) return;
    const int32_t kind = fileBox->GetFileBoxKind();
    // The position must be saved before the delete below. Kinds 0 to 7 have an entry; any other is
    // removed without its position being kept.
    if (kind >= 0 && kind < kFileBoxKinds) m_fileBoxScroll[static_cast<size_t>(kind)] = fileBox->GetScrollPosition();
    DeleteWindow(std::span<CDXFileBox*>(m_fileBoxes), fileBox);
}

int32_t CDXGUIManager::GetFileBoxScrollPosition(int32_t kind) const {
    return (kind >= 0 && kind < kFileBoxKinds) ? m_fileBoxScroll[static_cast<size_t>(kind)] : 0;
}

// The slot keeps ownership: give the pointer back through ReleaseBlock and never delete it. A
// request for 0 bytes is raised to 1.
void* CDXGUIManager::AllocateBlock(size_t bytes) {
    auto free = std::find(m_blocks.begin(), m_blocks.end(), nullptr);
    if (free == m_blocks.end()) return nullptr;
    *free = std::make_unique<std::byte[]>(std::max<size_t>(bytes, 1));
    return free->get();
}

void CDXGUIManager::ReleaseBlock(void* block) {
    ZOVK_TRACE_AUTO("CDXGUIManager::ReleaseBlock");
    if (!block) return;
    auto found =
        std::find_if(m_blocks.begin(), m_blocks.end(), [block](const auto& owned) { return owned.get() == block; });
    if (found != m_blocks.end()) found->reset();
}

void CDXGUIManager::SetDeviceFont(gfx::Font* font) {
    // The new reference is taken before the old one is released, so setting the font already held
    // cannot drop its last reference in between.
    if (font) font->AddRef();
    gfx::ReleaseAndClear(m_deviceFont);
    m_deviceFont = font;
}

void CDXGUIManager::RemoveFont() {
    ZOVK_TRACE_AUTO("CDXGUIManager::RemoveFont");
    gfx::ReleaseAndClear(m_deviceFont);
}

// Valid indices run from 0 to 119; index 120 gives -1, the same answer as a role without a
// picture.
int32_t CDXGUIManager::GetSkinPicture(int32_t index) const {
    return (index >= 0 && index < kSkinSlots) ? m_skin[static_cast<size_t>(index)] : -1;
}

void CDXGUIManager::SetSkinPicture(int32_t index, int32_t pictureId) {
    if (index >= 0 && index < kSkinSlots) m_skin[static_cast<size_t>(index)] = pictureId;
}
