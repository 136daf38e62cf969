/*
 * Hands the hierarchy code under test heap-made objects and records each making and freeing in
 * order. A test sets failAt or destroyResult first, runs the code, then reads log for the order
 * and live for what was not freed.
 */
#pragma once
// An allocator for hierarchy tests: plain frames and containers, a log of what it made and
// freed, and a failure on demand at the nth making.
#include <string>
#include <vector>

#include "platform/gfx/mesh/frame_hierarchy.h"
#include "platform/gfx/mesh/mesh.h"
#include "platform/gfx/mesh/mesh_skin_info.h"

class FrameAllocatorDouble final : public gfx::AllocateHierarchy {
public:
    os::Result CreateFrame(std::string_view name, gfx::Frame** frame) override {
        // Tested before anything is made, so a failed call leaves the output, the log and live
        // untouched.
        if (Fails()) return os::E_OUTOFMEMORY;
        *frame = new gfx::Frame;
        (*frame)->name = name;
        (*frame)->transformation = gfx::MatrixIdentity();
        log.push_back("frame " + std::string(name));
        ++live;
        return os::S_OK;
    }

    os::Result CreateMeshContainer(std::string_view name, gfx::Mesh* mesh, std::span<const gfx::Material> materials,
                                   std::span<const gfx::EffectInstance> effects, std::span<const uint32_t> adjacency,
                                   gfx::SkinInfo* skinInfo, gfx::MeshContainer** container) override {
        if (Fails()) return os::E_OUTOFMEMORY;
        auto* made = new gfx::MeshContainer;
        made->name = name;
        made->mesh = mesh;
        // The container holds its own reference to the mesh, which must not be null, and to the
        // skin info, which may be; DestroyMeshContainer drops them.
        mesh->AddRef();
        made->materials.assign(materials.begin(), materials.end());
        made->effects.assign(effects.begin(), effects.end());
        made->adjacency.assign(adjacency.begin(), adjacency.end());
        made->skinInfo = skinInfo;
        if (skinInfo != nullptr) skinInfo->AddRef();
        *container = made;
        log.push_back("container " + std::string(name));
        ++live;
        return os::S_OK;
    }

    os::Result DestroyFrame(gfx::Frame* frame) override {
        // Logged before the delete, since the name goes with the frame.
        log.push_back("~frame " + frame->name);
        --live;
        delete frame;
        return destroyResult;
    }

    os::Result DestroyMeshContainer(gfx::MeshContainer* container) override {
        log.push_back("~container " + container->name);
        --live;
        gfx::ReleaseAndClear(container->mesh);
        gfx::ReleaseAndClear(container->skinInfo);
        delete container;
        return os::S_OK;
    }

    std::vector<std::string> log;
    int live = 0;
    // 1 fails the first making, 2 the second, ...; 0 never.
    int failAt = 0;
    // Only what DestroyFrame reports: the frame is freed even when this is a failure.
    os::Result destroyResult = os::S_OK;

private:
    // Frames and containers share one count, which runs only while failAt is positive. With failAt
    // = 2 the second making fails and the third works again.
    bool Fails() { return failAt > 0 && ++m_made == failAt; }

    int m_made = 0;
};
