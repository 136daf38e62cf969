#pragma once
// Every object of a level that has a body: scenery and placed objects, and the kinds that derive
// from it (players, NPCs, weapons, bullets, particle emitters, shields).
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "basics/out_of_line.h"
#include "basics/vector2.h"
#include "basics/vector3.h"
#include "engine/camera/last_turn.h"
#include "engine/graphics/sprite_batch_key.h"
#include "game/behaviours/behaviour_slot.h"
#include "game/entities/entity_back_links.h"
#include "game/entities/entity_kind.h"
#include "game/entities/entity_link.h"
#include "game/entities/entity_set.h"
#include "game/entities/event_action.h"
#include "game/entities/game_object.h"
#include "game/kinds/active_upgrade.h"
#include "platform/physics/pose.h"

class CBinaryReader;
class CBinaryWriter;
class CSettingsFile;
class CEventEffect;
class ParticleEmitter;
class CModelInfo;
class CSkinnedModel;
class CSprite;
class CSplineFollower;
class WeaponDef;
struct BehaviourInstance;
namespace physics {
class Actor;
}

constexpr int32_t kEntityWeaponSlots = 8;
constexpr int32_t kEffectEmittersPerEvent = 8;
constexpr int32_t kControlBlockWords = 27;
constexpr int32_t kTrailPoints = 20;
constexpr int32_t kThrusts = 6;  // thrusts 1 to 5; index 0 holds nothing
constexpr int32_t kSecondAreaBytes = 24;
constexpr int32_t kKillCountdownFrames = 5;
// The file version from which the entity record has every field.
constexpr int32_t kEntityRecordLayoutVersion = 27;

// The control block: twelve axis entries (movement stick +x, -x, +y, -y, second stick alike,
// digital pad alike), then twelve button entries, each an EntityAction code.
constexpr int32_t kControlAxisEntries = 12;
constexpr int32_t kControlButtons = 12;
constexpr int32_t kFirstButtonEntry = kControlAxisEntries;

// Attachment flags: what an attached entity takes from its parent.
constexpr int32_t kAttachPosition = 1;
constexpr int32_t kAttachRotation = 2;
constexpr int32_t kAttachHealth = 4;

// Frame flags, cleared after the effects step.
constexpr int32_t kFrameCollided = 1;
constexpr int32_t kFrameHitByBullet = 2;
constexpr int32_t kFrameDied = 4;

enum class AreaCoordinates : int32_t { Fixed = 0, RelativeToPlayer = 1, RelativeToCamera = 2 };

struct ActiveAreaRecord {
    CVector3 minimum{0, 0, 0};
    CVector3 maximum{0, 0, 0};
    int32_t areaKind = 0;     // 0: no area
    int32_t coordinates = 0;  // AreaCoordinates
    int32_t areaAction = 0;
    int32_t areaSystemUID = -1;  // a system whose position and size give the box
};

// One block of the control step's input: the sticks' x and y, the digital pad's x and y (-1, 0, 1)
// and the twelve buttons (0 to 1). Word 0 is not used.
struct ControlState {
    int32_t unused = 0;
    float sticks[4] = {};
    int32_t pad[2] = {};
    float buttons[12] = {};
};

// The control block and the input blocks of the control step: the current, the one of the step
// before (which a player's input takes as its previous) and the previous one.
struct ControlTables {
    int32_t block[kControlBlockWords] = {};
    ControlState current;
    ControlState last;
    ControlState previous;
};

struct EffectEmitterSet {
    CEntity* emitters[kEffectEmittersPerEvent] = {};  // particle emitters
    int32_t count = 1;
};

struct DirectionSprite {
    int32_t group = 0;
    int32_t index = 0;
    CSprite* sprite = nullptr;
};

class CEntity : public CGameObject {
public:
    CEntity();
    // Entities are copied field by field through the manager, never by assignment.
    CEntity(const CEntity&) = delete;
    CEntity& operator=(const CEntity&) = delete;
    ~CEntity() override;

    void Activate() override;
    void Deactivate() override;

    // The entity's reset: every field back to its default and the registration started again from
    // an empty table, filled by AddProperties when it is first asked for. Each kind's
    // constructor runs its own override after the entity's.
    virtual void RegisterProperties();
    // Releases what the entity holds in the world; called before it is deleted.
    virtual void Cleanup();
    // One frame of the entity. Its steps, the kinds' updates and the manager's walks are defined
    // hot, so that they lie together in the program: spread over it, the first lines of the few
    // dozen functions a shot's frame runs came to share sets of the instruction cache and pushed
    // one another out of it at every shot.
    virtual void Update();
    // Asks the processor for the cache lines that Update reads of the entity and of its kind's
    // first fields, so that they arrive while the entity before it is updated.
    void PrefetchFrameFields() const;
    // The same for its actor's placing, in the actor's two steps (the entity's fields first).
    void PrefetchActorLine() const;
    void PrefetchActorPlacement() const;
    // The line the read-back after the physics step tests first (the actor and the model information).
    void PrefetchPhysicsFields() const {
        __builtin_prefetch(&m_modelInfo);
        __builtin_prefetch(&m_actor);
    }
    virtual void RenderModel();
    virtual void RenderSprite();
    // The one sprite batch in which RenderSprite can draw; none when it may draw in any.
    virtual std::optional<SpriteBatchKey> GetSpriteBatch() const;
    virtual void RenderEffects();
    // False when RenderEffects has nothing to draw; a kind that draws more there says so here.
    virtual bool HasEffectsToDraw() const;
    // Asks memory for the fields the drawing passes read, and then for the sprite, for an entity a
    // few places ahead of the one drawn: the passes go through thousands of entities a frame. The
    // second is asked once the fields are at hand (its call reads them); a kind whose
    // HasEffectsToDraw reads fields of its own asks for them there too.
    void PrefetchDrawFields() const;
    virtual void PrefetchDrawnParts() const;
    // Then, nearer still, the sprite's play list, and last the frame it names.
    void PrefetchSpritePlayList() const;
    void PrefetchSpriteFrame() const;
    // The player reads its input mapping here.
    virtual void LoadControlMapping(const CSettingsFile& /*settings*/, const char* /*section*/) {}
    virtual void SetAuxValue(int32_t value) { m_sourceNode = value; }
    virtual int32_t GetAuxValue() const { return m_sourceNode; }
    virtual void UpdatePhysicsPose();
    // The active area that applies: the entity's own record, or a kind's stand-in for it.
    virtual const ActiveAreaRecord& AreaRecord() const { return m_activeArea; }
    virtual void GetActiveArea(CVector3& minimum, CVector3& maximum) const;
    virtual bool IsInActiveArea();
    virtual void WrapInActiveArea();
    virtual void ClampToActiveArea();
    virtual void BounceAtActiveArea();
    virtual void ReflectAtActiveArea();
    virtual void PlayAnimation(uint32_t animationSet);
    virtual void GetWorldPosition(CVector3& position) const;
    virtual void SetPosition(const CVector3& position) { m_position = position; }
    virtual void GetWorldRotation(CVector3& rotation) const;
    virtual void SetRotation(const CVector3& rotation) { m_rotation = rotation; }
    // The rotation alone, without what a kind does on a rotation change.
    void StoreRotation(const CVector3& rotation) { m_rotation = rotation; }
    virtual void SetRotationX(float angle) { m_rotation.x = angle; }
    virtual void SetRotationY(float angle) { m_rotation.y = angle; }
    virtual void SetRotationZ(float angle) { m_rotation.z = angle; }
    virtual int32_t GetHealth() const;
    // Also sets the previous health unless keepPrevious.
    virtual void SetHealth(int32_t health, bool keepPrevious);
    // The control step: the control block's inputs become actions, then the movement is
    // integrated. The kinds call it from their updates; skipInput leaves the block unread.
    virtual void ProcessControls(bool skipInput);
    // One EntityAction for one frame. value and previousValue are the input now and in the frame
    // before, the sticks its direction now and before; pressed is whether the caller counts the
    // input as active. The multiplier is the control step's speed factor, which the base's
    // movement does not read.
    virtual void HandleAction(int32_t code, float value, float previousValue, float multiplier, const CVector2& stick,
                              const CVector2& previousStick, bool pressed);
    // The source may be null; it becomes the last damage source.
    virtual void ApplyDamage(float amount, CEntity* source);
    // A contact with another entity at a point; the normal is zero for a screen-space hit.
    virtual void OnCollision(CEntity* other, const CVector3& point, const CVector3& normal);
    // A touch of the level's ground plane; no kind acts on it yet.
    virtual void OnPlaneContact() {}
    // Counts a kill of this entity's into its chain.
    virtual void CountChainHit(const CEntity* victim);
    // Starts (on) or stops the effect of event 0 to 60 and, on, runs the event's action.
    virtual void PlayEffect(int32_t event, bool on);
    // The manager tells each entity that noted a link to one of those that go (BackLinks): each
    // pointer to one of them is cleared. The kinds clear their own (owners, shields) after the
    // entity's; a pointer the kinds keep is set through an EntityLink or noted with NoteEntityLink.
    virtual void ForgetEntities(const EntitySet& gone);
    // Who may point at this entity, for the manager to tell when it goes.
    EntityBackLinks& BackLinks() { return m_backLinks; }
    const EntityBackLinks& BackLinks() const { return m_backLinks; }
    // The manager's slot that holds the entity; -1 outside every slot.
    int32_t GetSlotIndex() const { return m_slotIndex; }
    void SetSlotIndex(int32_t slot) { m_slotIndex = slot; }

    // The entity record in the layout of the file's version; fields newer than the version
    // keep their defaults. A short record leaves what followed the end as it was.
    virtual bool Load(CBinaryReader& file, int32_t version);
    // Moves the reader past a record of this kind that nothing keeps, to where Load would leave
    // it; here by reading it into this entity.
    virtual bool PassOver(CBinaryReader& file, int32_t version) { return Load(file, version); }
    // The bytes of the entity record in the layout of the version.
    static size_t RecordBytes(int32_t version);
    // The record in the newest layout (kEntityRecordLayoutVersion).
    virtual bool Save(CBinaryWriter& file) const;
    // What a definition hands on to a running entity (CEntityManager::CopyEntity).
    void CopyStateFrom(const CEntity& source);

    // Particle emitters for every event whose effect names a particle definition.
    void CreateEffectEmitters();
    // The collision scale factor times the model information's sphere radius.
    float GetCollisionRadius() const;
    // At most 63 characters; null empties the name.
    void SetName(const char16_t* name);
    const char16_t* GetName() const { return m_name; }
    // The event action of event 0 to 60; null for another number.
    EventAction* GetEventAction(int32_t event);
    const EventAction* GetEventAction(int32_t event) const;

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }
    bool IsHidden() const { return m_hidden != 0; }
    void SetHidden(bool hidden) { m_hidden = hidden ? 1 : 0; }
    bool WasRendered() const { return m_rendered != 0; }
    void Kill() { m_killed = 1; }
    // Active, enabled and not killed.
    bool IsLive() const { return IsActive() && IsEnabled() && !IsKilled(); }
    int32_t GetKillCountdown() const { return m_killCountdown; }
    // One frame less before the manager destroys the killed entity; the frames left.
    int32_t CountDownKill() { return --m_killCountdown; }

    void SetScale(const CVector3& scale) { m_scale = scale; }
    const CVector3& GetVelocity() const { return m_velocity; }
    void SetVelocity(const CVector3& velocity) { m_velocity = velocity; }
    const CVector3& GetRotationOffset() const { return m_rotationOffset; }
    void SetRotationOffset(const CVector3& offset) { m_rotationOffset = offset; }
    const CVector3& GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(const CVector3& position) { m_startPosition = position; }
    void SetStartEnabled(bool enabled) { m_startEnabled = enabled ? 1 : 0; }
    const CVector3& GetStartRotation() const { return m_startRotation; }
    const CVector3& GetStartScale() const { return m_startScale; }
    bool GetStartEnabled() const { return m_startEnabled != 0; }
    int32_t GetStartHealth() const { return m_maximumHealth; }
    int32_t GetStartUnused() const { return m_startUnusedValue; }
    // Health, "Unused", world placement, scale and Enabled become the start state, and the
    // health the one remembered for noticing damage.
    void RecordStartState();
    // The start "Enabled", health and "Unused" again.
    void RestoreStartValues();
    // The placement of the start state again.
    void RestoreStartPlacement();
    // The up direction that self-righting turns the entity back to.
    const CVector3& GetReferenceUp() const { return m_referenceUp; }
    void SetReferenceUp(const CVector3& up) { m_referenceUp = up; }
    // Not seen on screen yet.
    void ClearViewCount() {
        m_inViewCounter = 0;
        m_hasBeenSeen = 0;
    }
    // Set when the entity's body is its sprite.
    bool HasSpriteBody() const { return m_spriteBody != 0; }
    void SetSpriteBody(bool sprite) { m_spriteBody = sprite ? 1 : 0; }
    // A copy from a definition shares the definition's instances and sprites; they stay the
    // definition's, so the copy lets go of them before it takes a body of its own.
    void DropSharedLook();
    int32_t GetCollisionResponse() const { return m_collisionResponse; }
    // The parent stored by UID with its tag and flags; the link is made when the level is linked.
    void SetParentNode(int32_t parentUID, int32_t parentTag, int32_t flags) {
        m_parentUID = parentUID;
        m_parentTag = parentTag;
        m_attachmentFlags = flags;
    }
    void SetUnused(int32_t value) { m_unusedValue = value; }
    void SetStoredScaleVector(const CVector3& scale) { m_storedBlockVectorB = scale; }
    ActiveAreaRecord& ActiveArea() { return m_activeArea; }
    const ActiveAreaRecord& GetActiveAreaSettings() const { return m_activeArea; }
    const ControlState& Controls() const { return m_controls->current; }
    // The controls of another entity (a player's, for its weapons): the current block becomes
    // the previous one.
    void TakeControls(const ControlState& controls) {
        ControlTables& tables = *m_controls;
        tables.previous = tables.current;
        tables.current = controls;
    }
    const ControlState& PreviousControls() const { return m_controls->previous; }
    const int32_t* ControlBlock() const { return m_controls->block; }
    // Ignored outside the block.
    void SetControlWord(int32_t index, int32_t value) {
        if (index >= 0 && index < kControlBlockWords) m_controls->block[index] = value;
    }
    bool HitBoundary() const { return m_boundaryFlag != 0; }
    int32_t GetTeam() const { return m_team; }
    // The five multipliers, 0 "Score" to 4 "Enemy Bullet Speed"; null for another index.
    float* Multiplier(int32_t index);
    float GetScoreMultiplier() const { return m_scoreMultiplier; }
    void AddToUnused(int32_t amount) { m_unusedValue += amount; }
    void SetTeam(int32_t team) { m_team = team; }
    void SetEffectTimer(float seconds) { m_effectTimer = seconds; }
    float GetEffectTimer() const { return m_effectTimer; }
    const CVector3& GetAngularVelocity() const { return m_angularVelocity; }
    float GetForwardSpeed() const { return m_forwardSpeed; }
    int32_t GetChainCount() const { return m_chainCount; }
    // Where the last collision touched, first contact first; empty without one.
    const std::vector<CVector3>& ContactPoints() const { return m_contactPoints; }
    // Where the entity was, newest first, one entry every 0.1 s of control steps.
    const CVector3& GetTrailPoint(int32_t index) const { return m_trail[index]; }
    int32_t GetTrailCount() const { return m_trailCount; }
    bool IsTwoDimensional() const { return m_twoDimensional != 0; }
    void SetTwoDimensional(bool flat) { m_twoDimensional = flat ? 1 : 0; }
    // The frame flags set so far in this update (kFrameCollided, ...).
    int32_t GetFrameFlags() const { return m_frameFlags; }
    // The actor takes the entity's pose.
    void SyncActorPose();
    // The score and speed multipliers, as a shot takes them from its owner.
    void CopyMultipliersTo(CEntity& other) const {
        other.m_scoreMultiplier = m_scoreMultiplier;
        other.m_speedMultiplier = m_speedMultiplier;
        other.m_bulletSpeedMultiplier = m_bulletSpeedMultiplier;
        other.m_enemySpeedMultiplier = m_enemySpeedMultiplier;
        other.m_enemyBulletSpeedMultiplier = m_enemyBulletSpeedMultiplier;
    }

    CSkinnedModel* GetModel() const { return m_model; }
    // The entity takes the instance over: Cleanup hands it back to the mesh cache.
    void SetModel(CSkinnedModel* model) { m_model = model; }
    CSkinnedModel* GetCollisionModel() const { return m_collisionModel; }
    void SetCollisionModel(CSkinnedModel* model) { m_collisionModel = model; }
    CModelInfo* GetModelInfo() const { return m_modelInfo; }
    void SetModelInfo(CModelInfo* info) { m_modelInfo = info; }
    CSprite* GetSprite() const { return m_sprite; }
    void SetSprite(CSprite* sprite) { m_sprite = sprite; }
    std::vector<DirectionSprite>& DirectionSprites() { return m_directionSprites; }
    physics::Actor* GetActor() const { return m_actor; }
    // The entity takes the actor over: Cleanup releases it through the scene.
    // The actor names the entity in its user data, so that its hits find the entity at once.
    void SetActor(physics::Actor* actor);

    CEntity* GetParent() const { return m_parent; }
    int32_t GetParentUID() const { return m_parentUID; }
    // The link alone; the parent UID, tag and flags stay for the next level to link again.
    void SetParentLink(CEntity* parent);
    void AttachTo(CEntity* parent, int32_t parentTag, int32_t flags);
    void Detach() { AttachTo(nullptr, -1, 0); }
    int32_t GetAttachmentFlags() const { return m_attachmentFlags; }
    CEntity* GetLastDamageSource() const { return m_lastDamageSource; }
    CEntity* GetLinkedEntity() const { return m_linkedEntity; }
    void SetLinkedEntity(CEntity* entity) { m_linkedEntity = entity; }
    // The weapon in slot 0 to 7; null for an empty slot or another index.
    CEntity* GetWeapon(int32_t slot) const;
    // A weapon of the definition made through the entity manager into slot 0 to 7; null for
    // another slot or when no entity could be made.
    CEntity* CreateWeapon(WeaponDef* definition, int32_t slot);

    BehaviourInstance* GetBehaviour(int32_t slot) const;
    // Binds slot 0 to 23; another number changes nothing.
    void SetBehaviour(int32_t slot, BehaviourInstance* behaviour);
    ActiveUpgradeList& AppliedUpgrades() { return m_upgrades; }
    const EffectEmitterSet& EffectEmitters(int32_t event) const { return m_events->effectEmitters[event]; }

protected:
    void AddProperties() override;
    // Every write of a weapon slot comes through here, so that the weapon knows who holds it.
    void SetWeaponInSlot(int32_t slot, CEntity* weapon);
    // Every field that has a default back to it; what the entity holds stays.
    void ResetFields();
    void ResetLook();
    void ResetMovement();
    void ResetControls();
    void ResetCombat();
    void LoadMovement(CBinaryReader& file, int32_t version);
    void LoadControlsAndArea(CBinaryReader& file, int32_t version);
    void LoadStoredBlock(CBinaryReader& file, int32_t version);
    // Past a record of the entity record, a name read as StringCountRule::Refuse reads one
    // into a field of nameUnits, and tailBytes more; false, with nothing read, when the bytes
    // left do not hold it whole.
    static bool PassOverNamedRecord(CBinaryReader& file, int32_t version, size_t nameUnits, size_t tailBytes);
    void SaveMovement(CBinaryWriter& file) const;
    void SaveControlsAndArea(CBinaryWriter& file) const;
    void SaveStoredBlock(CBinaryWriter& file) const;
    void CopyLookFrom(const CEntity& source);
    void CopyMovementFrom(const CEntity& source);
    // The index of the direction sprite for the entity's heading, within the sprites held.
    int32_t ChooseDirectionSprite() const;
    // The direction sprite or the sprite that RenderSprite draws; null when none.
    CSprite* DrawnSprite() const;
    void ReleaseEffectEmitters();
    void ReleaseRenderResources();

    bool HasBehaviour(BehaviourSlot slot) const { return (m_boundBehaviours >> SlotNumber(slot) & 1) != 0; }
    // Runs the entity's binding of the slot and then the game state's.
    void RunBehaviours(BehaviourSlot slot, CEntity* other, bool withGameWide = true);
    void RunEventAction(int32_t event, CEntity* other);
    // The force along every "Thrust n" tag point of the model, at the tag.
    void PushAtThrustTags(int32_t thrust, float force);
    // Selected by the entity's model information, as its "2D physics" byte says.
    bool UsesTwoDimensionalPhysics() const;
    void MoveInThePlane();
    void StandOnTheFloor();
    // The lowest world height of the model's bounding box placed as the entity stands.
    float LowestCorner(const CSkinnedModel& model) const;

    // Update steps.
    bool IsInView() const;
    void SwitchActorCollision();
    void ApplyThrusts();
    void RunViewBehaviours(bool inView);
    void DisableWhenOutOfView(bool inView);
    void Die();
    void TriggerDeath();
    void RunWhenModelAnimationEnds();
    void RunWhenSpriteAnimationEnds();
    void PlayEventEffects();
    void PlayButtonEffects(bool live);
    // The parent (for a player without one, its linked entity) holds its teleport button.
    bool TeleportSourceHeld() const;
    void PlayStickEffects(bool live);
    void PlayHealthEffects();
    void PlayMotionEffects(bool live);
    void Bank();
    void CollideInScreenSpace();
    void CountDownChain();

    // Event effects.
    CVector3 EffectPosition(const CEventEffect& effect, int32_t event) const;
    void PlayEffectSound(int32_t event, const CEventEffect& effect, const CVector3& at, bool on);
    void StartEffectFeel(const CEventEffect& effect);
    void ShowEffectSprite(const CEventEffect& effect);
    void DrawCollisionModel();
    // Every emitter of every event effect plays on by the frame time, dead or disabled alike.
    void UpdateEffectEmitters();
    // Visits the emitters of the event effects, event by event and slot by slot, passing over
    // the events that hold none.
    template <typename Visit>
    void ForEachEffectEmitter(Visit visit) const;
    // The event's set now holds an emitter.
    void NoteEffectEmitter(int32_t event) { m_eventsWithEmitters |= uint64_t{1} << event; }
    // The event's first emitter, made on first use; null without an entity manager.
    ParticleEmitter* FirstEffectEmitter(int32_t event);
    void StartDeathEmitter(const CEventEffect& effect, const CVector3& at);
    // With on an idle emitter of the event starts afresh; with off every one stops emitting.
    void PlayEffectParticles(int32_t event, const CEventEffect& effect, const CVector3& at, bool on);
    void StopEffectEmitters(int32_t event);
    // The angles of the entity's heading: its rotation when it steers by it, else its motion.
    CVector3 HeadingAngles() const;

    // Controls and actions.
    // Position, velocity and rotation go back to the values given wherever they stopped being
    // finite: values from files (Max Speed, Acceleration, Brake, damping) may be anything.
    void KeepFiniteMotion(const CVector3& position, const CVector3& velocity, const CVector3& rotation);
    void RecomputeDirections();
    // The speed and enemy multipliers the control step moves by; a shot has its own.
    virtual float SpeedFactor() const;
    // The current block with a player's sticks through the dead zones of a joystick or pad.
    ControlState DeadZonedControls() const;
    // False when no entry of the block is bound, and nothing was handled.
    bool HandleControlBlock(float multiplier);
    void ApplyAdditiveVelocity(float frameTime);
    void IntegrateMovement(float frameTime);
    void FollowParent();
    void UpdateTrail(float frameTime);
    float ControlSpeed() const;
    void MoveAlongAxis(int32_t code, float value, bool pressed);
    void EaseAlongAxis(int32_t axis, float sign, bool pressed);
    void Turn(int32_t code, float value);
    void MoveAlongHeading(int32_t code, float value);
    void ChangeForwardSpeed(float sign, float value);
    void Teleport();

    // Damage and collisions.
    void TakeBulletHit(const CEntity& bullet);
    void TakeContactDamage(CEntity& other);
    float ContactDamage(const CEntity& other) const;
    void ScoreKillFor(CEntity* scorer);
    void RespondToCollision(const CVector3& normal);

    // What every frame's update reads comes first, so that it shares a few cache lines; the
    // fields the frame seldom reads follow it.
    // State and flags.
    uint8_t m_enabled = 1;
    uint8_t m_drawn = 0;  // enabled and in view, set each update
    uint8_t m_hidden = 0;
    uint8_t m_rendered = 0;
    uint8_t m_spriteBody = 0;
    uint8_t m_launched = 0;  // a bullet that has been sent
    uint8_t m_disableOutOfView = 1;
    uint8_t m_enableWhenInView = 0;
    uint8_t m_selfRighting = 0;
    uint8_t m_twoDimensional = 0;
    uint8_t m_boundaryFlag = 0;
    uint8_t m_hasBeenSeen = 0;
    int32_t m_kind = 0;  // EntityKind
    int32_t m_health = 100;
    int32_t m_previousHealth = 100;
    int32_t m_frameFlags = 0;
    int32_t m_inViewCounter = 0;
    int32_t m_animationTrack = 0;
    float m_effectTimer = 0;
    // Bit s is set while behaviour slot s is bound: the frame asks this, not the slots.
    uint32_t m_boundBehaviours = 0;
    static_assert(kBehaviourSlotCount <= 32);
    int32_t m_collisionResponse = 0;  // CollisionResponse
    // Bit e is set while the set of event e holds an emitter: most entities hold none, and the
    // frame has no walk of their empty sets.
    uint64_t m_eventsWithEmitters = 0;
    static_assert(kEntityEventCount <= 64);

    // What it looks like and the bodies it moves with.
    CSkinnedModel* m_model = nullptr;
    CModelInfo* m_modelInfo = nullptr;  // the entity library's
    CSprite* m_sprite = nullptr;
    physics::Actor* m_actor = nullptr;
    // A plain pointer in the frame's line; AttachTo and SetParentLink note it with the parent.
    CEntity* m_parent = nullptr;
    CEntity* m_extraEmitter = nullptr;  // a particle emitter of the entity's own
    int32_t m_attachmentFlags = 0;
    CVector3 m_rotationOffset{0, 0, 0};
    CVector3 m_forward{0, 0, 1};
    CVector3 m_bankAngles{0, 0, 0};
    CVector3 m_bankTargets{0, 0, 0};
    float m_collisionScaleFactor = 1.0f;

    // Movement.
    CVector3 m_velocity{0, 0, 0};
    CVector3 m_forceAccumulator{0, 0, 0};
    CVector3 m_angularVelocity{0, 0, 0};
    CVector3 m_additiveVelocity{0, 0, 0};
    float m_additiveForwardVelocity = 0;
    int32_t m_additiveVelocityOn = 1;
    uint8_t m_controlOptions[4] = {1, 1, 1, 0};
    float m_maxSpeed = 10.0f;
    int32_t m_movementType = 0;  // MovementType
    float m_turnRate = 1.0f;  // also the banking speed
    float m_damping = 0;
    float m_actionCooldown = 0;
    int32_t m_chainCount = 0;
    float m_chainTime = 0;
    float m_speedMultiplier = 1.0f;
    float m_bulletSpeedMultiplier = 1.0f;
    float m_enemySpeedMultiplier = 1.0f;
    float m_enemyBulletSpeedMultiplier = 1.0f;
    int32_t m_trailCount = 0;
    float m_trailTimer = 0.25f;

    // Controls, out of line and made when first changed: most entities (shots, particles,
    // scenery) have none bound and get no input, so their frame reads none of the tables.
    OutOfLine<ControlTables> m_controls;
    // The tables as they read, without making them.
    const ControlTables& ReadControls() const { return *m_controls; }
    // Where the entity was and how it moved when its latest control step began.
    CVector3 m_stepStartPosition{0, 0, 0};
    CVector3 m_stepStartVelocity{0, 0, 0};
    ActiveAreaRecord m_activeArea;
    LastTurn<physics::Mat34> m_lastActorTurn;
    // Its slot bits first, which are all the frame reads of an entity without upgrades.
    ActiveUpgradeList m_upgrades;
    // Links to other objects; the manager clears them when their entity goes.
    BehaviourInstance* m_behaviours[kBehaviourSlotCount] = {};
    CEntity* m_weapons[kEntityWeaponSlots] = {};

    // Seldom read by the frame.
    CSkinnedModel* m_collisionModel = nullptr;
    CVector3 m_side{1, 0, 0};
    CVector3 m_up{0, 1, 0};
    float m_selfRightingRoll = 0;
    CVector3 m_gravityVelocity{0, 0, 0};  // the motion of an entity on two-dimensional physics
    float m_forwardSpeed = 0;
    float m_scoreMultiplier = 1.0f;
    CSplineFollower* m_splineFollower = nullptr;  // owned; the spline actions make it on first use
    EntityLink<CEntity> m_linkedEntity{this};
    EntityLink<CEntity> m_lastDamageSource{this};
    EntityBackLinks m_backLinks;
    int32_t m_slotIndex = -1;
    int32_t m_parentUID = -1;
    int32_t m_parentTag = -1;  // -1: the parent's origin
    int32_t m_attachmentIndex = -1;
    int32_t m_sourceNode = 0;  // the level node the entity was made from
    std::vector<DirectionSprite> m_directionSprites;
    int32_t m_effectNumber = -1;
    uint8_t m_spareByte = 0;
    int32_t m_spareInt = 0;
    int32_t m_unusedValue = 0;  // the "Unused" property
    int32_t m_killScore = 0;
    int32_t m_storedBlockIntA = -1;
    CVector3 m_storedBlockVectorA{0, 0, 0};
    CVector3 m_storedBlockVectorB{1, 1, 1};
    int32_t m_storedBlockIntB = -1;
    uint8_t m_removeWhenKilled = 1;
    uint8_t m_storedFlagA = 0;
    uint8_t m_restartFlag = 0;  // an NPC with it set restarts with its level after a lost life
    int32_t m_maximumHealth = 100;
    float m_acceleration = 10.0f;
    float m_brake = 1.0f;
    CVector3 m_forcePoint{0, 0, 0};
    CVector3 m_torqueAccumulator{0, 0, 0};
    uint8_t m_thrusting[kThrusts] = {};
    float m_thrustForces[kThrusts] = {};
    float m_minimumTurnSpeed = 0;
    float m_angularAcceleration = 1.0f;
    float m_angularBraking = 1.0f;
    float m_stepSize = 20.0f;
    float m_stepInterval = 0.5f;
    float m_stepCooldown = 0;
    uint8_t m_controlFlags[2] = {1, 0};
    float m_easingTimers[4] = {};  // left, right, up, down
    uint8_t m_secondArea[kSecondAreaBytes] = {};
    float m_autoFireTime = 0;  // a weapon's
    int32_t m_killCountdown = kKillCountdownFrames;
    int32_t m_lastChainedTeam = 0;

    // Where it started, for respawns and the player-relative area.
    int32_t m_startUnusedValue = 0;
    CVector3 m_startPosition{0, 0, 0};
    CVector3 m_startRotation{0, 0, 0};
    CVector3 m_startScale{1, 1, 1};
    uint8_t m_startEnabled = 1;
    CVector3 m_referenceUp{0, 1, 0};

    // Collisions.
    int32_t m_team = 0;
    std::vector<int32_t> m_collidedUIDs;
    std::vector<CVector3> m_contactPoints;
    int32_t m_lastCollisionFrame = 0;
    float m_collisionDamage = 0;
    CVector3 m_trail[kTrailPoints] = {};

    // The tables by event, out of line: they are most of the entity, and the frame seldom
    // reads them.
    struct EventTables {
        EffectEmitterSet effectEmitters[kEntityEventCount];
        uint32_t effectVoices[kEntityEventCount] = {};
        EventAction eventActions[kEntityEventCount];
    };
    OutOfLine<EventTables> m_events;
};

template <typename Visit>
void CEntity::ForEachEffectEmitter(Visit visit) const {
    for (uint64_t events = m_eventsWithEmitters; events != 0; events &= events - 1) {
        const EffectEmitterSet& set = m_events->effectEmitters[std::countr_zero(events)];
        for (CEntity* emitter : set.emitters) {
            if (emitter) visit(*emitter);
        }
    }
}
