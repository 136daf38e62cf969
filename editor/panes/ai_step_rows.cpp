/*
 * Holds the tables that say which rows a movement step shows for its type, and reads the step's
 * words for them. Each block pairs a 64-bit mask of types with a run of rows; a step collects the
 * rows of each block whose mask has its bit, in table order. The results are pointers into
 * constant tables, so callers may keep them but do not own them. One case depends on the step's
 * data as well as its type: a bounce in a custom direction gets the direction vector added.
 */
#include "editor/panes/ai_step_rows.h"

#include <array>
#include <bit>
#include <initializer_list>

#include "game/kinds/ai_type.h"

namespace {

// The word of the option lists and of the "Custom" initial direction.
constexpr int32_t kOptionWord = 6;
// This is the position of "Custom" in kDirectionItems, counted from 0. Moving that item means
// changing this number too.
constexpr int32_t kCustomDirection = 8;

constexpr SpinRange kTurnRange{0.0f, 6.2832f, 0.1f};
constexpr SpinRange kReactionRange{0.0f, 2.0f, 0.1f};
constexpr SpinRange kAngleRange{-360.0f, 360.0f, 0.1f};
constexpr SpinRange kWholeStepRange{0.0f, 99999.9f, 1.0f};
constexpr SpinRange kSignedWholeStepRange{-99999.9f, 99999.9f, 1.0f};
constexpr int32_t kGroup = PaneRows::kGroupStep;

constexpr const char16_t* kFireItems[] = {u"Fire 1", u"Fire 2", u"Fire 3", u"Fire 4", u"Fire 5", u"Fire 6"};
// The step stores the position of the chosen item, so the order of these lists is part of the
// saved data. Inserting an item in the middle would change what existing steps mean.
constexpr const char16_t* kDirectionItems[] = {u"NPC's Direction", u"Random XYZ", u"Random XY",
                                               u"Random XZ",       u"Random YZ",  u"Random X",
                                               u"Random Y",        u"Random Z",   u"Custom"};
constexpr const char16_t* kPlaneItems[] = {u"XYZ", u"XY", u"XZ", u"YZ", u"X", u"Y", u"Z"};
constexpr const char16_t* kSplineEndItems[] = {u"Stop", u"Loop", u"Reverse", u"Repeat"};
constexpr const char16_t* kNodeOrderItems[] = {u"Sequential", u"Closest", u"Furthest", u"Random"};

constexpr StepOptions kFireButtons{100, 18, 5, 6, kFireItems};
constexpr StepOptions kInitialDirections{60, 18, 3, 3, kDirectionItems};
constexpr StepOptions kScatterPlanes{60, 20, 3, 3, kPlaneItems};
constexpr StepOptions kRandomPlanes{60, 18, 3, 3, kPlaneItems};
constexpr StepOptions kSplineEnds{80, 20, 4, 4, kSplineEndItems};
constexpr StepOptions kNodeOrders{100, 20, 4, 4, kNodeOrderItems};

using enum StepControl;

// The fields of a row are label, axis text, control, step word, spin range, spin code, step after
// the row and option list. Rows need not follow the word order: the frequencies are words 8 and 9,
// yet come before the angles in 2 and 3.
constexpr StepRow kFireRows[] = {
    {u"Fire Button", nullptr, FireButtons, 5, {}, 0, PaneRows::kRowStep, &kFireButtons},
    {u"Frequency Min", nullptr, Spin, 8, kUnsignedRange, kSpinDecimal},
    {u"Frequency Max", nullptr, Spin, 9, kUnsignedRange, kSpinDecimal},
    {u"Min Angle", nullptr, Spin, 2, kAngleRange, kSpinSignedAngle},
    {u"Max Angle", nullptr, Spin, 3, kAngleRange, kSpinSignedAngle},
    {u"Proximity", nullptr, Spin, 4, kWholeStepRange, kSpinDecimal},
    {u"Avoid Team", nullptr, AvoidTeam, 6},
};
constexpr StepRow kEntityRows[] = {{u"Entity", nullptr, EntityName, 5, {}, 0, kGroup}};
constexpr StepRow kReactionRows[] = {
    {u"Reaction (Min)", nullptr, Spin, 8, kReactionRange, kSpinDecimal},
    {u"Reaction (Max)", nullptr, Spin, 9, kReactionRange, kSpinDecimal, kGroup},
};
constexpr StepRow kProximityRows[] = {{u"Proximity", nullptr, Spin, 2, kReactionRange, kSpinDecimal, kGroup}};

// A vector of words 2, 3 and 4 under the label; most step their Z by whole units.
constexpr std::array<StepRow, 3> VectorRows(const char16_t* label, SpinRange zRange = kSignedWholeStepRange) {
    // The label stands on the X row alone. The Z row steps by the group distance, which sets the
    // vector off from what follows.
    return {{{label, u"X", Spin, 2, kSignedRange, kSpinSignedDecimal},
             {nullptr, u"Y", Spin, 3, kSignedRange, kSpinSignedDecimal},
             {nullptr, u"Z", Spin, 4, zRange, kSpinSignedDecimal, kGroup}}};
}
constexpr auto kDirectionRows = VectorRows(u"Direction");
constexpr auto kDistanceVectorRows = VectorRows(u"Distance");
constexpr auto kPositionRows = VectorRows(u"Position");
constexpr auto kSwingDirectionRows = VectorRows(u"Direction", kSignedRange);
// A block refers to one contiguous run, so the three vector rows are copied in here to stand in
// front of the angle range.
constexpr StepRow kSwingRows[] = {
    kSwingDirectionRows[0],
    kSwingDirectionRows[1],
    kSwingDirectionRows[2],
    {u"Angle Range", nullptr, Spin, 8, kSignedRange, kSpinSignedAngle},
};

constexpr StepRow kStepDistanceRows[] = {{u"Distance", nullptr, Spin, 8, kSignedRange, kSpinSignedDecimal, kGroup}};
constexpr StepRow kSpeedRows[] = {{u"Speed Multiplier", nullptr, Spin, 8, kSignedRange, kSpinSignedDecimal, kGroup}};
constexpr StepRow kBounceRows[] = {
    {u"Initial Direction", nullptr, Options, kOptionWord, {}, 0, kGroup, &kInitialDirections}};
constexpr StepRow kScatterRows[] = {
    {u"Plane", nullptr, Options, kOptionWord, {}, 0, kGroup, &kScatterPlanes},
    {u"Distance", u"Min", Spin, 2, kTurnRange, kSpinDecimal},
    {nullptr, u"Max", Spin, 3, kTurnRange, kSpinDecimal, kGroup},
};
constexpr StepRow kRandomRows[] = {
    {u"Plane", nullptr, Options, kOptionWord, {}, 0, kGroup, &kRandomPlanes},
    {u"Duration", u"Min", Spin, 2, kUnsignedRange, kSpinDecimal},
    {nullptr, u"Max", Spin, 3, kUnsignedRange, kSpinDecimal, kGroup},
};
constexpr StepRow kSplineRows[] = {
    {u"Spline", nullptr, SplineName, 5, {}, 0, kGroup},
    {u"At end of spline", nullptr, Options, kOptionWord, {}, 0, kGroup, &kSplineEnds},
};
// The "Node" row turns its help group off with the last field and so gets a plain label.
constexpr StepRow kFormationRows[] = {
    {u"Formation", nullptr, FormationName, 5, {}, 0, kGroup},
    {u"Node", nullptr, Options, kOptionWord, {}, 0, kGroup, &kNodeOrders, false},
};
constexpr StepRow kTimeRows[] = {{u"Time", nullptr, Spin, 8, kUnsignedRange, kSpinDecimal}};
constexpr StepRow kDistanceRows[] = {{u"Distance", nullptr, Spin, 8, kUnsignedRange, kSpinDecimal}};
constexpr StepRow kStateRows[] = {{u"State", nullptr, StateName, 5, {}, 0, kGroup}};

constexpr uint64_t Types(std::initializer_list<AIType> types) {
    uint64_t mask = 0;
    // Each type sets the bit of its code: codes 3 and 5 give 8 + 32 = 40. The one is 64 bits wide
    // because shifting a plain int would fail for codes above 31.
    for (const AIType type : types) mask |= uint64_t{1} << AITypeCode(type);
    return mask;
}
constexpr uint64_t TypeRange(AIType first, AIType last) {
    uint64_t mask = 0;
    // Both ends belong to the range. It follows the numeric codes, so a type later given a code
    // between the two joins the block without being named here.
    for (int32_t type = AITypeCode(first); type <= AITypeCode(last); ++type) mask |= uint64_t{1} << type;
    return mask;
}

// Which types show a block of rows; a type shows its blocks in this order.
struct TypeBlock {
    uint64_t types;
    std::span<const StepRow> rows;
};
using enum AIType;
// A type may be in several blocks and then shows them from top to bottom. Chase matches three and
// gets its entity, the two reaction times and the proximity. When such blocks are combined, their
// rows must use different words, or two controls would show the same value.
constexpr TypeBlock kTypeBlocks[] = {
    {Types({Fire}), kFireRows},
    {Types({Chase, Evade, TurnTowards, MatchX, MatchY, MatchZ, MoveToPointOnly}), kEntityRows},
    {Types({Chase, Evade, TurnTowards, MatchX, MatchY, MatchZ}), kReactionRows},
    {Types({Chase, MatchX, MatchY, MatchZ}), kProximityRows},
    {Types({MoveDirection}), kDirectionRows},
    {Types({StepDirection}), kDistanceVectorRows},
    {Types({StepX, StepY, StepZ, StepForward, StepBack, StepLeft, StepRight}), kStepDistanceRows},
    {TypeRange(RotateNegYaw, RotateRoll), kSpeedRows},
    {Types({Bounce}), kBounceRows},
    {Types({Scatter}), kScatterRows},
    {Types({MoveRandom}), kRandomRows},
    {Types({FollowSpline}), kSplineRows},
    {Types({Formation2}), kFormationRows},
    {Types({Swing}), kSwingRows},
    {TypeRange(ChangeState, ChangeStateOnProximity), kStateRows},
    {Types({MoveToPointOnly, ChangeStateAtPoint}), kPositionRows},
    {Types({TimerOnly, ChangeStateOnTimer}), kTimeRows},
    {Types({DistanceOnly, ChangeStateOnDistance, ChangeStateOnProximity}), kDistanceRows},
};
// A code of 64 or more would shift past the end of the mask, which C++ leaves undefined.
static_assert(kAITypeCount <= 64, "a type block's mask holds every type");

}  // namespace

std::vector<const StepRow*> RowsOfStep(const NodeMovementStep& step) {
    std::vector<const StepRow*> rows;
    // A stored type outside the table yields no rows. The test has to come before the shift below,
    // which needs a count within the mask.
    if (step.aiType < 0 || step.aiType >= kAITypeCount) return rows;
    const uint64_t type = uint64_t{1} << step.aiType;
    for (const TypeBlock& block : kTypeBlocks) {
        if (!(block.types & type)) continue;
        // The loop takes references, so the stored addresses are those of the constant tables and
        // stay valid after the return.
        for (const StepRow& row : block.rows) rows.push_back(&row);
    }
    // A bounce in a custom direction shows it.
    if (step.aiType == AITypeCode(AIType::Bounce) && StepWord(step, kOptionWord) == kCustomDirection) {
        for (const StepRow& row : kDirectionRows) rows.push_back(&row);
    }
    return rows;
}

int32_t StepWord(const NodeMovementStep& step, int32_t word) {
    // Word 0 is the type and words from 1 on are the parameters, so word 8 is parameters[7]. The
    // upper end is not checked; the row tables stay within 1 to 9.
    return word <= 0 ? step.aiType : step.parameters[word - 1];
}

// The bits are reinterpreted, not converted: the integer 1065353216 comes back as 1.0.
float StepFloat(const NodeMovementStep& step, int32_t word) { return std::bit_cast<float>(StepWord(step, word)); }
