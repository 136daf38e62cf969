/*
 * Lays out the effects page and shows in it the event effect being edited. BuildEffectsPane
 * empties the window and the shared record, then EffectsPaneBuilder places the controls and keeps
 * their pointers in that record. SetEffectsPaneData reads the same record and passes the effect's
 * values to the Show functions. A model and a sprite get different rows; controls that one of them
 * lacks stay null, and the functions that set texts, spin boxes, check boxes and sliders pass over
 * null.
 */
#include <array>
#include <string>

#include "basics/error_context.h"
#include "editor/panes/effects_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/pane_thumbnails.h"
#include "engine/gui/button.h"
#include "engine/gui/check_box.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/slider_bar.h"
#include "engine/gui/spin_box.h"
#include "engine/gui/static_text.h"
#include "engine/model_info/model_info.h"
#include "engine/models/skinned_model.h"
#include "flow/editor_link/shader_editor.h"
#include "game/definitions/particle_def.h"
#include "game/definitions/particle_def_manager.h"
#include "game/definitions/sound_bank.h"
#include "game/definitions/sound_cue.h"
#include "game/entities/event_action.h"
#include "game/game_globals.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/animation_controller_set.h"
#include "platform/os/text.h"

ZOVK_TRACE_SOURCE("shadereditor");

namespace {

constexpr int32_t kDeleteX = 280;
constexpr int32_t kNameTextWidth = 100;
constexpr size_t kAnimationNameCapacity = 64;
constexpr const char16_t* kAngleAxes[] = {u"Yaw", u"Pitch", u"Roll"};
constexpr const char16_t* kScaleAxes[] = {u"X", u"Y", u"Z"};

// Computes the page's heights and creates its controls. It writes into the caller's record by
// reference, so the controls remain reachable after the builder itself is gone.
class EffectsPaneBuilder {
public:
    EffectsPaneBuilder(CDXWindow* window, EffectsPaneVariables& variables, bool hasModel)
        : m_rows(window, nullptr), m_v(variables), m_model(hasModel) {}

    // Each block starts from the last row of the block before it, so a change in one moves what
    // follows. Counted from y0, a model has its tag at 321, sound at 617 and camera rows at 755; a
    // sprite, with fewer rows, has them at 249, 329 and 429.
    void Build() {
        const int32_t y0 = m_rows.Y0();
        Label(10, y0 + 45, u"Effect");
        m_v.eventText = ValueText(y0 + 45);
        Label(20, y0 + 75, u"Particle");
        m_v.particleText = ValueText(y0 + 75);
        m_v.particleDelete = DeleteButton(y0 + 75);
        m_v.particleImage = Image(y0 + 95);
        // A sprite has two scale rows, so the third spin box stays null and the last row is y0 +
        // 189 instead of y0 + 213.
        const int32_t lastScale = AxisRows(50, y0 + 165, u"Scale", kScaleAxes, m_model ? 3 : 2, kSpinDecimal,
                                           kUnsignedRange, m_v.scale);
        const int32_t roll = RotationRows(lastScale + 30);
        const int32_t q = roll + 30;
        Label(50, q, u"Tag");
        m_v.tagText = ValueText(q, 180);
        m_v.tagDelete = DeleteButton(q);
        Separator(q + 35);
        if (m_model) ModelOrientationRows(q);
        // ModelOrientationRows ends at q + 211, and 30 more gives the 241. Without those rows the
        // next block starts 20 below the separator at q + 35.
        const int32_t t = m_model ? q + 241 : q + 55;
        Separator(t + 5);
        if (m_model) {
            Label(20, t + 25, u"Animation");
            m_v.animationText = ValueText(t + 25);
            m_v.animationDelete = DeleteButton(t + 25);
        }
        // With a model the sound goes 30 below the animation row; a sprite has no animation row,
        // and the sound takes its place.
        const int32_t u = m_model ? t + 55 : t + 25;
        Label(20, u, u"Sound");
        m_v.soundText = ValueText(u);
        m_v.soundDelete = DeleteButton(u);
        if (m_model) {
            GlowRows(u);
        } else {
            Label(20, u + 30, u"Sprite");
            m_v.spriteImage = Image(u + 30);
            m_v.spriteDelete = DeleteButton(u + 30);
        }
        // The last glow row is at u + 108, so 138 leaves the usual 30. The sprite picture starts
        // at u + 30 and is 60 high, so 100 leaves 10 below it.
        CameraRows(m_model ? u + 138 : u + 100);
    }

private:
    // Yaw, pitch and roll with a model; a sprite's one angle is the roll, on the label's row.
    // Gives the roll's row.
    int32_t RotationRows(int32_t r) {
        if (m_model) return AxisRows(50, r, u"Rotation", kAngleAxes, 3, kSpinSignedAngle, kSignedRange, m_v.rotation);
        Label(50, r, u"Rotation");
        // The roll keeps index 2 here too, so ShowSpins gives it the z component in both layouts.
        m_v.rotation[2] = Spin(r, kSpinSignedAngle, kSignedRange);
        return r;
    }

    // The bank rows run from q + 55 to q + 103 and the offset rows from q + 163 to q + 211. Build
    // relies on that last height for the animation block.
    void ModelOrientationRows(int32_t q) {
        AxisRows(20, q + 55, u"Bank", kAngleAxes, 3, kSpinSignedAngle, kSignedRange, m_v.bank);
        Label(20, q + 133, u"Self-Righting");
        m_v.selfRighting = CheckBox(q + 133, u"Use Self-Righting");
        AxisRows(20, q + 163, u"Rotation Offset", kAngleAxes, 3, kSpinSignedAngle, kSignedRange, m_v.rotationOffset);
    }

    // The last row, at u + 108, is what Build counts from when it places the camera rows under a
    // model's glow rows.
    void GlowRows(int32_t u) {
        Label(20, u + 30, u"Outer Glow");
        m_v.outerGlow = CheckBox(u + 30, u"Use Outer Glow");
        Label(50, u + 54, u"Duration");
        m_v.outerGlowDuration = Spin(u + 54, kSpinDecimal, kUnsignedRange);
        Label(20, u + 84, u"Inner Glow");
        m_v.innerGlow = CheckBox(u + 84, u"Use Inner Glow");
        Label(50, u + 108, u"Duration");
        m_v.innerGlowDuration = Spin(u + 108, kSpinDecimal, kUnsignedRange);
    }

    // Both layouts share these rows; only the starting height differs. Here v is that height, not
    // the record, which is m_v.
    void CameraRows(int32_t v) {
        Label(20, v, u"Camera Shake");
        m_v.cameraShake = CheckBox(v, u"Use Camera Shake");
        Label(50, v + 24, u"Camera Roll");
        m_v.cameraRoll = CheckBox(v + 24, u"Camera roll while shaking");
        Label(50, v + 48, u"Duration");
        m_v.cameraShakeDuration = Spin(v + 48, kSpinDecimal, kUnsignedRange);
        Label(50, v + 72, u"Severity");
        // The last argument is the value shown until an effect is loaded: 0.015 on a slider from
        // 0.008 to 0.04.
        m_v.cameraShakeSeverity = Slider(v + 72, 0.008f, 0.04f, 0.001f, 0.015f);
        Label(20, v + 102, u"Micro Pause");
        m_v.microPause = CheckBox(v + 102, u"Use Micro Pause");
        Label(20, v + 126, u"Slow Motion");
        m_v.slowMotion = CheckBox(v + 126, u"Use Slow Motion");
        Label(50, v + 150, u"Duration");
        m_v.slowMotionDuration = Spin(v + 150, kSpinDecimal, kUnsignedRange);
        Label(50, v + 174, u"Speed");
        m_v.slowMotionSpeed = Slider(v + 174, 0.05f, 1.0f, 0.05f, 0.5f);
        Label(20, v + 204, u"Camera Shot");
        m_v.cameraShotText = ValueText(v + 204);
    }

    // The label on the first row and one axis row each, 24 apart; gives the last row.
    int32_t AxisRows(int32_t labelX, int32_t y, const char16_t* label, const char16_t* const* axes, int count,
                     int32_t code, SpinRange range, EffectsPaneVariables::Spins& spins) {
        Label(labelX, y, label);
        for (int i = 0; i < count; ++i) {
            // AxisLabel takes no height of its own, so the row must be set first. Spin then sets
            // the same row again for its box.
            m_rows.SetY(y + 24 * i);
            m_rows.AxisLabel(axes[i]);
            spins[i] = Spin(y + 24 * i, code, range);
        }
        // The last row, not the next free one: y = 165 gives 213 for three axes and 189 for two.
        // Callers add their own gap.
        return y + 24 * (count - 1);
    }

    // One test covers both a missing window and a missing manager; the helpers that call this then
    // create nothing, and those that return a control return null.
    CDXGUIManager* Gui() const { return m_rows.Window() ? g_pDXGUIManager : nullptr; }

    void Label(int32_t x, int32_t y, const char16_t* text) {
        CDXGUIManager* gui = Gui();
        // The model layout makes exactly 23 labels and fills the array; the sprite layout makes
        // 16. A further label in the model layout would not be shown unless kLabelCapacity grows
        // with it. The axis names come from m_rows and do not count.
        if (!gui || m_v.labelCount >= EffectsPaneVariables::kLabelCapacity) return;
        m_v.labels[m_v.labelCount++] = gui->AddText(m_rows.Window(), m_rows.X0() + x, y, 100, 16, kPaneColour, text, 0, nullptr);
    }
    CDXStaticText* ValueText(int32_t y, int32_t w = 100) {
        CDXGUIManager* gui = Gui();
        return gui ? gui->AddStaticText(m_rows.Window(), m_rows.X0() + PaneRows::kValueX, y, w, 16, kPaneColour,
                                        u"None", kValueTextColour, 0, nullptr)
                   : nullptr;
    }
    CDXButton* DeleteButton(int32_t y) {
        // PictureButton takes no height, so the shared row position is moved first. Build can
        // therefore call the helpers with heights in whatever order it needs.
        m_rows.SetY(y);
        return m_rows.PictureButton(kDeleteX, u"Delete", kDeletePicture);
    }
    CDXImage* Image(int32_t y) {
        CDXGUIManager* gui = Gui();
        return gui ? gui->AddImage(m_rows.Window(), m_rows.X0() + 163, y, 80, 60, kPaneColour, nullptr, false) : nullptr;
    }
    CDXSpinBox* Spin(int32_t y, int32_t code, SpinRange range) {
        m_rows.SetY(y);
        return m_rows.SpinBox(0.0f, code, range);
    }
    CDXCheckBox* CheckBox(int32_t y, const char16_t* caption) {
        CDXGUIManager* gui = Gui();
        return gui ? gui->AddCheckBox(m_rows.Window(), m_rows.X0() + PaneRows::kValueX, y, 16, 16, kPaneColour, caption,
                                      false)
                   : nullptr;
    }
    CDXSliderBar* Slider(int32_t y, float minimum, float maximum, float step, float value) {
        CDXGUIManager* gui = Gui();
        return gui ? gui->AddSliderBar(m_rows.Window(), m_rows.X0() + PaneRows::kValueX, y, 60, 20, kPaneColour,
                                       minimum, maximum, step, value, false)
                   : nullptr;
    }
    void Separator(int32_t y) {
        if (CDXGUIManager* gui = Gui()) gui->AddSeparator(m_rows.Window(), m_rows.X0() + 30, y, 240, kPaneColour);
    }

    PaneRows m_rows;
    EffectsPaneVariables& m_v;
    bool m_model;
};

// The name shown, widened so that a later, longer name fits.
void ShowName(CDXStaticText* text, const char16_t* name) {
    if (!text) return;
    text->SetText(name);
    text->SetWidth(kNameTextWidth);
}

// Tests each box by itself, because a sprite has no z scale and only the roll of its rotation.
void ShowSpins(const EffectsPaneVariables::Spins& spins, const CVector3& value) {
    const float components[] = {value.x, value.y, value.z};
    for (int i = 0; i < 3; ++i) {
        if (spins[i]) spins[i]->SetValue(components[i]);
    }
}

void ShowChecked(CDXCheckBox* box, bool checked) {
    if (box) box->SetChecked(checked);
}

void ShowValue(CDXSpinBox* spin, float value) {
    if (spin) spin->SetValue(value);
}

void ShowValue(CDXSliderBar* slider, float value) {
    if (slider) slider->SetValue(value);
}

// Gives "None" for no effect, for a negative event index and for an index without a name.
std::u16string EventName(const CEventEffect* effect) {
    const char* name = effect && effect->m_eventIndex >= 0 ? EntityEventName(effect->m_eventIndex) : nullptr;
    return name ? os::Utf8ToUtf16(name) : u"None";
}

// A tag or a cue that is not found shows "None", not the name of the event shown before.
std::u16string TagName(CModelInfo& info, const CEventEffect* effect) {
    const CTagPoint* tag = effect && effect->m_tagPoint >= 0 ? info.GetTagPoint(effect->m_tagPoint) : nullptr;
    return tag ? std::u16string(tag->m_name) : u"None";
}

// The sound bank may be absent, so it is tested before the lookup; a missing bank and an unknown
// cue both show "None".
std::u16string CueName(const CEventEffect* effect) {
    const SoundCue* cue =
        effect && effect->m_soundCue >= 0 && g_pSoundBank ? g_pSoundBank->FindCue(effect->m_soundCue) : nullptr;
    return cue ? std::u16string(cue->name) : u"None";
}

std::u16string AnimationName(const CSkinnedModel* model, const CEventEffect* effect) {
    const gfx::AnimationController* controller = model ? model->m_animationController : nullptr;
    // The negative test must come before the cast below, since -1 would turn into a very large
    // unsigned index.
    if (!effect || effect->m_animation < 0 || !controller) return u"None";
    const auto set = static_cast<uint32_t>(effect->m_animation);
    // The stored index may not fit the model now loaded. With three animation sets, index 3 shows
    // "None" and 2 is the last one valid.
    if (set >= controller->GetNumAnimationSets()) return u"None";
    const gfx::AnimationSet* animation = controller->GetAnimationSet(set);
    // The cut to 64 comes before the conversion, so it counts UTF-8 units and not characters
    // shown.
    return animation ? os::Utf8ToUtf16(animation->GetName().substr(0, kAnimationNameCapacity)) : u"None";
}

void ShowParticle(EffectsPaneVariables& v, const CEventEffect* effect) {
    // No effect becomes -1, the same as an effect without a particle, so the lookup below needs
    // one test for both.
    const int32_t id = effect ? effect->m_particleDefinition : -1;
    const ParticleDef* definition = id >= 0 && g_pParticleDefManager ? g_pParticleDefManager->FindParticleDef(id) : nullptr;
    // Emptied before the early return, so that "None" does not stand beside the picture of the
    // particle shown before.
    EmptyImage(v.particleImage);
    if (!definition) {
        ShowName(v.particleText, u"None");
        return;
    }
    ShowName(v.particleText, definition->GetName());
    // The manager needs no second test: a definition can only have been found through it.
    if (v.particleImage) v.particleImage->SetImage(g_pParticleDefManager->GetPreviewSprite(id), true);
}

void ShowSprite(CDXImage* image, const CEventEffect* effect) {
    // A sprite whose thumbnail cannot be made shows none, rather than the one shown before.
    EmptyImage(image);
    if (effect && effect->m_spriteIndex >= 0) ShowSpriteThumbnail(image, effect->m_spriteGroup, effect->m_spriteIndex);
}

// The glow controls exist only in the model layout. For a sprite their pointers are null, and
// these calls do nothing for them.
void ShowFeedback(EffectsPaneVariables& v, const CEventEffect& effect) {
    ShowChecked(v.outerGlow, effect.m_useOuterGlow != 0);
    ShowChecked(v.innerGlow, effect.m_useInnerGlow != 0);
    ShowValue(v.outerGlowDuration, effect.m_outerGlowDuration);
    ShowValue(v.innerGlowDuration, effect.m_innerGlowDuration);
    ShowChecked(v.cameraShake, effect.m_useCameraShake != 0);
    ShowChecked(v.cameraRoll, effect.m_cameraRoll != 0);
    ShowValue(v.cameraShakeDuration, effect.m_cameraShakeDuration);
    ShowValue(v.cameraShakeSeverity, effect.m_cameraShakeSeverity);
    ShowChecked(v.microPause, effect.m_useMicroPause != 0);
    ShowChecked(v.slowMotion, effect.m_useSlowMotion != 0);
    ShowValue(v.slowMotionDuration, effect.m_slowMotionDuration);
    ShowValue(v.slowMotionSpeed, effect.m_slowMotionSpeed);
}

}  // namespace

// A null window ends the call before the record or the entity is touched. Otherwise the whole page
// is made anew, because the rows and their heights depend on hasModel.
void BuildEffectsPane(PaneEditor& editor, CShaderEditor& entity, CDXWindow* window, bool hasModel, int32_t nodeKind) {
    ZOVK_TRY("CShaderEditor::BuildEffectsPane");
    if (!window) return;
    window->ClearControls();
    EffectsPaneVariables& variables = EffectsPaneRecord();
    // A sprite page built after a model page must not keep pointers to the model's glow, bank or
    // animation controls, which went with the cleared window.
    variables.Forget();
    entity.EffectsNodeKind = nodeKind;
    EffectsPaneBuilder(window, variables, hasModel).Build();
    ZOVK_END_TRY_AND_CONTINUE();
    // Without edited model information the controls keep the starting values the builder gave
    // them, such as "None" and 0.
    if (entity.EditedModelInfo) SetEffectsPaneData(editor, entity);
}

// Can run again without a rebuild, as it only writes to controls already in the record. With no
// effect the names return to "None" and the pictures are emptied, while spin boxes, check boxes
// and sliders keep what they hold.
void SetEffectsPaneData(PaneEditor& /*editor*/, CShaderEditor& entity) {
    ZOVK_TRY_STEP("CShaderEditor::SetEffectsPaneData", "Begin");
    EffectsPaneVariables& v = EffectsPaneRecord();
    CModelInfo* info = entity.EditedModelInfo;
    const CEventEffect* effect = info ? info->GetEventEffect(entity.CurrentEffectEvent) : nullptr;
    // The temporary string lives until the end of this statement, so the pointer is valid for the
    // whole call.
    ShowName(v.eventText, EventName(effect).c_str());
    if (info) ShowName(v.tagText, TagName(*info, effect).c_str());
    ShowParticle(v, effect);
    if (effect) {
        ShowSpins(v.scale, effect->m_particleScale);
        ShowSpins(v.rotation, effect->m_particleRotation);
        ShowSpins(v.rotationOffset, effect->m_rotationOffset);
        ShowSpins(v.bank, effect->m_bank);
        ShowChecked(v.selfRighting, effect->m_selfRighting != 0);
    }
    // The animation name is looked up in the loaded model, while the tag comes from the model
    // information; either can be missing without the other.
    ShowName(v.animationText, AnimationName(entity.EditedModel, effect).c_str());
    ShowName(v.soundText, CueName(effect).c_str());
    ShowSprite(v.spriteImage, effect);
    if (effect) ShowFeedback(v, *effect);
    ZOVK_END_TRY();
}
