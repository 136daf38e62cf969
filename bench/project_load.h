#pragma once
// A generated project loaded through the game's own readers, as the base game loads a project:
// the definitions, the entity library, the particle definitions, the sound bank and the level map,
// over the framework's null device and a texture manager, which the embedded thumbnails fill.
#include "bench/generated_project.h"
#include <memory>
#include <vector>

#include "engine/graphics/texture_manager.h"
#include "flow/base_game.h"

namespace bench {

class ProjectLoad {
public:
    explicit ProjectLoad(const GeneratedProject& project);
    ProjectLoad(const ProjectLoad&) = delete;
    ~ProjectLoad();

    // Every reader once, from fresh objects, which are destroyed before it returns. The count of
    // what was read, so that the work cannot be dropped.
    int64_t LoadOnce() const;

private:
    const GeneratedProject& m_project;
    CBaseGame m_game;
    std::unique_ptr<CTextureManager> m_textures;
};

// The same files' bytes read whole, each by a plain read() into one buffer that every read
// reuses (made once, as large as the largest file, and never cleared).
class RawRead {
public:
    explicit RawRead(const GeneratedProject& project);
    // The bytes read.
    uint64_t ReadOnce();

private:
    const GeneratedProject& m_project;
    std::vector<char> m_buffer;
};

}  // namespace bench
