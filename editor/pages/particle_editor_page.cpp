/*
 * Clears the particle editor page and deletes the entity it previews. Reset leaves the names, text
 * boxes, preview and camera to ClearFields, then handles tabs, windows and history itself;
 * ClearFields called alone does not touch those three.
 */
#include "editor/pages/particle_editor_page.h"

#include "basics/error_context.h"
#include "engine/camera/camera.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/text_box.h"
#include "flow/flow_globals.h"
#include "game/entities/entity.h"
#include "game/game_globals.h"

ZOVK_TRACE_SOURCE("particleeditorpage");

namespace {

// The level editor's view.
const CVector3 kEditorEye{0, 80, -200};
const CVector3 kEditorTarget{0, 0, 0};

// The pointer comes by reference and is set to null, so a second call, such as the destructor's
// after a reset, does nothing.
void DeletePreview(CEntity*& entity) {
    if (!entity) return;
    // Cleanup needs the live object, so it comes before the delete.
    entity->Cleanup();
    delete entity;
    entity = nullptr;
}

}  // namespace

CParticleEditorPage::~CParticleEditorPage() { DeletePreview(previewEntity); }

void CParticleEditorPage::ClearFields() {
    ZOVK_TRACE_AUTO("CParticleEditorPage::ClearFields");
    for (char16_t* name : names) name[0] = u'\0';
    for (CDXTextBox* box : textBoxes) {
        if (box) box->SetText(u"");
    }
    if (arcBall) arcBall->Reset();
    DeletePreview(previewEntity);
    // This camera is global, so clearing the page also changes the view outside it.
    if (g_pGameCamera) {
        g_pGameCamera->SetPosition(kEditorEye);
        g_pGameCamera->SetFollowTarget(kEditorTarget);
    }
}

void CParticleEditorPage::Reset() {
    ZOVK_TRACE_AUTO("CParticleEditorPage::Reset");
    ClearFields();
    CDXWindow::HideCurrentTab(propertyTabs, true);
    CDXWindow::SetTabIndex(propertyTabs, 0);
    if (mainWindow) mainWindow->SetVisible(g_EditorPages.current == kParticleEditorPage, false);
    if (secondWindow) secondWindow->SetVisible(false, false);
    history.Clear();
}
