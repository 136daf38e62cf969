// Drawing the folder box: its window, a bar behind the selected line and the lines shown,
// each indented by its depth.
#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/gui_text.h"
#include "engine/gui/folder_box.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

constexpr float kBarDepth = 0.001f;
constexpr float kTextDepth = 0.002f;
constexpr int32_t kTextInset = 5;
constexpr int32_t kIndent = 15;
constexpr int32_t kBarNarrower = 4;

}  // namespace

void CDXFolderBox::Render(bool, bool, bool) {
    ZOVK_TRY("CDXFolderBox::Render");
    CDXWindow::Render(false, false, true);
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    const float depth = g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(this) : CDXGUIManager::kUnlistedDepth;
    const int32_t first = GetFirstLine();
    FillPicture(m_framePictures[kCentre], static_cast<float>(GetClientX()),
                static_cast<float>(GetClientY() + (m_selected - first) * kLineHeight),
                static_cast<float>(m_w - kBarNarrower), static_cast<float>(kLineHeight), depth - kBarDepth, kGuiWhite);
    // Each line in the band the mouse selects it by and the bar lies behind, below the frame's top.
    const GuiScreenPoint corner = GetScreenPosition();
    const int32_t top = corner.y + (m_framePictures[kTopLeft] ? GetTopBorderHeight() : kTextInset);
    for (int32_t i = 0; i < m_visibleLines && first + i < GetLineCount() && g_pDXGUIText; ++i) {
        const FolderBoxLine& line = m_lines[static_cast<size_t>(first + i)];
        g_pDXGUIText->DrawString(line.name.c_str(), static_cast<float>(corner.x + kTextInset + line.depth * kIndent),
                                 static_cast<float>(top + i * kLineHeight), depth - kTextDepth, 1.0f, 1.0f, 1.0f, 1.0f,
                                 0);
    }
    ZOVK_END_TRY();
}
