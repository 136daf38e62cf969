// Drawing the ribbon: the window, then the pictures of the entries on screen, each centred on
// its place in its cell, and a yellow frame round the selected one.
#include "basics/error_context.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/gui/entity_ribbon.h"
#include "engine/gui/gui_drawing.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "platform/gfx/device/rect.h"

ZOVK_TRACE_SOURCE("zuzezeraruri");

namespace {

constexpr float kPictureWidth = 80.0f;
constexpr float kPictureHeight = 60.0f;
// The picture's place in its cell.
constexpr float kPictureLeft = 8.0f;
constexpr float kPictureTop = 2.0f;
constexpr float kOverWindow = 0.001f;
constexpr GuiColour kSelectionFrame{1.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

float CDXEntityRibbon::PictureLeft(int32_t column) const {
    return static_cast<float>(GetClientX() + m_leftMargin + column * kCellWidth) + kPictureLeft;
}

float CDXEntityRibbon::PictureTop(int32_t rowOnScreen) const {
    return static_cast<float>(GetClientY() + rowOnScreen * kCellHeight) + kPictureTop;
}

void CDXEntityRibbon::Render(bool, bool, bool) {
    ZOVK_TRY("CDXEntityRibbon::Render");
    CDXWindow::Render(false, false, true);
    if (!m_visible || CurrentSpriteLayer != 1 || CurrentSpriteSpace != kSpriteSpaceScreen) return;
    const float depth =
        (g_pDXGUIManager ? g_pDXGUIManager->GetWindowDepth(this) : CDXGUIManager::kUnlistedDepth) - kOverWindow;
    for (int32_t row = 0; row < m_rows; ++row) {
        for (int32_t column = 0; column < m_columns; ++column) {
            const int32_t index = column + m_columns * (row + m_firstRow);
            if (index < 0 || index >= m_loadedCount) continue;
            CSpriteFrame* picture = m_entries[static_cast<size_t>(index)].picture;
            if (!picture) continue;
            // A screen frame scales about its middle, so its middle goes to the place's.
            const float w = static_cast<float>(gfx::RectWidth(picture->GetSourceRect()));
            const float h = static_cast<float>(gfx::RectHeight(picture->GetSourceRect()));
            picture->SetPosition(PictureLeft(column) + (kPictureWidth - w) / 2.0f,
                                 PictureTop(row) + (kPictureHeight - h) / 2.0f, depth, kSpriteSpaceScreen);
            picture->SetLayer(1);
            picture->Render(false);
        }
    }
    DrawSelectionFrame();
    ZOVK_END_TRY();
}

void CDXEntityRibbon::DrawSelectionFrame() const {
    if (!IsEntry(m_selected)) return;
    const int32_t row = m_selected / m_columns - m_firstRow;
    if (row < 0 || row >= m_rows) return;
    DrawOutline(PictureLeft(m_selected % m_columns) - 1.0f, PictureTop(row) - 1.0f, kPictureWidth + 1.0f,
                kPictureHeight + 1.0f, kSelectionFrame);
}
