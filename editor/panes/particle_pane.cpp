/*
 * Fills the pane of the selected particle emitter. FillParticlePane finds the emitter and its
 * definition, then adds the rows from top to bottom through one ElementRows, whose position moves
 * on as rows are added. Most rows come from constant tables that read the emitter through small
 * functions and name the record field that keeps the control. The definition decides which scale
 * row appears and whether a preview is shown, so it is looked up before those rows.
 */
#include "basics/error_context.h"
#include "editor/kit/element_pane_opening.h"
#include "editor/kit/element_rows.h"
#include "editor/kit/element_shared_rows.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/row_table.h"
#include "editor/kit/selected_element.h"
#include "editor/panes/particle_pane.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/gui/gui_window.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/particle_def_manager.h"
#include "game/game_globals.h"
#include "game/systems/level_points.h"

ZOVK_TRACE_SOURCE("newleveleditorspheres");

namespace {

// The emission shapes whose areas the emitter sizes by its x scale, or by all three.
constexpr int32_t kRadiusShape = 1;
constexpr int32_t kBoxShape = 2;

using ParticleRow = TableRow<ParticlePaneVariables, Particle>;

// The table holds no emitter and no record: the function reads whichever emitter is passed in, and
// the member pointer says which field gets the spin boxes. That lets one constant table serve each
// build.
constexpr ParticleRow kRotationRows[] = {
    {.caption = u"Rotation",
     .kind = RowKind::kVector,
     .step = 30,
     .format = kSpinSignedAngle,
     .axes = kYawPitchRoll,
     .vector = [](const Particle& particle) -> CVector3 { return particle.GetRotation(); },
     .spins = &ParticlePaneVariables::rotation},
};

// From under the first separator down to the second; the offset moves by 10 a click.
constexpr ParticleRow kCameraRows[] = {
    {.caption = u"Attach To Camera",
     .kind = RowKind::kCheck,
     .step = 20,
     .labelWidth = 120,
     .boxCaption = u"Attach",
     .checked = [](const Particle& particle) { return particle.IsAttachedToCamera(); },
     .check = &ParticlePaneVariables::attachToCamera},
    {.caption = u"Camera Offset",
     .kind = RowKind::kVector,
     .step = 30,
     .labelWidth = 120,
     .range = {-99999.9f, 99999.9f, 10.0f},
     .format = kSpinSignedDecimal,
     .vector = [](const Particle& particle) -> CVector3 { return particle.GetCameraOffset(); },
     .spins = &ParticlePaneVariables::cameraOffset},
    {.kind = RowKind::kSeparator, .step = 35},
};

// Gives null for a negative id or when there is no manager. Id 0 is looked up like the higher
// ones.
const ParticleDef* DefinitionOf(const Particle& particle) {
    const int32_t id = particle.GetDefinitionId();
    return id >= 0 && g_pParticleDefManager ? g_pParticleDefManager->FindParticleDef(id) : nullptr;
}

// A definition read from the particle file may hold no layers at all.
int32_t EmissionShape(const ParticleDef* definition) {
    // The empty test must come before GetLayer(0). The -1 matches neither shape constant, so
    // neither scale row passes its test. The first layer alone decides: with shape 1 in layer 0
    // and shape 2 in layer 1, the radius row is the one shown.
    if (!definition || definition->Layers().empty()) return -1;
    return definition->GetLayer(0).m_emitterShape;
}

// The emitter with the emission shape of its definition, which decides its scale rows.
struct ShapedParticle {
    // A reference, so the emitter must outlive this object. ScaleRows makes it as a temporary for
    // a single call.
    const Particle& particle;
    int32_t shape;
};

// The two conditions exclude each other, so at most one row applies. Shape 1 shows the x scale
// alone, shape 2 all three, and another shape neither.
constexpr TableRow<ParticlePaneVariables, ShapedParticle> kScaleRows[] = {
    {.caption = u"Radius Scale",
     .kind = RowKind::kSpin,
     .step = 30,
     .x = 190,
     .range = kUnsignedRange,
     .when = [](const ShapedParticle& shaped) { return shaped.shape == kRadiusShape; },
     .number = [](const ShapedParticle& shaped) { return shaped.particle.GetScale().x; },
     .spin = &ParticlePaneVariables::radiusScale},
    {.caption = u"Scale",
     .kind = RowKind::kVector,
     .step = 30,
     .range = kUnsignedRange,
     .when = [](const ShapedParticle& shaped) { return shaped.shape == kBoxShape; },
     .vector = [](const ShapedParticle& shaped) -> CVector3 { return shaped.particle.GetScale(); },
     .spins = &ParticlePaneVariables::scale},
};

// The scale rows of the shape; the step to "Particle" after them.
int32_t ScaleRows(ElementRows& rows, const Particle& particle, int32_t shape, ParticlePaneVariables& v) {
    AddTableRows(rows, kScaleRows, v, ShapedParticle{particle, shape});
    // The box shape and the shapes without a scale row share the step of 30.
    return shape == kRadiusShape ? PaneRows::kRowStep : 30;
}

// The definition's name and its preview; the step to the separator.
int32_t DefinitionRows(ElementRows& rows, const ParticleDef* definition, int32_t id, ParticlePaneVariables& v) {
    rows.Label(u"Particle");
    // Without a definition the text is given null, and the function returns before the preview is
    // looked up.
    v.definition = rows.ValueText(definition ? definition->GetName() : nullptr, 300);
    if (!definition) return 30;
    // The manager needs no test here: a definition that is not null came from DefinitionOf, which
    // found it through that same manager.
    const CSpriteFrame* preview = g_pParticleDefManager->GetPreviewSprite(id);
    // The image takes the copy over.
    CSpriteFrame* copy = preview && g_pSpriteManager ? g_pSpriteManager->CloneFrame(preview) : nullptr;
    // The copy is null when there is no preview sprite or no sprite manager. Picture is called all
    // the same, and the step stays 100.
    v.preview = rows.Picture(163, 25, 80, 60, copy);
    return 100;
}

}  // namespace

void FillParticlePane(PaneEditor& editor, CNewLevelEditor& levels) {
    ZOVK_TRACE("CNewLevelEditor::FillParticlePane", "Begin");
    // With nothing selected this returns before the opening is made.
    if (levels.GetSelectedMapElementIndex() == -1) return;
    ZOVK_TRY_STEP("CNewLevelEditor::FillParticlePane", "FillParticlePane")
    const ElementPaneOpening opening(editor);
    const Particle* particle = SelectedSystem<Particle>(levels);
    // The opening has already been made by now, so a selected element that is no particle still
    // passes through it but gets no rows.
    if (!particle) return;
    // Nothing in this function clears the record, unlike the object and physics panes, which call
    // Forget themselves. ForgetPaneRecords does it for this one.
    ParticlePaneVariables& v = ParticlePaneRecord();
    ElementRows rows(opening.window, u"Particle");
    AddTableRows(rows, kNameAndPositionRows<ParticlePaneVariables, Particle>, v, *particle);
    AddTableRows(rows, kRotationRows, v, *particle);
    const ParticleDef* definition = DefinitionOf(*particle);
    // The argument is worked out first, so the scale row is added before the position moves by the
    // step it returns. The definition rows below work the same way.
    rows.Step(ScaleRows(rows, *particle, EmissionShape(definition), v));
    rows.Step(DefinitionRows(rows, definition, particle->GetDefinitionId(), v));
    rows.Separator();
    AddTableRows(rows, kCameraRows, v, *particle);
    AddTableRows(rows, kEnabledRows<ParticlePaneVariables, Particle, 20>, v, *particle);
    ZOVK_END_TRY()
}
