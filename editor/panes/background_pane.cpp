/*
 * Rebuilds the background settings window from the current level: cube map, model, sprite layers,
 * colour, video and generated layers, each in its own accordion section. All parts share one
 * vertical cursor, owned by the row grid and moved by direct steps, by table rows and by the
 * scopes, so the order of calls is the order on screen. Controls go into a kept record that is
 * cleared first. Sprite and generated layers are stored in separate arrays but pass through one
 * common view, which lets them share most of their rows.
 */
#include <algorithm>
#include <string>

#include "basics/error_context.h"
#include "editor/panes/background_pane.h"
#include "editor/kit/pane_editor.h"
#include "editor/kit/element_rows.h"
#include "editor/kit/pane_rows.h"
#include "editor/kit/row_table.h"
#include "engine/graphics/graphics_globals.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_manager.h"
#include "engine/graphics/texture_manager.h"
#include "engine/gui/accordion_scope.h"
#include "engine/gui/advanced_scope.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_image.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_skin.h"
#include "engine/gui/gui_window.h"
#include "engine/gui/list_box.h"
#include "engine/gui/thumbnail_folders.h"
#include "engine/gui/thumbnails.h"
#include "flow/level/new_level_editor.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/entity_template.h"
#include "game/game_globals.h"

ZOVK_TRACE_SOURCE("newleveleditor");

namespace {

constexpr int32_t kLabelX = 10;
constexpr int32_t kBlockLabelX = 30;
constexpr int32_t kAxisX = 120;
constexpr int32_t kValueX = 180;
constexpr int32_t kImageX = 183;
constexpr int32_t kDeleteX = 340;
constexpr int32_t kLayerSpriteGroup = 1;

// Both kinds of layer pass the same scope number, while the model's transform has its own.
constexpr int32_t kModelScopeNumber = 2;
constexpr int32_t kLayerScopeNumber = 1;

// The numbers are the stored movement codes and do not follow the positions: "Rotate CW" is code 5
// at position 7. The two rotations stand last so that a shorter list can be made by taking the
// first items.
constexpr ListItem kSpriteMovements[] = {
    {u"None", 0},      {u"Scroll -X", 1}, {u"Scroll +X", 2},           {u"Scroll -Y", 3},  {u"Scroll +Y", 4},
    {u"Scroll With Camera", 7},           {u"Scroll Player Direction", 8}, {u"Rotate CW", 5}, {u"Rotate CCW", 6},
};
// Generated layers do not rotate.
constexpr size_t kGeneratedMovementCount = 7;

template <size_t Units>
std::u16string StoredName(const char16_t (&name)[Units]) {
    // The search is bounded by the array, so a name without a terminator is taken at its full
    // length.
    return std::u16string(name, std::find(name, name + Units, u'\0'));
}

bool IsNoVideo(const std::u16string& name) {
    // A level can store "no video" as an empty name or as the word itself in any case. "None" and
    // "NONE" match, while "none.avi" fails on the length. Only A to Z are folded, which is enough
    // for this word.
    return name.empty() || (name.size() == 4 && std::equal(name.begin(), name.end(), u"none", [](char16_t a, char16_t b) {
                                return (a >= u'A' && a <= u'Z' ? a - u'A' + u'a' : a) == b;
                            }));
}

// The share of a picture's size that fits it into the room, never above 1.
float Fit(float room, int32_t size) { return static_cast<float>(size) > room ? room / static_cast<float>(size) : 1.0f; }

// The background pane's grid: its own columns, labels without help group, its rows from 5 below
// the border, and the sections' scopes on its cursor.
class BackgroundRows {
public:
    explicit BackgroundRows(CDXWindow& window)
        : m_window(window),
          m_grid(&window, nullptr, kColumns),
          m_x0(window.GetLeftBorderWidth()),
          m_y(*m_grid.Cursor()) {
        // m_y is a reference, so this moves the grid's own cursor to the first row.
        m_y = window.GetTopBorderHeight() + 5;
    }

    void Step(int32_t pixels) { m_y += pixels; }
    // Hands out the address of the shared cursor, so a write through it moves the rows that
    // follow.
    int32_t* Cursor() { return &m_y; }
    // The same rows for the tables.
    ElementRows& Grid() { return m_grid; }

    CDXStaticText* Label(int32_t x, const char16_t* text) { return m_grid.LabelAt(x, text); }
    CDXStaticText* Name(int32_t w, const std::u16string& text) {
        // The text is placed at the value column on the current row. Like the other adders here it
        // leaves the cursor alone; the caller steps when the row is complete.
        return g_pDXGUIManager->AddStaticText(&m_window, m_x0 + kValueX, m_y, w, 20, kPaneColour, text.c_str(),
                                              kValueTextColour, 0, nullptr);
    }
    CDXButton* Delete() {
        // The same picture is passed three times, so the button looks alike in each of the states
        // those arguments cover.
        return g_pDXGUIManager->AddButton(&m_window, m_x0 + kDeleteX, m_y, 16, 16, kPaneColour, u"", 0, kDeletePicture,
                                          kDeletePicture, kDeletePicture);
    }
    // An image without a picture until one is given.
    CDXImage* Image(int32_t x, int32_t w, int32_t h, int32_t down = 0, bool framed = false) {
        // The offset lowers this image without moving the cursor, which lets it be lined up with a
        // label on the same row.
        return g_pDXGUIManager->AddImage(&m_window, m_x0 + x, m_y + down, w, h, kPaneColour, nullptr, framed);
    }
    CDXListBox* Movements(size_t itemCount, int32_t code) {
        CDXListBox* list = g_pDXGUIManager->AddListBox(&m_window, m_x0 + kValueX, m_y, 160, 20, kPaneColour, 3, 0);
        ResetList(list, 7);
        if (!list) return nullptr;
        for (size_t i = 0; i < itemCount; ++i) list->AddItem(kSpriteMovements[i].text, kSpriteMovements[i].data);
        // The code is matched against the items' data. Selecting by position would pick the wrong
        // movement from the sixth item on, where the two no longer agree.
        SelectListData(list, code);
        return list;
    }
    CDXAccordionScope* Section(const char16_t* title, bool openByDefault) {
        // The scope receives the cursor's address, not its value, and EndSection passes the same
        // address again. The rows of a section have to be added between the two calls.
        return g_pDXGUIManager->AddAccordionScope(&m_window, m_x0, &m_y, 200, 20, kPaneColour, title, openByDefault);
    }
    CDXAdvancedScope* ScaleAndRotation(int32_t number) {
        return g_pDXGUIManager->AddAdvancedScope(&m_window, m_x0 + kLabelX, &m_y, 200, 20, kPaneColour,
                                                 u"Scale & Rotation", number, false);
    }
    void Separator() { g_pDXGUIManager->AddSeparator(&m_window, m_x0 + 55, m_y, 240, kPaneColour); }
    CDXButton* AddNewLayer() {
        // Half of the button's 120 is taken off the middle of the window, which centres it: a
        // window 400 wide puts it from 140 to 260.
        return g_pDXGUIManager->AddButton(&m_window, m_window.GetWidth() / 2 - 60, m_y, 120, 18, kPaneColour,
                                          u"Add New Layer", 0, -1, -1, -1);
    }
    void EndSection(CDXAccordionScope* scope) { CDXAccordionScope::EndAccordionScope(scope, &m_y); }
    void EndScaleAndRotation(CDXAdvancedScope* scope) { CDXAdvancedScope::EndAdvancedScope(scope, &m_y); }

    CDXWindow& Window() { return m_window; }

private:
    static constexpr RowColumns kColumns{kLabelX, kAxisX, kValueX, kDeleteX};
    CDXWindow& m_window;
    // The grid must be declared before m_y. Members are initialised in the order of declaration,
    // and m_y binds to the cursor that the grid provides.
    ElementRows m_grid;
    int32_t m_x0;
    int32_t& m_y;
};

// The thumbnail of a named asset, whose copy the image keeps.
void ShowThumbnail(CDXImage* image, int32_t type, const std::u16string& name) {
    if (!image || name.empty()) return;
    CSpriteFrame* frame = nullptr;
    CTexture* texture = nullptr;
    // The image takes its copy here, before the frame is deleted below.
    if (GetThumbnail(type, name.c_str(), frame, texture)) image->SetImage(frame, false);
    // Both results belong to this function and are given up whether or not the lookup succeeded.
    // Deleting a null frame does nothing, and the texture goes back through its manager instead of
    // being deleted.
    delete frame;
    if (texture && g_pTextureManager) g_pTextureManager->ReleaseTexture(texture);
}

// The layer sprite's first frame, each axis shrunk on its own to fit 80 x 60.
void ShowLayerSprite(CDXImage* image, int32_t spriteId) {
    // Sprite id 0 is valid; negative means that the layer has no sprite, and the image stays
    // without a picture.
    if (!image || spriteId < 0 || !g_pSpriteManager) return;
    CSprite* sprite = g_pSpriteManager->CreateSprite(kLayerSpriteGroup, spriteId);
    if (!sprite) return;
    if (CSpriteFrame* frame = sprite->GetAnimationFrame(1)) {
        const gfx::Rect& source = frame->GetSourceRect();
        // A source of 160 x 60 gets the scales 0.5 and 1, so wide pictures are squeezed in width
        // and lose their proportions. A source smaller than the room keeps its size.
        frame->SetScale(Fit(80.0f, gfx::RectWidth(source)), Fit(60.0f, gfx::RectHeight(source)));
        image->SetImage(frame, false);
    }
    // The sprite was created for this preview alone. It is deleted after the image has been given
    // the frame, since the frame was reached through it.
    g_pSpriteManager->DeleteSprite(sprite);
}

void AddNamedAsset(BackgroundRows& rows, const char16_t* label, const std::u16string& name, int32_t thumbnailType,
                   BackgroundAssetControls& controls) {
    // The step comes before the row, as the cursor is still on the section's title or on the
    // previous content.
    rows.Step(PaneRows::kRowStep);
    rows.Label(kLabelX, label);
    // An empty name is shown as "None". The delete button is built in either case, and the empty
    // name later leaves the image without a picture.
    controls.nameText = rows.Name(160, name.empty() ? u"None" : name);
    controls.deleteButton = rows.Delete();
    rows.Step(20);
    controls.image = rows.Image(kImageX, 64, 64);
    ShowThumbnail(controls.image, thumbnailType, name);
    // Clears the 64 high image and leaves 6 pixels below it.
    rows.Step(70);
}

void AddCubeMapSection(BackgroundRows& rows, const LevelSettings& settings, BackgroundPaneVariables& variables) {
    CDXAccordionScope* scope = rows.Section(u"CubeMap Background", false);
    AddNamedAsset(rows, u"Cube Map", StoredName(settings.cubeMapName), kThumbnailTextures, variables.cubeMap);
    rows.EndSection(scope);
}

// The library's template of the id; null for an id it does not hold.
const EntityTemplate* BackgroundTemplate(int32_t id) {
    if (id < 0 || !g_pEntityLibrary) return nullptr;
    const EntityTemplate& found = g_pEntityLibrary->GetTemplate(id);
    // GetTemplate returns a reference, so it cannot report a missing id with null. Comparing the
    // id of what came back tells a real match from anything else.
    return found.m_id == id ? &found : nullptr;
}

using SettingsRow = TableRow<BackgroundPaneVariables, LevelSettings>;

// Inside the model's "Scale & Rotation" scope.
constexpr SettingsRow kModelTransformRows[] = {
    {.caption = u"Scale", .kind = RowKind::kVector, .step = 20, .range = kUnsignedRange,
     .vector = [](const LevelSettings& s) { return s.modelBackgroundScale[0]; },
     .spinArray = &BackgroundPaneVariables::entityScale},
    {.caption = u"Rotation", .kind = RowKind::kVector, .step = PaneRows::kGroupStep, .format = kSpinSignedAngle,
     .axes = kYawPitchRoll, .vector = [](const LevelSettings& s) { return s.modelBackgroundRotation[0]; },
     .spinArray = &BackgroundPaneVariables::entityRotation},
};

// Below the colour swatch, one slider a channel.
constexpr SettingsRow kChannelRows[] = {
    {.caption = u"Red", .kind = RowKind::kSlider, .step = PaneRows::kRowStep, .labelX = kAxisX,
     .range = {0.0f, 1.0f, 0.01f}, .number = [](const LevelSettings& s) { return s.backgroundColour[0]; },
     .sliderArray = &BackgroundPaneVariables::colourSliders, .slot = 0},
    {.caption = u"Green", .kind = RowKind::kSlider, .step = PaneRows::kRowStep, .labelX = kAxisX,
     .range = {0.0f, 1.0f, 0.01f}, .number = [](const LevelSettings& s) { return s.backgroundColour[1]; },
     .sliderArray = &BackgroundPaneVariables::colourSliders, .slot = 1},
    {.caption = u"Blue", .kind = RowKind::kSlider, .step = PaneRows::kRowStep, .labelX = kAxisX,
     .range = {0.0f, 1.0f, 0.01f}, .number = [](const LevelSettings& s) { return s.backgroundColour[2]; },
     .sliderArray = &BackgroundPaneVariables::colourSliders, .slot = 2},
};

void AddModelSection(BackgroundRows& rows, const LevelSettings& settings, BackgroundPaneVariables& variables) {
    CDXAccordionScope* scope = rows.Section(u"Model Background", false);
    rows.Step(PaneRows::kRowStep);
    rows.Label(kLabelX, u"Entity");
    const int32_t id = settings.modelBackgroundTemplate;
    const EntityTemplate* found = BackgroundTemplate(id);
    // A known template gets a wider text and a delete button. For "None" the button is not built,
    // and its pointer stays null from the clearing at the start.
    variables.entity.nameText = found ? rows.Name(220, StoredName(found->m_name)) : rows.Name(180, u"None");
    if (found) variables.entity.deleteButton = rows.Delete();
    rows.Step(20);
    variables.entity.image = rows.Image(kImageX, 80, 60);
    // A found template implies that the library exists, so it needs no further test here.
    if (found && variables.entity.image) variables.entity.image->SetImage(g_pEntityLibrary->GetThumbnail(id), false);
    rows.Step(70);

    CDXAdvancedScope* transform = rows.ScaleAndRotation(kModelScopeNumber);
    // Each table row reads its value from the settings through a small function and names the
    // record member that receives the new control. Adding a row therefore takes one table entry
    // and one member in the record.
    AddTableRows(rows.Grid(), kModelTransformRows, variables, settings);
    rows.Step(PaneRows::kRowStep);
    rows.EndScaleAndRotation(transform);
    rows.EndSection(scope);
}

// A common view of one layer, whichever arrays it comes from. Scale and rotation are references
// into the level's settings, so the view must not outlive them; it is made for one layer and
// dropped after its rows are built. Wrap and density have defaults because each belongs to one
// kind of layer.
struct LayerFields {
    int32_t sprite;
    const CVector3& scale;
    const CVector3& rotation;
    int32_t movement;
    float speed;
    float depth;
    bool wrap = false;
    float density = 0.0f;
};

using LayerRow = TableRow<BackgroundLayerControls, LayerFields>;

// Inside the layer's "Scale & Rotation" scope.
constexpr LayerRow kLayerTransformRows[] = {
    {.caption = u"Scale", .kind = RowKind::kPlain, .step = 20, .x = kBlockLabelX, .width = 100},
    {.caption = u"X", .kind = RowKind::kSpin, .labelX = kAxisX, .range = kUnsignedRange,
     .number = [](const LayerFields& layer) { return layer.scale.x; }, .spin = &BackgroundLayerControls::scaleX},
    {.caption = u"Y", .kind = RowKind::kSpin, .step = PaneRows::kRowStep, .labelX = kAxisX, .range = kUnsignedRange,
     .number = [](const LayerFields& layer) { return layer.scale.y; }, .spin = &BackgroundLayerControls::scaleY},
    {.caption = u"Rotation", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .labelX = kBlockLabelX,
     .range = kUnsignedRange, .format = kSpinAngle, .number = [](const LayerFields& layer) { return layer.rotation.z; },
     .spin = &BackgroundLayerControls::rotation},
};

// The speed, depth and closest rows are named constants because both layer tables below contain
// them. A change here shows up in both kinds of layer.
constexpr LayerRow kSpeedRow{.caption = u"Speed", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep,
                             .labelX = kBlockLabelX, .range = kUnsignedRange,
                             .number = [](const LayerFields& layer) { return layer.speed; },
                             .spin = &BackgroundLayerControls::speed};
constexpr LayerRow kDepthRow{.caption = u"Depth", .kind = RowKind::kPlain, .step = PaneRows::kGroupStep,
                             .x = kLabelX, .width = 100};
constexpr LayerRow kClosestRow{.caption = u"Closest", .kind = RowKind::kSlider, .labelX = kAxisX,
                               .range = {0.0f, 1.0f, 0.01f},
                               .number = [](const LayerFields& layer) { return layer.depth; },
                               .slider = &BackgroundLayerControls::depthSlider};

// Below the movement list.
constexpr LayerRow kSpriteLayerRows[] = {
    kSpeedRow,
    {.caption = u"Wrap", .kind = RowKind::kCheck, .step = PaneRows::kGroupStep, .labelX = kBlockLabelX,
     .boxCaption = u"Wrap around play area", .checked = [](const LayerFields& layer) { return layer.wrap; },
     .check = &BackgroundLayerControls::wrapCheck},
    kDepthRow,
    kClosestRow,
};

// The density comes first and the shared rows follow. There is no wrap row, and the view of a
// generated layer passes false for it.
constexpr LayerRow kGeneratedLayerRows[] = {
    {.caption = u"Density", .kind = RowKind::kSlider, .step = PaneRows::kGroupStep, .labelX = kBlockLabelX,
     .range = {0.0f, 100.0f, 0.1f}, .number = [](const LayerFields& layer) { return layer.density; },
     .slider = &BackgroundLayerControls::densitySlider},
    kSpeedRow,
    kDepthRow,
    kClosestRow,
};

// The rows every layer has down to its movement list.
void AddLayerHead(BackgroundRows& rows, const LayerFields& layer, BackgroundLayerControls& controls,
                  size_t movementCount) {
    rows.Label(kLabelX, u"Sprite");
    controls.image = rows.Image(kImageX, 80, 60);
    // A missing sprite leaves the image empty, but the 80 x 60 image is still built, so the layout
    // below does not depend on it.
    ShowLayerSprite(controls.image, layer.sprite);
    // Without a sprite there is nothing to delete, and the pointer stays null.
    if (layer.sprite >= 0) controls.deleteButton = rows.Delete();
    rows.Step(70);
    CDXAdvancedScope* transform = rows.ScaleAndRotation(kLayerScopeNumber);
    AddTableRows(rows.Grid(), kLayerTransformRows, controls, layer);
    rows.EndScaleAndRotation(transform);
    rows.Label(kLabelX, u"Movement");
    // The cursor stays on the movement list's row. The table that each caller adds next continues
    // from there.
    controls.movementList = rows.Movements(movementCount, layer.movement);
}

// Up to the stored count, which the level's tables bound.
int32_t LayerCount(int32_t stored) { return std::clamp(stored, 0, kBackgroundLayerCount); }

// Separators between the blocks and the closing button, the section's end 30 lower.
template <typename AddBlock>
CDXButton* AddLayerBlocks(BackgroundRows& rows, int32_t count, AddBlock addBlock) {
    for (int32_t i = 0; i < count; ++i) {
        // Separators stand between blocks, not before the first: three layers get two, each with
        // 35 pixels above and 20 below. With no layers the loop is skipped and the button alone is
        // shown.
        if (i > 0) {
            rows.Step(35);
            rows.Separator();
            rows.Step(20);
        }
        addBlock(i);
    }
    rows.Step(PaneRows::kGroupStep);
    // The button's pointer is returned because each section stores it in a different member of the
    // record.
    CDXButton* button = rows.AddNewLayer();
    rows.Step(PaneRows::kGroupStep);
    return button;
}

void AddSpriteSection(BackgroundRows& rows, const LevelSettings& s, BackgroundPaneVariables& variables) {
    // This is the one section that starts open; the other five start closed.
    CDXAccordionScope* scope = rows.Section(u"Sprite Background", true);
    rows.Step(PaneRows::kRowStep);
    // The stored count is clamped before use, so a damaged or negative value cannot take the index
    // outside the layer arrays. The lambda captures by reference, which is fine because it runs
    // within this call.
    variables.addSpriteLayerButton = AddLayerBlocks(rows, LayerCount(s.spriteLayerCount), [&](int32_t i) {
        const LayerFields layer{s.spriteLayerSprite[i],   s.spriteLayerScale[i], s.spriteLayerRotation[i],
                                s.spriteLayerMovement[i], s.spriteLayerSpeed[i], s.spriteLayerDepth[i],
                                s.spriteLayerWrap[i] != 0};
        // The control slot has the same index as the stored layer, which is how a later step can
        // get from a control back to its data.
        BackgroundLayerControls& controls = variables.spriteLayers[i];
        AddLayerHead(rows, layer, controls, std::size(kSpriteMovements));
        AddTableRows(rows.Grid(), kSpriteLayerRows, controls, layer);
    });
    rows.EndSection(scope);
}

void AddColourSection(BackgroundRows& rows, const LevelSettings& settings, BackgroundPaneVariables& variables) {
    CDXAccordionScope* scope = rows.Section(u"Background Colour", false);
    rows.Step(PaneRows::kRowStep);
    rows.Label(kLabelX, u"Colour");
    rows.Image(163, 64, 12, 3, true);
    const float* colour = settings.backgroundColour;
    // The swatch is placed directly through the GUI manager because it needs its own colour. That
    // colour is the stored red, green and blue with an alpha of 1; its offset of 2 from the cursor
    // does not move the rows.
    variables.colourSwatch =
        g_pDXGUIManager->AddImage(&rows.Window(), rows.Window().GetLeftBorderWidth() + 162, *rows.Cursor() + 2, 100, 16,
                                  GuiColour{colour[0], colour[1], colour[2], 1.0f}, nullptr, kColourSwatchPicture, false);
    // The sliders take slots 0 to 2 of one array, in the same order as the channels of the stored
    // colour.
    AddTableRows(rows.Grid(), kChannelRows, variables, settings);
    rows.Step(PaneRows::kRowStep);
    rows.EndSection(scope);
}

void AddVideoSection(BackgroundRows& rows, const LevelSettings& settings, BackgroundPaneVariables& variables) {
    CDXAccordionScope* scope = rows.Section(u"Background Video", false);
    const std::u16string name = StoredName(settings.videoName);
    // The stored word for no video is turned into an empty name first. Otherwise it would be
    // passed on as an asset name and a thumbnail would be looked up for it.
    AddNamedAsset(rows, u"Video", IsNoVideo(name) ? u"" : name, kThumbnailVideos, variables.video);
    rows.EndSection(scope);
}

void AddGeneratedSection(BackgroundRows& rows, const LevelSettings& s, BackgroundPaneVariables& variables) {
    CDXAccordionScope* scope = rows.Section(u"Generated Background", false);
    rows.Step(34);
    variables.addGeneratedLayerButton = AddLayerBlocks(rows, LayerCount(s.generatedLayerCount), [&](int32_t i) {
        // The false fills the place of wrap, which comes before density in the view. The fields
        // are given by position, so reordering the struct means changing both layer sections.
        const LayerFields layer{s.generatedLayerSprite[i],   s.generatedLayerScale[i], s.generatedLayerRotation[i],
                                s.generatedLayerMovement[i], s.generatedLayerSpeed[i], s.generatedLayerDepth[i],
                                false,                       s.generatedLayerDensity[i]};
        BackgroundLayerControls& controls = variables.generatedLayers[i];
        // The shorter count cuts the two rotations off the end of the movement list.
        AddLayerHead(rows, layer, controls, kGeneratedMovementCount);
        AddTableRows(rows.Grid(), kGeneratedLayerRows, controls, layer);
    });
    rows.EndSection(scope);
}

}  // namespace

void BuildBackgroundSettings(PaneEditor& editor, CNewLevelEditor& levels) {
    BackgroundPaneVariables& variables = BackgroundPaneRecord();
    // The record is cleared before the first possible return. When there is no window or no level,
    // it then holds null instead of pointers to the controls of an earlier build.
    variables.Forget();
    CDXWindow* window = editor.windows.BackgroundWindow;
    if (!window || !g_pDXGUIManager) return;
    // This object lives until the function returns, so the rows are all added while it exists. It
    // has to be created after the null test and before the first control.
    PaneWindowRebuild rebuild(window);
    ZOVK_TRACE("CNewLevelEditor::BuildBackgroundSettings", "Add Background Buttons");
    const CLevelMap* level = levels.GetCurrentLevel();
    if (!level) return;
    // One set of rows serves all six sections, so each starts where the one before it left the
    // cursor. Changing the order of the calls below changes the order in the window.
    BackgroundRows rows(*window);
    AddCubeMapSection(rows, level->m_settings, variables);
    AddModelSection(rows, level->m_settings, variables);
    AddSpriteSection(rows, level->m_settings, variables);
    AddColourSection(rows, level->m_settings, variables);
    AddVideoSection(rows, level->m_settings, variables);
    AddGeneratedSection(rows, level->m_settings, variables);
}
