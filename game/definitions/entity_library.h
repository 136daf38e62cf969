#pragma once
// The project's entity templates, read from its entity file with their thumbnails, in file
// order. Lookups never fail: an id or index that names no template gives the default one.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "basics/block_store.h"
#include "engine/graphics/sprite_frame.h"
#include "game/definitions/entity_template.h"

constexpr int32_t kThumbnailWidth = 80;
constexpr int32_t kThumbnailHeight = 60;
// The value Load returns for a file that is not an entity file.
constexpr int32_t kEntityFileNotValid = -1;

class CEntityLibrary {
public:
    // Called once every twentieth of the templates while they load.
    using ProgressStep = std::function<void()>;

    CEntityLibrary() = default;
    CEntityLibrary(const CEntityLibrary&) = delete;
    CEntityLibrary& operator=(const CEntityLibrary&) = delete;
    ~CEntityLibrary() { Clear(); }

    // The project's ".zve" file at the path, which the project load gives and the template
    // bodies are read from again later: its version, 0 when it does not open,
    // kEntityFileNotValid for a wrong magic (nothing read). Templates are appended after those
    // already held.
    int32_t Load(const std::u16string& path, const ProgressStep& step = {});
    // A template and its thumbnail in their first state; the thumbnail's address goes to the out
    // pointer when one is given.
    EntityTemplate& AddTemplate(CSpriteFrame** thumbnail = nullptr);
    // Every template and thumbnail goes; the next id stays.
    void Clear();
    // What a project load starts from: no id in range, nothing counted.
    void ResetCounters() {
        m_nextId = 0;
        m_count = 0;
    }

    // The first template with the id, its body loaded; the default template otherwise, and an id
    // of 0 or more that no template has is told in the system log once.
    EntityTemplate& GetTemplate(int32_t id);
    // The template at a position (its body loaded when asked); the default template otherwise.
    EntityTemplate& GetTemplateAt(int32_t index, bool loadBody);
    // The thumbnail of the first template with the id; null when none has it.
    CSpriteFrame* GetThumbnail(int32_t id);
    // The id of the first template flagged for the default bullet; -1 when none is.
    int32_t FindFirstFlaggedTemplate() const;
    // The body read again from the entity file when the template has none.
    void LoadTemplateBody(EntityTemplate& entityTemplate) const;

    int32_t GetNextId() const { return m_nextId; }
    int32_t GetCount() const { return m_count; }
    int32_t GetTemplateCount() const { return static_cast<int32_t>(m_entries.Size()); }
    int32_t GetFileVersion() const { return m_fileVersion; }
    const EntityTemplate& GetDefaultTemplate() const { return m_defaultTemplate; }

private:
    // The queue position of the first template with the id, or -1.
    int32_t FindPosition(int32_t id) const;
    void ReadThumbnail(CBinaryReader& file, const std::shared_ptr<const void>& fileBytes,
                       const EntityTemplate& entityTemplate, CSpriteFrame& thumbnail);
    static void ThumbnailFromSprite(const EntityTemplate& entityTemplate, CSpriteFrame& thumbnail);

    // A template and its thumbnail, made together: a file's templates take a few blocks of
    // memory between them, and neither ever moves.
    struct Entry {
        EntityTemplate entityTemplate;
        CSpriteFrame thumbnail;
    };

    int32_t m_nextId = 0;
    int32_t m_count = 0;
    BlockStore<Entry> m_entries;
    int32_t m_fileVersion = 0;
    std::u16string m_filePath;
    EntityTemplate m_defaultTemplate;
    // The ids asked for that no template has, told once each until the templates go.
    std::set<int32_t> m_toldMissing;
};
