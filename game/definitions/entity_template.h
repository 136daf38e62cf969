#pragma once
// One entity template of the project's entity library: what an entity looks like and how it
// collides, with its name, model description, default rotation and scale, sprite and thumbnail.
#include <cstdint>
#include <memory>
#include <vector>

#include "basics/in_place.h"
#include "basics/vector3.h"
#include "engine/model_info/model_info.h"

class CBinaryReader;
class CSprite;

constexpr int32_t kTemplateNameUnits = 64;
constexpr int32_t kTemplateFileNameUnits = 256;
// Marks a template that the default bullet definition may take.
constexpr int32_t kBulletTemplateFlag = 0x20;

struct TemplateSpriteReference {
    int32_t group = -1;
    int32_t spriteId = -1;
    CSprite* sprite = nullptr;  // live, owned by the sprite manager
};

class EntityTemplate {
public:
    // Defaulted out of line, so that a template made in place (make_unique) is not first
    // zero-filled and then given its members' values.
    EntityTemplate();
    EntityTemplate(const EntityTemplate&) = delete;
    EntityTemplate& operator=(const EntityTemplate&) = delete;

    // One template record; the thumbnail pixels that may follow are the library's to read.
    void Load(CBinaryReader& file, int32_t version);
    // The model information read again from its place in the file, when the template has none.
    void LoadBody(CBinaryReader& file, int32_t version);

    bool HasEmbeddedThumbnail() const { return m_embeddedThumbnail != 0; }

    int32_t m_id = -1;
    char16_t m_name[kTemplateNameUnits] = u"None";
    uint8_t m_embeddedThumbnail = 1;
    int32_t m_flags = 0;
    char16_t m_modelFileName[kTemplateFileNameUnits] = u"None";
    char16_t m_collisionMeshName[kTemplateFileNameUnits] = u"None";
    int32_t m_spareValue = 0;
    // In the template itself: every template read has one, and the library reads thousands.
    InPlace<CModelInfo> m_modelInfo;
    CVector3 m_rotation{0, 0, 0};
    CVector3 m_scale{1, 1, 1};
    int32_t m_spriteGroup = -1;
    int32_t m_spriteId = -1;
    std::vector<TemplateSpriteReference> m_spriteReferences;
    size_t m_bodyOffset = 0;

private:
    void ReadBody(CBinaryReader& file, int32_t version);
    void ReadSpriteReferences(CBinaryReader& file);
};
