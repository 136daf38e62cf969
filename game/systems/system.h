#pragma once
// A level-logic object without a body of its own (game variables, generators, formations,
// splines, triggers, timers and the rest); the kinds derive from it.
#include <cstdint>

#include "basics/data/binary_reader.h"
#include "basics/data/binary_writer.h"
#include "basics/vector3.h"
#include "game/behaviours/behaviour_slot.h"
#include "game/entities/entity_set.h"
#include "game/entities/game_object.h"

class CEntity;
class CSkinnedModel;
class CSprite;
struct BehaviourInstance;

// Name units a system keeps: 23 characters and the terminator.
constexpr int32_t kSystemNameUnits = 24;

class CSystem : public CGameObject {
public:
    CSystem();
    // A copy shares the mesh and sprite and keeps the property slots as they are, naming the
    // source's fields: only the system the manager owns may release the mesh.
    CSystem(const CSystem&) = default;
    CSystem& operator=(const CSystem&) = default;

    // The kinds override these in this order and add theirs after them.
    virtual void Initialise();
    // Runs the every-frame behaviour binding.
    virtual void Update();
    virtual void RenderMesh();
    virtual void RenderSprite();
    // Hands the mesh back to the mesh cache and deletes it; called before the system is deleted.
    virtual void Cleanup();
    // Called for each system when play is prepared, and when it ends.
    virtual void PrepareRuntime();
    virtual void ReleaseRuntime();
    // Called when the system is switched on.
    virtual void OnEnabled();
    // The base record; Load is false when the bytes end before it does.
    virtual bool Save(CBinaryWriter& file) const;
    virtual bool Load(CBinaryReader& file);
    // The record as a level map of that version stores it; kinds whose record changed with
    // the map's version read it themselves, the others read the base record.
    virtual bool Load(CBinaryReader& file, int32_t /*mapVersion*/) { return Load(file); }
    // Entities the system may point at are being destroyed: the system lets go of them.
    virtual void ForgetEntities(const EntitySet& /*gone*/) {}
    // At most 23 characters of the name; null empties it.
    virtual void SetName(const char16_t* name);
    virtual const char16_t* GetName() const;

    int32_t GetType() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }
    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

    void SetPosition(const CVector3& position) { m_position = position; }
    void SetRotation(const CVector3& rotation) { m_rotation = rotation; }
    void SetScale(const CVector3& scale) { m_scale = scale; }

    CSkinnedModel* GetMesh() const { return m_mesh; }
    // The system takes the instance over: Cleanup hands it back to the mesh cache.
    void SetMesh(CSkinnedModel* mesh) { m_mesh = mesh; }
    CSprite* GetSprite() const { return m_sprite; }
    void SetSprite(CSprite* sprite) { m_sprite = sprite; }

    // The binding of slot 0 to 23; null for an unbound slot or another number.
    BehaviourInstance* GetBehaviour(int32_t slot) const;
    // Binds slot 0 to 23; another number changes nothing.
    void SetBehaviour(int32_t slot, BehaviourInstance* behaviour);

protected:
    int32_t m_type = 0;  // SystemType, set by the manager
    uint8_t m_enabled = 0;
    // The stored fields are the kinds' and the editors' to interpret; the base keeps them.
    int32_t m_storedIntA = -1;
    CSkinnedModel* m_mesh = nullptr;
    CSprite* m_sprite = nullptr;
    CVector3 m_storedVector{0, 0, 0};
    int32_t m_storedIntB = -1;
    int32_t m_storedIntC = 1;
    BehaviourInstance* m_behaviours[kBehaviourSlotCount] = {};
};
