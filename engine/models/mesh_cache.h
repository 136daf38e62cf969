#pragma once
// Every 3D model instance comes from here. Each model file is loaded once into a file record
// that keeps its frame hierarchy, its animation controller and the collision copies with a
// count of the instances handed out; every caller gets an instance of its own that shares
// the file's geometry. Files are X files, X data behind an 8-byte header (".cpx") or OBJ
// files, found in the "models" folders of the project, the data and the program folder.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/models/model_damage.h"
#include "engine/models/model_hierarchy_allocator.h"
#include "engine/models/skinned_model.h"
#include "platform/gfx/mesh/animation_controller.h"
#include "platform/gfx/mesh/frame_hierarchy.h"

constexpr int kModelFileNameCapacity = 64;

struct ModelFileRecord {
    char16_t name[kModelFileNameCapacity] = {};
    // Null while the record is free.
    gfx::Frame* rootFrame = nullptr;
    gfx::AnimationController* animationController = nullptr;
    VertexCopy vertexCopy;
    IndexCopy indexCopy;
    // The sizes of the copies, handed out with them.
    int32_t vertexCount = 0;
    int32_t faceCount = 0;
    int32_t referenceCount = 0;
};

class CMeshCache {
public:
    CMeshCache() = default;
    CMeshCache(const CMeshCache&) = delete;
    CMeshCache& operator=(const CMeshCache&) = delete;

    // A new instance of the file (the name compared without regard to case), loading it on
    // first use; textureMipLevels goes to the textures of the file's materials (0 full
    // chains, 1 one level). Null when the file is in none of the folders or does not load.
    CSkinnedModel* LoadModel(const char16_t* fileName, int32_t modelInfoId, int32_t textureMipLevels);
    CSkinnedModel* LoadModelFile(const char16_t* fileName, int32_t textureMipLevels);
    // Null when no model information has the id or its model (collision mesh) file name is
    // empty or "None" in any case.
    CSkinnedModel* LoadModelForModelInfo(int32_t id, int32_t textureMipLevels);
    CSkinnedModel* LoadCollisionModelForModelInfo(int32_t id, int32_t textureMipLevels);
    // A second instance of the source's file with the source's model information, effects,
    // transform (but not its position) and set-up. Null for null or a released source.
    CSkinnedModel* CloneInstance(CSkinnedModel* source);
    // Hands an instance back: its effects and controller go, its indices become -1 and its
    // place in the instance queue is freed; the file's last instance takes the file's
    // hierarchy and copies with it. The caller deletes the instance object. Null or an
    // instance already handed back logs an error and changes nothing.
    void ReleaseInstance(CSkinnedModel* instance);
    // Hands back every instance still out and frees the shared skinning palette.
    void ReleaseAll();
    void OnLostDevice();
    void OnResetDevice();

    // Instance i sits at position i; released positions are null until reused.
    const std::deque<CSkinnedModel*>& GetInstances() const { return m_instances; }
    // File index f is position f; a record whose root frame is null is free.
    const std::deque<ModelFileRecord>& GetFiles() const { return m_files; }

private:
    int32_t TakeInstanceIndex();
    int32_t TakeFileIndex();
    int32_t FindLoadedFile(const char16_t* fileName) const;
    bool LoadFile(const char16_t* fileName, ModelFileRecord& record);
    void TellDamage(const std::u16string& path, const ModelDamage& damage);
    CSkinnedModel* MakeInstance(int32_t instanceIndex, int32_t fileIndex, int32_t modelInfoId,
                                int32_t textureMipLevels);
    bool IsHandedOut(const CSkinnedModel& instance) const;

    std::deque<CSkinnedModel*> m_instances;
    std::deque<ModelFileRecord> m_files;
    CModelHierarchyAllocator m_allocator;
    // The paths of the damaged files named in the log.
    std::vector<std::u16string> m_damagedFiles;
};
