// The folder box's tree over the shell's folders, opened and closed line by line, and its frame
// of keys and mouse.
#include "engine/gui/folder_box.h"

#include <algorithm>

#include "basics/frame_time.h"
#include "basics/logging.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/scroll_bar.h"
#include "platform/input/key_codes.h"
#include "platform/os/shell_folders.h"

namespace {

// Without a skin the line under the mouse is counted from two pixels below the window's top.
constexpr int32_t kUnskinnedTop = 2;

// Cuts a name to its first kNameCapacity characters; a shorter or empty one comes back whole,
// since a substr from position 0 cannot throw.
std::u16string LineName(const std::u16string& displayName) {
    return displayName.substr(0, CDXFolderBox::kNameCapacity);
}

}  // namespace

CDXFolderBox::~CDXFolderBox() = default;

bool CDXFolderBox::CreateFolderBox(int32_t x, int32_t y, int32_t w, int32_t h, GuiColour frameColour,
                                   GuiColour highlightColour) {
    const bool fades = Create(x, y, w, h, u"", 0, frameColour, highlightColour, false, nullptr);
    // Lines and selection start over here, so calling this again does not leave a second tree
    // under the first.
    m_lines.clear();
    m_selected = 0;
    m_activate = false;
    m_timer = 0.0f;
    // Lines are counted and drawn from the client's top, so only those the client holds show.
    m_visibleLines = std::max(GetClientHeight(), 0) / kLineHeight;
    // The desktop's folders are shown from the start, so "Desktop" is open: activating it
    // closes them rather than listing them a second time.
    m_lines.push_back({u"Desktop", 0, os::DesktopFolderPath(), true});
    // A listing that fails becomes an empty one, which leaves "Desktop" as the only line.
    const auto folders = os::ListShellFolders(m_lines.front().folder);
    for (const os::ShellFolder& folder : folders.value_or(std::vector<os::ShellFolder>{})) {
        // "Desktop" counts towards the limit, so at most 1023 folders follow it.
        if (GetLineCount() >= kMaxLines) break;
        m_lines.push_back({LineName(folder.displayName), 1, folder.path, false});
    }
    return fades;
}

const FolderBoxLine* CDXFolderBox::GetLine(int32_t line) const {
    return line >= 0 && line < GetLineCount() ? &m_lines[static_cast<size_t>(line)] : nullptr;
}

void CDXFolderBox::Activate(int32_t line) {
    // Expand and Collapse index m_lines without a check of their own and rely on this one.
    if (!GetLine(line)) return;
    if (m_lines[static_cast<size_t>(line)].expanded) {
        Collapse(line);
    } else {
        Expand(line);
    }
}

void CDXFolderBox::Expand(int32_t line) {
    FolderBoxLine& parent = m_lines[static_cast<size_t>(line)];
    // Set before the listing, so a folder that cannot be listed still counts as open; activating
    // it again runs Collapse, which finds nothing deeper to erase.
    parent.expanded = true;
    const auto folders = os::ListShellFolders(parent.folder);
    if (!folders) {
        LogSystemMessage("Bind to object failed.\n");
        return;
    }
    // Copied out now because the insert below invalidates references into the deque, parent among
    // them.
    const int32_t depth = parent.depth + 1;
    // Cannot go negative, as both places that add lines stop at kMaxLines; a negative value would
    // turn into a huge size_t.
    const size_t room = static_cast<size_t>(kMaxLines - GetLineCount());
    std::deque<FolderBoxLine> added;
    for (const os::ShellFolder& folder : *folders) {
        if (added.size() >= room) break;
        added.push_back({LineName(folder.displayName), depth, folder.path, false});
    }
    m_lines.insert(m_lines.begin() + line + 1, added.begin(), added.end());
}

void CDXFolderBox::Collapse(int32_t line) {
    FolderBoxLine& parent = m_lines[static_cast<size_t>(line)];
    parent.expanded = false;
    const auto first = m_lines.begin() + line + 1;
    // The children are the run of deeper lines right after the parent. With depths 1, 2, 3, 2, 1,
    // closing the first line erases the 2, 3, 2 and stops at the last 1, so folders opened further
    // down go too.
    const auto end = std::find_if(first, m_lines.end(), [&](const FolderBoxLine& each) { return each.depth <= parent.depth; });
    m_lines.erase(first, end);
}

void CDXFolderBox::Update() {
    if (!m_visible) return;
    CDXWindow::Update();
    // The range is the number of lines that do not fit: 40 lines with 15 visible give 25, and a
    // tree that fits gives 0.
    if (m_scrollBar) m_scrollBar->SetRange(std::max(GetLineCount() - m_visibleLines, 0));
    if (g_pDXGUIManager && g_pDXGUIManager->GetTopWindow() == this) KeyboardStep();
    MouseStep();
    m_timer -= GetFrameTime();
}

void CDXFolderBox::KeyboardStep() {
    const int32_t first = GetFirstLine();
    if (IsGuiKeyPressed(input::DIK_UP) && m_selected > 0) {
        // The view moves only when the selection leaves its edge. With first 5, 10 visible lines
        // and 14 selected, Down scrolls to 6 and selects 15, again the bottom line.
        if (m_selected == first) SetScrollPosition(first - 1);
        --m_selected;
    }
    if (IsGuiKeyPressed(input::DIK_DOWN) && m_selected < GetLineCount() - 1) {
        if (m_selected == first + m_visibleLines - 1) SetScrollPosition(first + 1);
        ++m_selected;
    }
    if (IsGuiKeyPressed(input::DIK_RETURN)) m_activate = true;
}

void CDXFolderBox::MouseStep() {
    const GuiMouse mouse = GetGuiMouse();
    const bool atMouse = g_pDXGUIManager ? g_pDXGUIManager->IsTopWindowAt(this) : HitTest(mouse.x, mouse.y);
    if (!atMouse || IsControlAt(mouse.x, mouse.y)) return;
    const int32_t top = m_framePictures[kTopLeft] ? GetTopBorderHeight() : kUnskinnedTop;
    int32_t under = -1;
    for (int32_t j = 0; j < m_visibleLines; ++j) {
        // The last line whose top lies above the mouse wins. With m_y 100, top 2 and the mouse at
        // 120, tops 102 and 118 pass and 134 does not, so under is 1.
        if (m_y + top + j * kLineHeight < mouse.y) under = j;
    }
    if (under >= 0) m_selected = GetFirstLine() + under;
    if (IsGuiRelease(mouse) && m_inputArmed) {
        Activate(m_selected);
        m_timer = kClickTime;
    }
}
