#pragma once
// The small program that steers one NPC: up to four named states of four steps each. Every
// frame the steps of the current state each make a wish (a direction, a point, a turn, a
// throttle) or act at once (fire, change state, destroy, jump); the wishes are weighted, summed
// and issued as the owner's ordinary movement actions.
#include <cstdint>
#include <memory>

#include "basics/vector3.h"
#include "game/entities/entity.h"

class CBinaryReader;
class CBinaryWriter;
class CSplineFollower;
class NPC;
class NPCFormation;

constexpr int32_t kMovementStates = 4;
constexpr int32_t kStepsPerState = 4;
constexpr int32_t kMovementStateNameUnits = 32;
// The record versions from which all four states are stored; older records hold state 0's steps.
constexpr int32_t kNPCRecordStatesVersion = 24;
constexpr int32_t kFormationRecordStatesVersion = 46;

// One step: ten stored words whose meaning depends on the type (AIType).
struct MovementStep {
    int32_t type = 0;
    float weighting = 1.0f;
    CVector3 vector{0, 0, 0};  // words 2 to 4: a direction, a point or the first three numbers
    int32_t target = 0;        // word 5: an entity or system UID, a fire button or a state index
    int32_t option = 0;        // word 6
    int32_t spare = 0;         // word 7
    float rangeMinimum = 0;    // word 8, also a single number
    float rangeMaximum = 0;    // word 9
};

struct MovementState {
    char16_t name[kMovementStateNameUnits] = {};
    MovementStep steps[kStepsPerState];
};

// What one step asks of this frame.
struct StepWish {
    CVector3 direction{0, 0, 0};
    CVector3 turn{0, 0, 0};
    float throttle = 0;
    // A point the step steers at; the turn correction steers at the last one once more.
    bool steersAtTarget = false;
    CVector3 target{0, 0, 0};
    // A "Formation" step's slot, where the NPC is put once it would run past it.
    bool marksSlot = false;
};

// Whether every weighted step but "Fire" aims at one formation slot, and which.
struct SlotLanding {
    bool onlySlots = true;
    bool found = false;
    CVector3 slot{0, 0, 0};
    void Note(const MovementStep& step, const StepWish& wish);
    bool Applies() const { return onlySlots && found; }
};

class NPCMovement {
public:
    explicit NPCMovement(NPC* owner);
    ~NPCMovement();
    NPCMovement(const NPCMovement&) = delete;
    NPCMovement& operator=(const NPCMovement&) = delete;

    // The program and its progress, by value: the owner stays, and step objects are never
    // shared, each movement making its own on first use.
    void CopyFrom(const NPCMovement& source);

    // The step of the current state; an index outside 0 to 3 gives step 0.
    MovementStep& GetStep(int32_t index);
    MovementState& GetState(int32_t index) { return m_states[ValidState(index)]; }
    // 0 to 3; a stored value outside reads as 0.
    int32_t GetCurrentState() const { return ValidState(m_currentState); }
    void SetCurrentState(int32_t index) { m_currentState = ValidState(index); }
    int32_t& FormationSlot() { return m_formationSlot; }
    // The formation system's UID; -1 without a formation.
    int32_t GetFormationUID() const { return m_formationUID; }
    void SetFormationUID(int32_t uid) { m_formationUID = uid; }
    // Gives back the slot held in the formation, if any, and takes one by the choice.
    void TakeFormationSlot(NPCFormation& formation, int32_t choice, const CVector3& from);
    void ReleaseFormationSlot();
    // The formation of a "Formation" step, with a slot by its choice taken from the owner's
    // world position; the first member hands its motion to the lead. Without the system the
    // movement has no formation.
    void JoinFormation(const MovementStep& step);
    // A "Fire" step's weapon slot counts down from a time drawn within its range.
    void DrawFireCountdown(const MovementStep& step);
    // A restart: each step of the current state draws its value again ("Fire" steps their
    // countdown too), and its spline follower starts over with the step's end mode.
    void DrawRandomValuesAgain();
    float GetStepTimer(int32_t step) const { return m_stepTimers[step]; }
    float GetFireCountdown(int32_t slot) const { return m_fireCountdowns[slot]; }
    const CVector3& GetStepPoint(int32_t step) const { return m_stepPoints[step]; }
    // The spline follower a "Follow Spline" step made; null before its first use.
    CSplineFollower* GetStepFollower(int32_t step) const { return m_stepFollowers[step].get(); }
    void ReleaseStepObjects();
    // Every step of the current state that moves the NPC becomes an empty step.
    void ClearMovingSteps();

    // The current state's axis, direction and random-point steps turned back into the box
    // that the owner is leaving: bouncing reverses a direction whole, reflecting only the
    // components that lead out.
    void TurnStepsInside(const CVector3& minimum, const CVector3& maximum, bool reflect);

    // The owner's current enemy: the active entity named by the first chasing step.
    void ResolveCurrentEnemy();
    // One frame of the current state; nothing for an owner that is not active or enabled.
    void Update();
    // How the owner must turn (yaw, pitch) and throttle to reach the point.
    void SteerTowards(const CVector3& point, float& throttle, CVector3& turn) const;

    // The formation slot and the steps: for records older than the threshold only state 0's.
    bool Load(CBinaryReader& file, int32_t version, bool formationRecord);
    // The bytes Load reads.
    static size_t RecordBytes(int32_t version, bool formationRecord);
    void Save(CBinaryWriter& file) const;

private:
    static int32_t ValidState(int32_t index) { return index >= 0 && index < kMovementStates ? index : 0; }
    void DrawStepValue(int32_t index, const MovementStep& step);
    // False when the whole update must end at once.
    bool MakeWish(int32_t index, MovementStep& step, StepWish& wish);
    void ReactAtActiveArea();
    void IssueActions(const CVector3& direction, const CVector3& turn, float throttle);
    void CorrectTurn(const CVector3& rotationBefore, const CVector3& summedTurn, const CVector3& target);

    // Step wishes.
    CVector3 DelayedEnemyPosition(int32_t index, const MovementStep& step) const;
    CVector3 Facing() const;
    CVector3 SideVector() const;
    CVector3 OwnerPosition() const;
    void HeadFor(const CVector3& point, StepWish& wish) const;
    void HeadAlong(const CVector3& direction, StepWish& wish) const;
    void ChaseEnemy(int32_t index, const MovementStep& step, StepWish& wish) const;
    void EvadeEnemy(int32_t index, const MovementStep& step, StepWish& wish) const;
    void TurnTowardsEnemy(int32_t index, const MovementStep& step, StepWish& wish) const;
    void MatchEnemy(int32_t index, const MovementStep& step, StepWish& wish) const;
    void Scatter(int32_t index, const MovementStep& step, StepWish& wish);
    void MoveRandomly(int32_t index, const MovementStep& step, StepWish& wish);
    void Deviate(int32_t index, const MovementStep& step, StepWish& wish);
    void HeadForStepPoint(int32_t index, StepWish& wish);
    void FollowSpline(int32_t index, const MovementStep& step, StepWish& wish);
    void Swing(int32_t index, const MovementStep& step, StepWish& wish);
    // False without a formation: the whole update ends.
    bool KeepFormationSlot(StepWish& wish) const;
    void LandOnSlot(const SlotLanding& landing, const CVector3& before);

    // Steps that act at once.
    void Fire(const MovementStep& step);
    bool ShotIsClear(const MovementStep& step, const CEntity& weapon) const;
    bool FriendInTheWay(const CVector3& from, const CVector3& aim, float range) const;
    void TriggerWeaponsOf(int32_t fireButton);
    // The destroying, state-changing and jumping steps.
    void ActAtOnce(int32_t index, const MovementStep& step, StepWish& wish);
    void DestroyOrChangeState(int32_t index, const MovementStep& step, StepWish& wish);
    void Jump(const MovementStep& step);
    // Heads for the step's point, fixed on first use; true within reach of it.
    bool ReachStepPoint(int32_t index, const MovementStep& step, StepWish& wish);
    bool ChangesToAnotherState(const MovementStep& step) const;
    void SwitchStateWhen(const MovementStep& step, bool condition);
    float DistanceToEnemy() const;

    NPC* m_owner;
    int32_t m_spareWords[2] = {};
    int32_t m_formationSlot = -1;
    int32_t m_formationUID = -1;
    float m_fireCountdowns[kEntityWeaponSlots] = {};
    float m_stepTimers[kStepsPerState] = {};
    CVector3 m_stepPoints[kStepsPerState] = {};
    std::unique_ptr<CSplineFollower> m_stepFollowers[kStepsPerState];
    uint8_t m_swingFlags[kStepsPerState] = {};
    uint8_t m_rangeFlags[kStepsPerState] = {1, 1, 1, 1};
    float m_stepValues[kStepsPerState] = {-1.0f, -1.0f, -1.0f, -1.0f};
    int32_t m_currentState = 0;
    MovementState m_states[kMovementStates];
};
