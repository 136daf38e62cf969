#pragma once
// The render and physics description of one thing that can be placed in a level: its model
// and collision-mesh files, the shared effects that draw it with their parameter values for
// the whole model and for each material, its physics settings and collision shapes, its tag
// points and the effect each entity event plays.
//
// The parameter tables point into the model's own store of 128 slots, made when the first slot
// is handed out (most records have no parameters, and a project holds thousands of records); the
// model holds one texture reference for each texture parameter, given back by ReleaseTextures
// (or ClearParameters for the main table) before it is deleted.
#include <cstdint>
#include <memory>
#include <string>

#include "basics/data/binary_reader.h"
#include "basics/vector3.h"
#include "engine/model_info/collision_shape_table.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/shader_param.h"
#include "engine/model_info/tag_point_table.h"

class CTexture;
class ModelInstance;
namespace gfx {
class EffectParameter;
}

constexpr int kModelNameCapacity = 64;
constexpr int kMeshLevels = 4;
constexpr int kMaterialsPerLevel = 6;
constexpr int kParameterEntries = 24;
constexpr int kShaderParamSlots = 128;
constexpr int kCollisionShapeCapacity = CollisionShapeTable::kCapacity;
constexpr int kTagPointCapacity = TagPointTable::kCapacity;
constexpr int kEventEffectCount = 61;
// Level -1 of the annotation queries names the main effect and its table.
constexpr int kMainEffectLevel = -1;

// Sprite flags.
constexpr int32_t kSpriteBillboard = 0x1;
constexpr int32_t kSpriteAnimationLoops = 0x2;
constexpr int32_t kSpriteFlipX = 0x4;
constexpr int32_t kSpriteFlipY = 0x8;

class CModelInfo {
public:
    explicit CModelInfo(int32_t id);
    CModelInfo(const CModelInfo&) = delete;
    CModelInfo& operator=(const CModelInfo&) = delete;

    // The stored record of a level map (kind 0), an entity template (1) or a particle layer
    // definition (2), from the file's current position. Counts past the tables read the
    // excess and drop it, so the file stays in step. False when the file ended within it.
    bool Load(CBinaryReader& file, int32_t fileVersion, int32_t recordKind);
    // The main effect's parameters that are not registered yet, from entry firstEntry on,
    // in the effect's order, until the table is full.
    void AutoSetDefaultEditableParameters(int32_t firstEntry);
    // What the manager's copy takes from the source (its id stays this record's).
    void CopyFrom(const CModelInfo& source);

    void SetModelFileName(const char16_t* name);
    void SetEffectIndex(int32_t index) { m_mainEffectIndex = index; }

    // A free slot below the count, else the next one; null with "No free ShaderParam
    // slots." logged when all 128 have been handed out.
    ShaderParam* AllocShaderParam();
    // A main entry of a kind above 0 with this name, compared without regard to case.
    bool HasParameter(const char* name) const;

    // Setters of main entry i, which first gets a slot when it has none; false (and nothing
    // done) for an entry outside the table or when no slot is left. Names keep 63
    // characters, values 16 elements.
    bool SetParameterInts(int entry, const char* name, int32_t kind, const int32_t* values, int32_t count);
    bool SetParameterFloats(int entry, const char* name, int32_t kind, const float* values, int32_t count);
    bool SetParameterString(int entry, const char* name, int32_t kind, const char* text);
    void SetParameterApplied(int entry, bool flag);
    void SetParameterAutomatic(int entry, bool flag);

    // Main entry i; 0 or false for an empty entry.
    int32_t GetParameterCount(int entry) const;
    int32_t GetParameterType(int entry) const;
    bool IsParameterApplied(int entry) const;

    // A material entry; null when empty or outside the tables.
    const ShaderParam* MaterialEntry(int level, int material, int entry) const;
    // The entries of one material slot, the tables made first; null outside them.
    ShaderParam** MaterialEntries(int level, int material);
    // Material entries; 0, null or "" for an empty entry or one outside the tables.
    const char* GetMaterialParameterName(int level, int material, int entry) const;
    int32_t GetMaterialParameterType(int level, int material, int entry) const;
    int32_t GetMaterialParameterCount(int level, int material, int entry) const;
    CTexture* GetMaterialParameterTexture(int level, int material, int entry) const;
    const uint8_t* GetMaterialParameterValue(int level, int material, int entry) const;

    // The annotation of an entry's parameter in its effect (level -1: the main effect);
    // false when the effect, the parameter or an annotation of that name and type is missing.
    bool GetParameterAnnotationFloat(int level, int material, int entry, const char* annotation, float& value) const;
    bool GetParameterAnnotationString(int level, int material, int entry, const char* annotation,
                                      std::string& text) const;
    // Visits the parameter's string annotations; false when the effect or parameter is missing.
    bool ScanStringAnnotations(int level, int material, int entry) const;

    // Empties the main table: each entry's texture is given back and its slot cleared.
    void ClearParameters();
    // Gives back the texture of every slot that holds one, once, and hands the slots out
    // afresh from 0 (their contents stay, without the texture).
    void ReleaseTextures();

    // Of collision shape 0; 0 or (0, 0, 0) while the model has no shape.
    int32_t GetCollisionPrimitive() const;
    CVector3 GetCollisionOffset() const;
    CVector3 GetCollisionRotation() const;
    CVector3 GetCollisionScale() const;

    // Null unless 0 <= i < the tag point count.
    CTagPoint* GetTagPoint(int i);
    // Null unless 0 <= i <= 60. A model without effects of its own reads each event's unset
    // effect; editing one gives the model a table of its own first.
    const CEventEffect* GetEventEffect(int i) const;
    CEventEffect* EditEventEffect(int i);

    // Outlines collision shape 0 around the instance into the 3D lines, in one colour: the
    // sphere of every primitive, and the box, the capsule or the collision instance's copied
    // triangles of its own. Nothing without an instance or a shape.
    void RenderCollisionShape(ModelInstance* instance, ModelInstance* collisionInstance);

    int32_t m_id;
    char16_t m_modelFileName[kModelNameCapacity] = u"None";
    char16_t m_collisionMeshName[kModelNameCapacity] = u"None";
    int32_t m_mainEffectIndex = 0;
    int32_t m_materialEffectIndices[kMeshLevels][kMaterialsPerLevel] = {};
    ShaderParam* m_mainParameters[kParameterEntries] = {};
    // Null until a slot is handed out.
    std::unique_ptr<ShaderParam[]> m_parameterStore;
    int32_t m_parameterCount = 0;
    uint8_t m_physicsEnabled = 0;
    float m_mass = 10.0f;
    float m_density = 5.0f;
    float m_restitution = 0.0f;
    float m_staticFriction = 0.0f;
    float m_dynamicFriction = 0.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.0f;
    uint8_t m_physics2D = 0;
    CVector3 m_defaultForce{0.0f, 0.0f, 0.0f};
    float m_thrustForces[5] = {};
    int32_t m_collisionGroup = 0;
    int32_t m_collisionShapeCount = 1;
    CollisionShapeTable m_collisionShapes;
    float m_sphereRadius = 0.0f;
    float m_collisionDamage = 100.0f;
    float m_damageAtMinSpeed = 100.0f;  // per cent
    float m_damageAtMaxSpeed = 100.0f;  // per cent
    uint8_t m_useSpriteMask = 0;
    int32_t m_spriteFlags = 0;
    int32_t m_visualDirections = 0;  // 0 none, 1 and 2 two, 3 four, 4 eight, 5 sixteen, 6 thirty-two, 7 forty
    int32_t m_directionMethod = 2;   // 0 input direction, 1 velocity, 2 rotation
    TagPointTable m_tagPoints{this};
    int32_t m_tagPointCount = 0;

private:
    // Null while every event has its unset effect, as most stored records leave them: the table
    // is over half a model information, and a project makes one for every record it reads.
    std::unique_ptr<CEventEffect[]> m_eventEffects;
    // Null while no material slot has entries, as in most stored records: the tables are over
    // half of what a model information would be.
    struct MaterialTables {
        ShaderParam* entries[kMeshLevels][kMaterialsPerLevel][kParameterEntries] = {};
    };
    std::unique_ptr<MaterialTables> m_materialParameters;

    // Every slot of the source's store, with texture references of the copy's own.
    void CopyParameterStore(const CModelInfo& source);
    const ShaderParam* MainEntry(int entry) const;
    ShaderParam* MainEntry(int entry);
    // The entry's slot, handed out when it has none; null outside the table or when full.
    ShaderParam* SlotForEntry(int entry);
    const gfx::EffectParameter* FindEffectParameter(int level, int material, int entry) const;
    void RegisterEditableParameters(int32_t firstEntry);
    bool RegisterEditableParameter(int entry, const gfx::EffectParameter& parameter);
    // Stored parameters into a table (null: read and dropped) from entry 0 on.
    void LoadParameters(CBinaryReader& file, ShaderParam** table, int32_t count);
    void LoadMaterialBlock(CBinaryReader& file);
    void LoadPhysics(CBinaryReader& file, int32_t recordVersion);
    void LoadCollisionShapes(CBinaryReader& file, int32_t recordVersion);
    void LoadTagPoints(CBinaryReader& file);
    void LoadEventEffects(CBinaryReader& file, int32_t recordVersion);
};

// The version of the record itself is stored from these file versions on: 16 for the level
// map, 4 for the entity library, 2 for particle definitions.
bool ModelInfoRecordHasVersion(int32_t fileVersion, int32_t recordKind);
