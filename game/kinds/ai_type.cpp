/*
 * Translates the numeric codes of A.I. steps into names and tells which of them count as movement.
 * The codes index two parallel string tables directly, and the movement test compares them with
 * ranges of the enum, so the numbering and order of AIType hold everything here together. The
 * functions take plain integers and accept any value: a code outside a table gives null, and one
 * outside the ranges gives false.
 */
#include "game/kinds/ai_type.h"

namespace {

// Internal names stop at Custom, code 37; the later types have only a display name.
constexpr int32_t kNamedInternally = 38;

// Entry n must belong to code n. The compiler rejects too many strings, but it accepts swapped
// ones, and too few would leave null at the end.
const char* const kInternalNames[kNamedInternally] = {
    "AIType_None",           "AIType_Fire",          "AIType_Chase",           "AIType_Evade",
    "AIType_MoveNegX",       "AIType_MoveNegY",      "AIType_MoveNegZ",        "AIType_MoveX",
    "AIType_MoveY",          "AIType_MoveZ",         "AIType_MoveDirection",   "AIType_MoveForwards",
    "AIType_MoveBackwards",  "AIType_MoveLeft",      "AIType_MoveRight",       "AIType_RotateNegYaw",
    "AIType_RotateNegPitch", "AIType_RotateNegRoll", "AIType_RotateYaw",       "AIType_RotatePitch",
    "AIType_RotateRoll",     "AIType_TurnTowards",   "AIType_MatchX",          "AIType_MatchY",
    "AIType_MatchZ",         "AIType_Bounce",        "AIType_Scatter",         "AIType_MoveRandom",
    "AIType_Deviate2",       "AIType_FollowSpline",  "AIType_Formation2",      "AIType_RotateCustom",
    "AIType_ReactionTime",   "AIType_Swing",         "AIType_MoveToPointOnly", "AIType_TimerOnly",
    "AIType_DistanceOnly",   "AIType_Custom"};

// Same order as the enum, through code 52. The wording can differ from the internal name: code 34
// is "AIType_MoveToPointOnly" there and "Destroy at Point" here. A new type needs its enum value,
// a higher kAITypeCount and a string at the matching place.
const char* const kDisplayNames[kAITypeCount] = {"None",
                                                 "Fire",
                                                 "Chase",
                                                 "Evade",
                                                 "Move -X",
                                                 "Move -Y",
                                                 "Move -Z",
                                                 "Move +X",
                                                 "Move +Y",
                                                 "Move +Z",
                                                 "Move Direction",
                                                 "Move Forwards",
                                                 "Move Backwards",
                                                 "Move Left",
                                                 "Move Right",
                                                 "Rotate -Yaw",
                                                 "Rotate -Pitch",
                                                 "Rotate -Roll",
                                                 "Rotate +Yaw",
                                                 "Rotate +Pitch",
                                                 "Rotate +Roll",
                                                 "Turn Towards",
                                                 "Match X",
                                                 "Match Y",
                                                 "Match Z",
                                                 "Bounce",
                                                 "Scatter",
                                                 "Move Random",
                                                 "Deviate2",
                                                 "Follow Spline",
                                                 "Formation",
                                                 "Rotate Custom",
                                                 "Reaction Time",
                                                 "Swing",
                                                 "Destroy at Point",
                                                 "Destroy on Timer",
                                                 "Destroy on Distance",
                                                 "Custom",
                                                 "Change State",
                                                 "Change State At Point",
                                                 "Change State On Timer",
                                                 "Change State On Distance",
                                                 "Change State On Proximity",
                                                 "Change State On Damaged Enemy",
                                                 "Change State On Received Damage",
                                                 "Step X",
                                                 "Step Y",
                                                 "Step Z",
                                                 "Step Direction",
                                                 "Step Forward",
                                                 "Step Back",
                                                 "Step Left",
                                                 "Step Right"};

// Both ends count as inside. The test relies on the enum values between them being contiguous, so
// a type inserted there joins the range without any change here.
bool Within(int32_t code, AIType first, AIType last) { return code >= AITypeCode(first) && code <= AITypeCode(last); }

}  // namespace

// Code 37 gives "AIType_Custom" and 38 gives null, so callers must check the result even for a
// valid type. The returned strings are literals and need no freeing.
const char* AITypeName(int32_t code) { return code >= 0 && code < kNamedInternally ? kInternalNames[code] : nullptr; }

const char* AITypeDisplayName(int32_t code) { return code >= 0 && code < kAITypeCount ? kDisplayNames[code] : nullptr; }

// Covers codes 2 to 14 and 22 to 30. FollowSpline, 29, misses the first range and falls in the
// second, so it counts; RotateYaw, 18, lies between the two and does not. Codes from 31 up, the
// Step types among them, give false.
bool IsMovingAIType(int32_t code) {
    return Within(code, AIType::Chase, AIType::MoveRight) || Within(code, AIType::MatchX, AIType::Formation2);
}
