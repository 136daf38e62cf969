/*
 * Builds the shared runs of rows by placing controls at the current height of a PaneRows cursor
 * and handing their pointers back in small records. The placing helpers here go through ManagerOf
 * and give null without a window or a manager, so a run carries on and its record keeps null
 * members. Stored names are cut by BoundedName before they reach a control or a format. The weapon
 * slots and the transform are driven by tables whose predicates choose the rows, while the other
 * runs place their controls in line. The order of calls is the order on screen, because a step
 * moves the cursor for whatever is placed after it.
 */
#include "editor/kit/node_pane_rows.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/kit/row_table.h"
#include "engine/gui/gui_globals.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/list_box.h"
#include "engine/gui/static_text.h"
#include "engine/model_info/model_info.h"
#include "game/definitions/entity_library.h"
#include "game/definitions/game_definitions.h"
#include "game/definitions/weapon_def.h"
#include "game/game_globals.h"
#include "game/kinds/bullet.h"
#include "game/level/level_map.h"
#include "game/level/level_node.h"
#include "platform/os/text.h"

namespace {

constexpr GuiColour kCloneHeaderColour{0.8f, 0.8f, 0.8f, 1.0f};
constexpr int32_t kSmallButton = 18;
constexpr int32_t kGoToX = 280;
constexpr int32_t kSecondButtonX = 300;
// The fire list's delete button stands beside the list; the other deletes beside their text.
constexpr int32_t kFireDeleteX = 280;
constexpr int32_t kDeleteX = 300;
constexpr int32_t kSlotStep = 20;
// The most units of a weapon definition's name that are shown; a longer name is cut.
constexpr int32_t kNamesShown = 63;
// The text renderer's style of the large glyphs.
constexpr int32_t kLargeGlyphs = 1;

// Joins two conditions in one pointer: null means that there is no window or no manager, and
// callers test just that.
CDXGUIManager* ManagerOf(const PaneRows& rows) { return rows.Window() ? g_pDXGUIManager : nullptr; }

}  // namespace

// The search ends at the first terminator or after capacity units, so capacity must not exceed
// what can be read at name. With a capacity of 4, an unterminated "Door" gives all four units and
// a terminated "Up" gives two.
std::u16string BoundedName(const char16_t* name, size_t capacity) {
    if (!name) return {};
    return std::u16string(name, std::find(name, name + capacity, u'\0'));
}

CDXStaticText* LabelAt(PaneRows& rows, int32_t x, int32_t w, const char16_t* text, const char16_t* helpGroup,
                       GuiColour colour) {
    CDXGUIManager* gui = ManagerOf(rows);
    return gui ? gui->AddText(rows.Window(), rows.X0() + x, rows.Y(), w, 16, colour, text, 0, helpGroup) : nullptr;
}

CDXStaticText* ValueAt(PaneRows& rows, int32_t w, const char16_t* text, GuiColour textColour, int32_t style,
                       int32_t x) {
    CDXGUIManager* gui = ManagerOf(rows);
    return gui ? gui->AddStaticText(rows.Window(), rows.X0() + x, rows.Y(), w, 16, kPaneColour, text, textColour,
                                    style, nullptr)
               : nullptr;
}

CDXListBox* ListAt(PaneRows& rows, int32_t w, int32_t visibleRows) {
    CDXGUIManager* gui = ManagerOf(rows);
    return gui ? gui->AddListBox(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), w, 18, kPaneColour,
                                 visibleRows, 0)
               : nullptr;
}

namespace {

// The tag point's name of the model information, or null when there is none to name.
const char16_t* TagName(CModelInfo* modelInfo, int32_t tag) {
    // A negative tag stands for none, and an index without a tag point is caught below. The name
    // is returned as stored, so callers bound it by CTagPoint::kNameCapacity.
    if (!modelInfo || tag < 0) return nullptr;
    const CTagPoint* point = modelInfo->GetTagPoint(tag);
    return point ? point->m_name : nullptr;
}

}  // namespace

NamedValue TagValue(PaneRows& rows, CModelInfo* modelInfo, int32_t tag) {
    const char16_t* name = TagName(modelInfo, tag);
    // An index that names no tag point reads the same as a negative one: the text stands alone and
    // the button's pointer is null.
    if (!name) return {rows.ValueText(u"No Tag Selected"), nullptr};
    const std::u16string shown = BoundedName(name, CTagPoint::kNameCapacity);
    return {rows.ValueText(shown.c_str()), rows.PictureButton(kDeleteX, u"Delete", kDeletePicture)};
}

namespace {

// Unlike a tag, a target other than -1 keeps its delete button even when the level cannot name it,
// and the text then reads "No Entity Selected". Without model information the stored target is not
// looked up at all.
NamedValue TargetValue(PaneRows& rows, CLevelMap* level, const LevelNode& node, int32_t target) {
    if (target == -1 || !node.modelInfo) return {rows.ValueText(u"No Entity Selected"), nullptr};
    const char16_t* name = level ? level->GetNodeName(target) : nullptr;
    const std::u16string shown = name ? BoundedName(name, kNodeNameUnits) : u"No Entity Selected";
    return {rows.ValueText(shown.c_str()), rows.PictureButton(kDeleteX, u"Delete", kDeletePicture)};
}

// The bullet of the weapon steers at a chosen entity.
bool FiresAtTarget(const WeaponDef& weapon) {
    // A bullet id of zero or less, absent definitions and a bullet that is not found all count as
    // no target, so the slot gets no target row.
    if (weapon.GetBulletId() <= 0 || !g_pGameDefinitions) return false;
    const Bullet* bullet = g_pGameDefinitions->FindBullet(weapon.GetBulletId());
    if (!bullet) return false;
    const HomingType homing = bullet->GetHomingType();
    return homing == HomingType::WeaponTarget || homing == HomingType::FixedPoint;
}

// What a weapon slot's rows are built from.
struct WeaponSlot {
    // May be null; a target's name then falls back to "No Entity Selected".
    CLevelMap* level;
    // Node and style are held by reference, so a slot must not outlive either of them.
    const LevelNode& node;
    // Counts from 0 and indexes the node's parallel weapon arrays; the title shows it plus one.
    int32_t index;
    bool clone;
    const WeaponSlotStyle& style;
    // Null when the slot's definition is not found.
    const WeaponDef* weapon;
};

void FireButtonRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 100, u"Fire Button", slot.style.fireButtonHelp);
    controls.fireButton = ListAt(rows, 100, slot.style.fireListRows);
    ResetList(controls.fireButton, 6);
    AddListItems(controls.fireButton, {{u"Fire 1", 0}, {u"Fire 2", 1}, {u"Fire 3", 2}, {u"Fire 4", 3},
                                       {u"Fire 5", 4}, {u"Fire 6", 5}});
    // The stored number is a list position: 2 selects "Fire 3". The items above must keep their
    // order, or stored numbers would show another button.
    SelectListPosition(controls.fireButton, slot.node.fireButtons[slot.index]);
    // The first slot has no delete button, so its deleteSlot stays null.
    if (slot.index > 0) controls.deleteSlot = rows.PictureButton(kFireDeleteX, u"Delete", kDeletePicture);
}

void DefinitionRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 120, u"Weapon Definition", slot.style.definitionHelp);
    // A slot whose id finds no weapon shows "Error" as its name and still gets the go-to button.
    const std::u16string name = slot.weapon ? BoundedName(slot.weapon->GetDefinitionName(), kNamesShown) : u"Error";
    controls.definition = ValueAt(rows, 180, name.c_str());
    controls.goToDefinition = SmallPictureButton(rows, kGoToX, u"Go to Definition", kGoToPicture);
}

// Decides the attach row. A slot without a definition, or with a template id of zero or less, has
// no such row, and the rows below move up.
bool HasTemplate(const WeaponSlot& slot) { return slot.weapon && slot.weapon->GetTemplateId() > 0; }

void AttachTagRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 100, u"Attach To Tag", slot.style.attachHelp);
    // Both tag rows are named from the node's own model information; this one reads attachTags,
    // the fire row reads fireTags.
    const NamedValue attach = TagValue(rows, slot.node.modelInfo, slot.node.attachTags[slot.index]);
    controls.attachTag = attach.text;
    controls.deleteAttachTag = attach.deleteButton;
}

// The null test must come first, because FiresAtTarget takes the weapon by reference.
bool HasTarget(const WeaponSlot& slot) { return slot.weapon && FiresAtTarget(*slot.weapon); }

void TargetRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 100, slot.style.targetLabel, slot.style.targetHelp);
    const NamedValue target = TargetValue(rows, slot.level, slot.node, slot.node.targetEntities[slot.index]);
    controls.target = target.text;
    controls.deleteTarget = target.deleteButton;
}

// A node that is not a clone has the row whatever the style. For a clone the style decides:
// kNPCWeaponSlots leaves the row out, kPlayerWeaponSlots shows it.
bool ShowsFireTag(const WeaponSlot& slot) { return !slot.clone || slot.style.fireFromTagForClones; }

void FireTagRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 100, u"Fire From Tag", slot.style.fireFromHelp);
    const NamedValue fire = TagValue(rows, slot.node.modelInfo, slot.node.fireTags[slot.index]);
    controls.fireTag = fire.text;
    controls.deleteFireTag = fire.deleteButton;
}

void EnabledRow(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls) {
    LabelAt(rows, PaneRows::kLabelX, 100, slot.style.enabledLabel, slot.style.enabledHelp);
    controls.enabled = rows.CheckBox(u"Enabled", slot.node.weaponEnabled[slot.index] != 0);
}

// The rows below a slot's title, each a slot step below the one before.
struct WeaponSlotRow {
    // Places its controls at the cursor without stepping; AddWeaponSlot has already made the step.
    void (*add)(PaneRows& rows, const WeaponSlot& slot, WeaponSlotControls& controls);
    // Null: the row is always there.
    bool (*when)(const WeaponSlot& slot) = nullptr;
    // A row left out keeps its room.
    bool keepsRoom = false;
};

// The order here is the order on screen. With neither template nor target, a slot that is not a
// clone's has its enabled row 4 x 20 = 80 below the title; with both optional rows it is 120
// below.
constexpr WeaponSlotRow kWeaponSlotRows[] = {
    {.add = FireButtonRow},
    {.add = DefinitionRow},
    {.add = AttachTagRow, .when = HasTemplate},
    {.add = TargetRow, .when = HasTarget},
    // A clone's slot keeps the room of the row it leaves out.
    {.add = FireTagRow, .when = ShowsFireTag, .keepsRoom = true},
    {.add = EnabledRow},
};

void AddWeaponSlot(PaneRows& rows, WeaponSlotControls& controls, const WeaponSlot& slot) {
    const std::u16string title = os::FormatWide(u"Weapon Slot %d", slot.index + 1);
    // The title goes through ValueAt because LabelAt takes no glyph style; the column and the
    // colour are then given as a label's.
    ValueAt(rows, 100, title.c_str(), kPaneColour, kLargeGlyphs, PaneRows::kLabelX);
    for (const WeaponSlotRow& row : kWeaponSlotRows) {
        const bool shown = !row.when || row.when(slot);
        // Stepping before the row leaves the cursor on the last row and not below it. A row left
        // out moves the cursor just when it keeps its room, so in an NPC clone's slot the enabled
        // row stands 40 below the last row shown.
        if (shown || row.keepsRoom) rows.Step(kSlotStep);
        if (shown) row.add(rows, slot, controls);
    }
}

}  // namespace

void AddCloneHeader(PaneRows& rows, CLevelMap* level, const LevelNode& node) {
    const char16_t* source = level ? level->GetNodeName(node.cloneSource) : nullptr;
    if (source) {
        // The name is bounded before it is formatted, since %s would read past a field that has no
        // terminator.
        const std::u16string name = BoundedName(source, kNodeNameUnits);
        const std::u16string header = os::FormatWide(u"Clone of %s", name.c_str());
        LabelAt(rows, PaneRows::kLabelX, 300, header.c_str(), nullptr, kCloneHeaderColour);
    }
    rows.Step(PaneRows::kGroupStep);
}

CDXButton* SmallPictureButton(PaneRows& rows, int32_t x, const char16_t* caption, int32_t picture) {
    CDXGUIManager* gui = ManagerOf(rows);
    return gui ? gui->AddButton(rows.Window(), rows.X0() + x, rows.Y(), kSmallButton, kSmallButton, kPaneColour,
                                caption, 0, picture, picture, picture)
               : nullptr;
}

CDXTextBox* NarrowTextBox(PaneRows& rows, const char16_t* text) {
    CDXGUIManager* gui = ManagerOf(rows);
    return gui ? gui->AddTextBox(rows.Window(), rows.X0() + PaneRows::kValueX, rows.Y(), 120, 20, kPaneColour, text,
                                 kFilterAll)
               : nullptr;
}

CDXTextBox* AddNameRow(PaneRows& rows, const LevelNode& node) {
    rows.Label(u"Name");
    return NarrowTextBox(rows, BoundedName(node.name, kNodeNameUnits).c_str());
}

LibraryRowControls AddLibraryRow(PaneRows& rows, const LevelNode& node, const char16_t* labelHelpGroup) {
    LabelAt(rows, PaneRows::kLabelX, 100, u"Entity", labelHelpGroup);
    // The library gives its default template, named "None", for an id it does not hold.
    const std::u16string name =
        g_pEntityLibrary ? BoundedName(g_pEntityLibrary->GetTemplate(node.templateId).m_name, kTemplateNameUnits)
                         : u"None";
    LibraryRowControls row;
    row.name = rows.ValueText(name.c_str());
    // The two buttons are 18 wide and start 20 apart, which leaves 2 between them; a wider button
    // would overlap its neighbour.
    row.goToEntity = SmallPictureButton(rows, kGoToX, u"Go to Entity", kGoToPicture);
    row.breakLink = SmallPictureButton(rows, kSecondButtonX, u"Break Instance link", kBreakLinkPicture);
    return row;
}

CDXListBox* AddTeamRow(PaneRows& rows, const LevelNode& node) {
    rows.Label(u"Team");
    CDXListBox* list = ListAt(rows, 120, 6);
    ResetList(list, 6);
    AddListItems(list, {{u"Player Team", 0}, {u"Enemy Team 1", 1}, {u"Enemy Team 2", 2}, {u"Enemy Team 3", 3},
                        {u"Enemy Team 4", 4}, {u"Neutral", 5}});
    // Team numbers are list positions, 0 for "Player Team" up to 5 for "Neutral", so the items
    // must stay in that order.
    SelectListPosition(list, node.team);
    return list;
}

WeaponRowsControls AddWeaponSlotRows(PaneRows& rows, CLevelMap* level, const LevelNode& node, bool clone,
                                     const WeaponSlotStyle& style) {
    WeaponRowsControls controls;
    int32_t filled = 0;
    // The first zero id ends the run, so filled slots must be contiguous: ids 7, 4, 0, 9 show two
    // slots and the 9 is not reached. The bound is tested before the array is read, which keeps a
    // full node from being read past its last slot.
    for (; filled < kNodeWeaponSlots && node.weaponDefinitions[filled] != 0; ++filled) {
        const int32_t id = node.weaponDefinitions[filled];
        // An id that finds no weapon does not end the run; its slot is still built, and the slots
        // after it are shown too.
        const WeaponDef* weapon = g_pGameDefinitions ? g_pGameDefinitions->FindWeapon(id) : nullptr;
        // The same index picks the record to fill, so kNodeWeaponSlots must not exceed the eight
        // elements of controls.slots.
        AddWeaponSlot(rows, controls.slots[filled], {level, node, filled, clone, style, weapon});
        rows.Step(PaneRows::kGroupStep);
    }
    // Eight slots leave no room for another.
    if (filled == kNodeWeaponSlots) return controls;
    // Reached with a free slot left; for a full node addWeapon stays null.
    controls.addWeapon = rows.Button(PaneRows::kValueX, 120, 18, u"Add Weapon");
    rows.Step(kSlotStep);
    return controls;
}

namespace {

// The transform rows' spins as the table keeps them; a sprite node's roll and X and Y scale alone.
struct TransformSpins {
    // The table's rows reach these members through member pointers. A row that is left out never
    // writes to its member, which keeps its empty start value.
    PaneRows::VectorSpins position{};
    PaneRows::VectorSpins rotation{};
    PaneRows::VectorSpins scale{};
    CDXSpinBox* roll = nullptr;
    CDXSpinBox* scaleX = nullptr;
    CDXSpinBox* scaleY = nullptr;
};

// Passed to the table's predicates and value functions. They capture nothing, as a constexpr table
// needs, so the node has to come in this way.
struct TransformShown {
    const LevelNode& node;
    bool rotationAndScale;
};

// This and TurnsSprite exclude each other, with a node that has no model taken as a sprite. Both
// are false without rotationAndScale, which leaves the position row alone.
bool TurnsModel(const TransformShown& shown) { return shown.rotationAndScale && shown.node.model; }
bool TurnsSprite(const TransformShown& shown) { return shown.rotationAndScale && !shown.node.model; }

using TransformRow = TableRow<TransformSpins, TransformShown>;

// "Rotation" and "Scale" appear twice, once for a model and once for a sprite, and their
// predicates let one set through at most. A sprite turns by rotation.z alone, and its scale is
// split into a label and a caption with a spin for X and for Y, because a vector row covers three
// axes. The designated members of a row must follow the order in which TableRow declares them.
constexpr TransformRow kTransformRows[] = {
    {.caption = u"Position", .kind = RowKind::kVector, .format = kSpinSignedDecimal,
     .vector = [](const TransformShown& shown) { return shown.node.position; }, .spins = &TransformSpins::position},
    {.caption = u"Rotation", .kind = RowKind::kVector, .step = PaneRows::kGroupStep, .format = kSpinSignedAngle,
     .axes = kYawPitchRoll, .when = TurnsModel,
     .vector = [](const TransformShown& shown) { return shown.node.rotation; }, .spins = &TransformSpins::rotation},
    {.caption = u"Scale", .kind = RowKind::kVector, .step = PaneRows::kGroupStep, .range = kUnsignedRange,
     .format = kSpinDecimal, .when = TurnsModel,
     .vector = [](const TransformShown& shown) { return shown.node.scale; }, .spins = &TransformSpins::scale},
    {.caption = u"Rotation", .kind = RowKind::kSpin, .step = PaneRows::kGroupStep, .format = kSpinSignedAngle,
     .when = TurnsSprite, .number = [](const TransformShown& shown) { return shown.node.rotation.z; },
     .spin = &TransformSpins::roll},
    {.caption = u"Scale", .kind = RowKind::kLabel, .step = PaneRows::kGroupStep, .when = TurnsSprite},
    {.caption = u"X", .kind = RowKind::kPlain, .x = PaneRows::kAxisX, .width = 100, .when = TurnsSprite},
    {.kind = RowKind::kSpin, .range = kUnsignedRange, .format = kSpinDecimal, .when = TurnsSprite,
     .number = [](const TransformShown& shown) { return shown.node.scale.x; }, .spin = &TransformSpins::scaleX},
    {.caption = u"Y", .kind = RowKind::kPlain, .step = PaneRows::kRowStep, .x = PaneRows::kAxisX, .width = 100,
     .when = TurnsSprite},
    {.kind = RowKind::kSpin, .range = kUnsignedRange, .format = kSpinDecimal, .when = TurnsSprite,
     .number = [](const TransformShown& shown) { return shown.node.scale.y; }, .spin = &TransformSpins::scaleY},
};

// Turns x, y, z into indexes 0, 1, 2, which for a rotation are yaw, pitch and roll.
std::array<CDXSpinBox*, 3> Axes(const PaneRows::VectorSpins& spins) { return {spins.x, spins.y, spins.z}; }

}  // namespace

TransformControls AddTransformRows(PaneRows& rows, const LevelNode& node, bool showRotationAndScale) {
    TransformSpins spins;
    const TransformShown shown{node, showRotationAndScale};
    AddTableRows(rows, kTransformRows, spins, shown);
    TransformControls controls;
    controls.position = Axes(spins.position);
    // These branches must agree with TurnsModel and TurnsSprite; otherwise spins that the table
    // made would be missing from the record. With the position alone, the rotation and scale
    // pointers stay null.
    if (!showRotationAndScale) return controls;
    if (!node.model) {
        // The roll takes index 2, where a model's roll also sits, so rotation[2] is the roll for
        // both kinds. Indexes 0 and 1 stay null.
        controls.rotation[2] = spins.roll;
        controls.scale = {spins.scaleX, spins.scaleY, nullptr};
        return controls;
    }
    controls.rotation = Axes(spins.rotation);
    controls.scale = Axes(spins.scale);
    return controls;
}

ParentControls AddParentRows(PaneRows& rows, CLevelMap* level, const LevelNode& node, const char16_t* helpGroup) {
    ParentControls controls;
    LabelAt(rows, PaneRows::kLabelX, 100, u"Parent Entity", helpGroup);
    // Without a level, or with a UID that finds no node, the row reads "None". Its delete button
    // is added all the same, as is the tag's below.
    LevelNode* parent = level ? level->GetNodeFromUID(node.parentUID) : nullptr;
    const std::u16string parentName = parent ? BoundedName(parent->name, kNodeNameUnits) : u"None";
    controls.parent = ValueAt(rows, 120, parentName.c_str());
    controls.deleteParent = rows.PictureButton(kDeleteX, u"Delete", kDeletePicture);
    rows.Step();
    LabelAt(rows, 40, 100, u"Tag", nullptr);
    // The tag is a point on the parent, so it is named from the parent's model information and not
    // from the node's own. A negative UID or tag, or a parent that is not found, gives "None".
    const char16_t* tag = node.parentUID >= 0 && node.parentTag >= 0 && parent
                              ? TagName(parent->modelInfo, node.parentTag)
                              : nullptr;
    const std::u16string tagName = tag ? BoundedName(tag, CTagPoint::kNameCapacity) : u"None";
    controls.tag = ValueAt(rows, 120, tagName.c_str());
    controls.deleteTag = rows.PictureButton(kDeleteX, u"Delete", kDeletePicture);
    struct FlagRow {
        const char16_t* label;
        const char16_t* caption;
        // Points at the member of controls that the loop below fills for this row.
        CDXCheckBox** box;
    };
    // A row's place is its bit in parentFlags: position 0, rotation 1, health 2. Flags of 5,
    // binary 101, check position and health, since the shift binds before the mask: 5 >> 2 & 1 is
    // 1. Moving a row would tie its box to another bit.
    const FlagRow flags[] = {{u"Use Position", u"Parent's Position", &controls.usePosition},
                             {u"Use Rotation", u"Parent's Rotation", &controls.useRotation},
                             {u"Use Health", u"Parent's Health", &controls.useHealth}};
    for (int bit = 0; bit < 3; ++bit) {
        rows.Step();
        LabelAt(rows, 40, 100, flags[bit].label, helpGroup);
        *flags[bit].box = rows.CheckBox(flags[bit].caption, (node.parentFlags >> bit & 1) != 0);
    }
    return controls;
}

VisibilityControls AddVisibilityRows(PaneRows& rows, const LevelNode& node, const char16_t* helpGroup) {
    VisibilityControls controls;
    LabelAt(rows, PaneRows::kLabelX, 100, u"Hidden", helpGroup);
    // Hidden and enabled are separate flags, and any value but zero shows as checked; a node can
    // have both boxes checked.
    controls.hidden = rows.CheckBox(u"Hidden", node.hidden != 0);
    rows.Step();
    LabelAt(rows, PaneRows::kLabelX, 100, u"Enabled", helpGroup);
    controls.enabled = rows.CheckBox(u"Enabled", node.enabled != 0);
    return controls;
}
