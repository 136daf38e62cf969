/*
 * Hands out skinned model instances and shares among them what was loaded from their file.
 * LoadModel finds or fills a record in m_files and counts the reference, then MakeInstance builds
 * the object and stores it in m_instances; CloneInstance joins the same path from an existing
 * instance. ReleaseInstance undoes this, and a count that falls to 0 frees the record for another
 * file. The two indices kept in an instance point back into both deques, and IsHandedOut checks
 * them. Freed positions are set to null or emptied and reused, not erased, so the indices of the
 * other instances stay valid.
 */
#include "engine/models/mesh_cache.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/error_context.h"
#include "basics/logging.h"
#include "engine/model_info/model_info.h"
#include "engine/model_info/model_info_globals.h"
#include "engine/models/model_file.h"
#include "engine/models/model_info_lookup.h"
#include "engine/models/models_globals.h"
#include "engine/models/obj_mesh_file.h"
#include "platform/framework/device_creation.h"
#include "platform/os/case_fold.h"
#include "platform/os/text.h"
#include "platform/os/text_cut.h"

ZOVK_TRACE_SOURCE("meshcache");

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) { return os::ToLowerSimple(a) == os::ToLowerSimple(b); }

// The name must not be null, since its first character is read at once.
bool NamesNoModel(const char16_t* name) { return name[0] == u'\0' || SameName(name, u"None"); }

}  // namespace

// With "Tree.x" loaded and one instance out, a request for "TREE.X" finds the same record, skips
// LoadFile and raises the count from 1 to 2. The caller still gets a new object at its own
// position.
CSkinnedModel* CMeshCache::LoadModel(const char16_t* fileName, int32_t modelInfoId, int32_t textureMipLevels) {
    ZOVK_TRACE_AUTO("CMeshCache::LoadModel");
    if (fileName == nullptr) return nullptr;
    // The position is only chosen here and stays null until MakeInstance fills it, so a failed
    // load leaves it free for the next request.
    const int32_t instanceIndex = TakeInstanceIndex();
    // This must come before LoadFile: the allocator reads the level count while it loads the
    // textures of the containers it makes.
    m_allocator.SetTextureMipLevels(textureMipLevels);
    int32_t fileIndex = FindLoadedFile(fileName);
    const bool loaded = fileIndex >= 0;
    if (!loaded) {
        fileIndex = TakeFileIndex();
        // On failure the count has not been raised and no name has been written to the record.
        if (!LoadFile(fileName, m_files[fileIndex])) return nullptr;
    }
    ModelFileRecord& record = m_files[fileIndex];
    // MakeInstance does not count the reference itself, so each of its callers does it beforehand.
    ++record.referenceCount;
    CSkinnedModel* instance = MakeInstance(instanceIndex, fileIndex, modelInfoId, textureMipLevels);
    // The last argument is true only for the instance that caused the file to be read.
    instance->SetupMeshContainers(framework::GetDevice(), record.rootFrame, !loaded);
    // The collision copies go one way or the other: a later instance takes them from the record,
    // while the first one gives its own to the record for those that follow.
    if (loaded) {
        instance->m_vertexCopy = record.vertexCopy;
        instance->m_indexCopy = record.indexCopy;
        instance->m_vertexCount = record.vertexCount;
        instance->m_faceCount = record.faceCount;
    } else {
        os::CopyCutUtf16(record.name, fileName);
        record.vertexCopy = instance->m_vertexCopy;
        record.indexCopy = instance->m_indexCopy;
        record.vertexCount = instance->m_vertexCount;
        record.faceCount = instance->m_faceCount;
    }
    return instance;
}

// The id -1 stands for a model loaded without model information.
CSkinnedModel* CMeshCache::LoadModelFile(const char16_t* fileName, int32_t textureMipLevels) {
    return LoadModel(fileName, -1, textureMipLevels);
}

CSkinnedModel* CMeshCache::LoadModelForModelInfo(int32_t id, int32_t textureMipLevels) {
    const CModelInfo* info = FindModelInfoById(id);
    if (info == nullptr || NamesNoModel(info->m_modelFileName)) return nullptr;
    return LoadModel(info->m_modelFileName, id, textureMipLevels);
}

CSkinnedModel* CMeshCache::LoadCollisionModelForModelInfo(int32_t id, int32_t textureMipLevels) {
    const CModelInfo* info = FindModelInfoById(id);
    if (info == nullptr || NamesNoModel(info->m_collisionMeshName)) return nullptr;
    return LoadModel(info->m_collisionMeshName, id, textureMipLevels);
}

// Returns the lowest free position, growing the deque only when there is none. With {A, null, C}
// the result is 1; with {A, B} a null is appended and the result is 2. The position is not
// reserved, so it has to be filled before the next call.
int32_t CMeshCache::TakeInstanceIndex() {
    const auto free = std::find(m_instances.begin(), m_instances.end(), nullptr);
    if (free != m_instances.end()) return static_cast<int32_t>(free - m_instances.begin());
    m_instances.push_back(nullptr);
    return static_cast<int32_t>(m_instances.size() - 1);
}

// A null root frame marks a record as free, so a record whose load failed without one is picked
// again by the next call.
int32_t CMeshCache::TakeFileIndex() {
    const auto free = std::find_if(m_files.begin(), m_files.end(),
                                   [](const ModelFileRecord& record) { return record.rootFrame == nullptr; });
    if (free != m_files.end()) return static_cast<int32_t>(free - m_files.begin());
    m_files.emplace_back();
    return static_cast<int32_t>(m_files.size() - 1);
}

// A linear search that passes over free records; -1 tells LoadModel to read the file.
int32_t CMeshCache::FindLoadedFile(const char16_t* fileName) const {
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i].rootFrame != nullptr && SameName(m_files[i].name, fileName)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Fills the root frame, and for X data the animation controller, of the record it is given. A file
// that is not found returns false without a damage report, as there is no path to name.
bool CMeshCache::LoadFile(const char16_t* fileName, ModelFileRecord& record) {
    const std::optional<ModelFile> file = FindModelFile(fileName);
    if (!file) return false;
    gfx::Device* device = framework::GetDevice();
    std::optional<ModelDamage> damage;
    bool loaded = false;
    if (file->kind == ModelFileKind::Obj) {
        // The container keeps a copy of the loader's mesh, so the loader can go.
        CObjMeshLoader loader;
        // The hierarchy is built only after Create succeeds, because it takes its mesh and
        // materials from the loader.
        loaded = os::Succeeded(loader.Create(device, file->path.c_str(), file->inProjectFolder)) &&
                 os::Succeeded(MakeObjHierarchy(loader, os::Utf16ToUtf8(fileName), m_allocator, &record.rootFrame));
        damage = loader.GetDamage();
    } else {
        ModelDamage found;
        loaded = os::Succeeded(
            LoadXModelFile(*file, device, m_allocator, &record.rootFrame, &record.animationController, &found));
        // An empty text means that the reader described no fault, so the optional stays empty and
        // nothing is reported.
        if (!found.what.empty()) damage = found;
    }
    // Damage is told only when the load failed; a file that loaded in spite of it is not logged.
    if (!loaded && damage) TellDamage(file->path, *damage);
    return loaded;
}

// A damaged file is asked for again by every entity that shows it: it is named once.
void CMeshCache::TellDamage(const std::u16string& path, const ModelDamage& damage) {
    // Paths are compared exactly, and the list is not emptied by ReleaseAll, so a path is reported
    // once in the lifetime of the cache.
    if (std::find(m_damagedFiles.begin(), m_damagedFiles.end(), path) != m_damagedFiles.end()) return;
    m_damagedFiles.push_back(path);
    ReportModelDamage(path, damage);
}

// Expects a filled file record and a free instance position. The new object points at the record's
// root frame instead of copying the hierarchy.
CSkinnedModel* CMeshCache::MakeInstance(int32_t instanceIndex, int32_t fileIndex, int32_t modelInfoId,
                                        int32_t textureMipLevels) {
    const ModelFileRecord& record = m_files[fileIndex];
    auto* instance = new CSkinnedModel;
    m_instances[instanceIndex] = instance;
    instance->m_instanceIndex = instanceIndex;
    instance->m_fileIndex = fileIndex;
    instance->m_textureMipLevels = textureMipLevels;
    instance->m_modelInfoId = modelInfoId;
    instance->m_modelInfo = FindModelInfoById(modelInfoId);
    instance->m_rootFrame = record.rootFrame;
    // The record's controller serves as the template. Each instance gets a clone with the same
    // limits, so that it can be animated apart from the others; a file without a controller gives
    // instances without one.
    if (const gfx::AnimationController* controller = record.animationController) {
        controller->CloneAnimationController(controller->GetMaxNumAnimationOutputs(),
                                             controller->GetMaxNumAnimationSets(), controller->GetMaxNumTracks(),
                                             controller->GetMaxNumEvents(), &instance->m_animationController);
    }
    instance->SetupBoneMatrixPointers(record.rootFrame);
    return instance;
}

// The source has to be handed out still, because its file index is used to reach the record whose
// count is raised.
CSkinnedModel* CMeshCache::CloneInstance(CSkinnedModel* source) {
    ZOVK_TRACE_AUTO("CMeshCache::CloneInstance");
    if (source == nullptr || !IsHandedOut(*source)) return nullptr;
    const int32_t instanceIndex = TakeInstanceIndex();
    ModelFileRecord& record = m_files[source->m_fileIndex];
    ++record.referenceCount;
    CSkinnedModel* clone = MakeInstance(instanceIndex, source->m_fileIndex, -1, source->m_textureMipLevels);
    // MakeInstance was given the id -1, so the model information is set here from the source's
    // pointer, and the id is read from that information rather than from the source's own id
    // field.
    clone->m_modelInfo = source->m_modelInfo;
    clone->m_modelInfoId = source->m_modelInfo != nullptr ? source->m_modelInfo->m_id : -1;
    clone->m_polygonCount = source->m_polygonCount;
    clone->m_boundingBoxMin = source->m_boundingBoxMin;
    clone->m_boundingBoxMax = source->m_boundingBoxMax;
    clone->m_boundingBoxValid = source->m_boundingBoxValid;
    clone->m_containerCount = source->m_containerCount;
    clone->m_effectOverride = source->m_effectOverride;
    clone->m_worldMatrix = source->m_worldMatrix;
    clone->m_worldPosition = source->m_worldPosition;
    clone->m_worldXAxis = source->m_worldXAxis;
    clone->m_worldYAxis = source->m_worldYAxis;
    clone->m_rotation = source->m_rotation;
    clone->m_scale = source->m_scale;
    for (int level = 0; level < kModelContainerSlots; ++level) {
        for (int material = 0; material < kModelMaterialSlots; ++material) {
            if (const gfx::Effect* effect = source->m_materialEffects[level][material].get()) {
                // Effects are owned through unique pointers, so the clone needs an object of its
                // own for each one; empty slots stay empty.
                clone->m_materialEffects[level][material] = std::make_unique<gfx::Effect>(*effect);
            }
            clone->m_materialMasks[level][material] = source->m_materialMasks[level][material];
            clone->m_textureSet[level][material] = source->m_textureSet[level][material];
        }
        clone->m_containerNames[level] = source->m_containerNames[level];
        clone->m_containerMaterialCounts[level] = source->m_containerMaterialCounts[level];
    }
    clone->m_vertexCopy = source->m_vertexCopy;
    clone->m_indexCopy = source->m_indexCopy;
    clone->m_vertexCount = source->m_vertexCount;
    clone->m_faceCount = source->m_faceCount;
    return clone;
}

// Both indices must be in range, the file record must be in use and the position must hold this
// very object. The last test rejects an instance whose position now belongs to another one.
bool CMeshCache::IsHandedOut(const CSkinnedModel& instance) const {
    const int32_t file = instance.m_fileIndex;
    const int32_t position = instance.m_instanceIndex;
    if (file < 0 || static_cast<size_t>(file) >= m_files.size() || m_files[file].rootFrame == nullptr) return false;
    return position >= 0 && static_cast<size_t>(position) < m_instances.size() && m_instances[position] == &instance;
}

void CMeshCache::ReleaseInstance(CSkinnedModel* instance) {
    ZOVK_TRACE_AUTO("CMeshCache::ReleaseInstance");
    if (instance == nullptr) {
        LogSystemMessage("Error: %s\n", "Mesh is NULL.");
        return;
    }
    // Every release clears the indices, so a second one is caught even while the file
    // still has other instances.
    if (!IsHandedOut(*instance)) {
        LogSystemMessage("Error: %s\n", "Mesh already released.");
        return;
    }
    ModelFileRecord& record = m_files[instance->m_fileIndex];
    // Kept in a local because the member is set to -1 before the position is cleared.
    const int32_t position = instance->m_instanceIndex;
    --record.referenceCount;
    instance->ReleaseEffects();
    gfx::ReleaseAndClear(instance->m_animationController);
    // With three instances out, the first two releases take the count to 2 and 1 and only drop
    // that instance's share. The third reaches 0 and takes the hierarchy with it.
    if (record.referenceCount == 0) {
        gfx::ReleaseAndClear(record.animationController);
        instance->Destroy();
        ++g_FreedHierarchies;
        // An empty record has a null root frame, which lets TakeFileIndex hand it to another file.
        record = ModelFileRecord{};
    } else {
        // The hierarchy and the copies stay with the file's other instances.
        instance->m_rootFrame = nullptr;
        instance->m_vertexCopy.reset();
        instance->m_indexCopy.reset();
        instance->m_vertexCount = 0;
        instance->m_faceCount = 0;
    }
    instance->m_fileIndex = -1;
    instance->m_instanceIndex = -1;
    m_instances[position] = nullptr;
}

void CMeshCache::ReleaseAll() {
    ZOVK_TRACE_AUTO("CMeshCache::ReleaseAll");
    for (CSkinnedModel* instance : m_instances) {
        // ReleaseInstance sets the element to null without resizing the deque, so the loop stays
        // valid. The objects themselves are not deleted here.
        if (instance != nullptr) ReleaseInstance(instance);
    }
    m_instances.clear();
    // Swapping with an empty vector gives the memory back, which clear alone would not do.
    std::vector<gfx::Matrix>().swap(g_SkinningPalette);
}

void CMeshCache::OnLostDevice() {
    ZOVK_TRACE_AUTO("CMeshCache::OnLostDevice");
    // Released positions remain in the deque as null and have to be skipped.
    for (CSkinnedModel* instance : m_instances) {
        if (instance != nullptr) instance->OnLostDevice();
    }
}

void CMeshCache::OnResetDevice() {
    ZOVK_TRACE_AUTO("CMeshCache::OnResetDevice");
    for (CSkinnedModel* instance : m_instances) {
        if (instance != nullptr) instance->OnResetDevice();
    }
}
