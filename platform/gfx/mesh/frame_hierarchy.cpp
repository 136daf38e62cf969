/*
 * Searches and tears down a frame tree by looping along siblings and recursing into first
 * children, so the recursion grows with the depth of the tree and not its width.
 */
#include "platform/gfx/mesh/frame_hierarchy.h"

namespace gfx {

namespace {

void KeepFirstFailure(os::Result& first, os::Result result) {
    if (os::Succeeded(first) && os::Failed(result)) first = result;
}

}  // namespace

Frame* FrameFind(Frame* root, std::string_view name) {
    for (Frame* frame = root; frame != nullptr; frame = frame->sibling) {
        if (frame->name == name) return frame;
        if (Frame* found = FrameFind(frame->firstChild, name)) return found;
    }
    return nullptr;
}

os::Result FrameDestroy(Frame* root, AllocateHierarchy& allocator) {
    os::Result first = os::S_OK;
    Frame* frame = root;
    while (frame != nullptr) {
        // Read before DestroyFrame, since the frame may be gone afterwards; next is saved for the
        // same reason.
        Frame* const sibling = frame->sibling;
        KeepFirstFailure(first, FrameDestroy(frame->firstChild, allocator));
        MeshContainer* container = frame->meshContainer;
        while (container != nullptr) {
            MeshContainer* const next = container->next;
            KeepFirstFailure(first, allocator.DestroyMeshContainer(container));
            container = next;
        }
        // Comes last because the frame holds the only links followed to its children and
        // containers.
        KeepFirstFailure(first, allocator.DestroyFrame(frame));
        frame = sibling;
    }
    return first;
}

}  // namespace gfx
