/*
 * Turns the bytes of a model file into a tree of frames in two stages: the body is first read
 * whole into an XFileContents, as the header says it is stored, and only then are frames, meshes
 * and the controller built from it. Damage found while reading travels as a thrown XFileDamage up
 * to LoadMeshHierarchyFromXInMemory, which reports it and turns it into a result code; failures
 * while building travel as result codes. The tree comes before the controller, because the
 * controller is wired to the tree's frames. The caller's root is set to the tree only when both
 * have succeeded.
 */
#include "platform/gfx/mesh/x_file.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "platform/gfx/mesh/x_file_mszip.h"
#include "platform/gfx/mesh/x_file_parts.h"
#include "platform/gfx/mesh/x_file_templates.h"
#include "platform/os/debugger_output.h"
#include "platform/os/file.h"

namespace gfx {

namespace {

// "xof ", the version ("0302", "0303"), the format and the float size ("0032", "0064").
struct Header {
    XFileFormat format = XFileFormat::Text;
    bool compressed = false;
    bool doubles = false;
};

// The fields sit at fixed places: "xof 0303bzip0064" has its format at byte 8 and its float size
// at byte 12, which gives binary, compressed and doubles. Of the version only the leading 03 is
// tested. The header may be half filled when this returns false.
bool ReadHeader(std::span<const uint8_t> data, Header* header) {
    if (data.size() < kXFileHeaderSize) return false;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), kXFileHeaderSize);
    if (!text.starts_with("xof 03")) return false;
    const std::string_view format = text.substr(8, 4);
    const std::string_view floats = text.substr(12, 4);
    if (floats != "0032" && floats != "0064") return false;
    if (format == "txt " || format == "tzip") {
        header->format = XFileFormat::Text;
    } else if (format == "bin " || format == "bzip") {
        header->format = XFileFormat::Binary;
    } else {
        return false;
    }
    header->compressed = format.ends_with("zip");
    header->doubles = floats == "0064";
    return true;
}

// Damage is placed by its offset in the file (as inflated, for the compressed forms).
XFileContents ReadBody(std::span<const uint8_t> body, const Header& header) {
    try {
        return ReadXFileTemplates(body, header.format, header.doubles);
    } catch (XFileDamage& damage) {
        // The template reader counts from the start of the body, so damage at its byte 10 becomes
        // kXFileHeaderSize + 10. The catch is by reference and the throw is bare, so the same
        // object goes on with the new offset.
        damage.at += kXFileHeaderSize;
        throw;
    }
}

XFileContents ReadContents(std::span<const uint8_t> data, const Header& header) {
    const std::span<const uint8_t> afterHeader = data.subspan(kXFileHeaderSize);
    if (!header.compressed) return ReadBody(afterHeader, header);
    // The inflated body is a temporary that lives until this full expression ends, which covers
    // the whole of ReadBody. Inflating happens before ReadBody's try is entered, so damage thrown
    // there keeps the offset it came with.
    return ReadBody(InflateXFileBody(afterHeader), header);
}

// The debugger channel shows it where the caller does not ask.
void ReportDamage(const XFileDamage& damage, XFileDamage* into) {
    os::DebuggerOutput("X file: damaged at byte " + std::to_string(damage.at) + ": " + damage.what + "\n");
    // Written for damage alone: on success, or on an error of another kind, *into stays as the
    // caller left it.
    if (into != nullptr) *into = damage;
}

// BuildFrame and BuildSiblings call each other down the tree, so the recursion is as deep as the
// file nests its frames. The options, device and allocator stay the same throughout.
class HierarchyBuilder {
public:
    HierarchyBuilder(uint32_t meshOptions, Device* device, AllocateHierarchy& allocator)
        : m_meshOptions(meshOptions), m_device(device), m_allocator(allocator) {}

    // The frame is linked into *frame as soon as it exists, so that a failure further down
    // leaves a tree that FrameDestroy can hand back whole.
    os::Result BuildFrame(const std::string& name, const Matrix& transform, std::span<const XFileMesh> meshes,
                          std::span<const XFileFrame> children, Frame** frame) {
        os::Result result = m_allocator.CreateFrame(name, frame);
        if (os::Failed(result)) return result;
        (*frame)->transformation = transform;
        result = BuildMeshContainers(meshes, m_meshOptions, m_device, m_allocator, &(*frame)->meshContainer);
        if (os::Failed(result)) return result;
        return BuildSiblings(children, &(*frame)->firstChild);
    }

    os::Result BuildSiblings(std::span<const XFileFrame> frames, Frame** first) {
        // The link is the place the next frame's pointer goes: for A, B, C it is *first, then A's
        // sibling, then B's sibling. An empty list leaves *first untouched.
        Frame** link = first;
        for (const XFileFrame& frame : frames) {
            const os::Result result = BuildFrame(frame.name, frame.transform, frame.meshes, frame.children, link);
            if (os::Failed(result)) return result;
            link = &(*link)->sibling;
        }
        return os::S_OK;
    }

private:
    uint32_t m_meshOptions;
    Device* m_device;
    AllocateHierarchy& m_allocator;
};

// Meshes outside any frame go to an unnamed root frame above the file's frames.
os::Result BuildHierarchy(const XFileContents& contents, uint32_t meshOptions, Device* device,
                          AllocateHierarchy& allocator, Frame** root, AnimationController** controller) {
    HierarchyBuilder builder(meshOptions, device, allocator);
    Frame* built = nullptr;
    // With a loose mesh and frames A and B, the unnamed root holds the mesh and has A and B as
    // children. Without loose meshes A itself is the root and B its sibling.
    os::Result result = contents.looseMeshes.empty()
                            ? builder.BuildSiblings(contents.frames, &built)
                            : builder.BuildFrame("", MatrixIdentity(), contents.looseMeshes, contents.frames, &built);
    // Reached with nothing built when the file has neither loose meshes nor frames, even if it has
    // animation sets.
    if (os::Succeeded(result) && built == nullptr) result = os::D3DXERR_LOADEDMESHASNODATA;
    if (os::Succeeded(result) && controller != nullptr) result = BuildAnimationController(contents, built, controller);
    if (os::Failed(result)) {
        // The partial tree goes back through the allocator that made it. No controller is left to
        // release, since BuildAnimationController gives up its own when it fails.
        FrameDestroy(built, allocator);
        return result;
    }
    *root = built;
    return os::S_OK;
}

}  // namespace

os::Result LoadMeshHierarchyFromXInMemory(std::span<const uint8_t> data, uint32_t meshOptions, Device* device,
                                          AllocateHierarchy& allocator, Frame** root,
                                          AnimationController** controller, XFileDamage* damage) {
    if (root == nullptr) return os::D3DERR_INVALIDCALL;
    *root = nullptr;
    // Both outputs are cleared before the data is looked at, so a caller finds null in them after
    // bad data.
    if (controller != nullptr) *controller = nullptr;
    Header header;
    if (!ReadHeader(data, &header)) {
        ReportDamage({"no X file header", 0}, damage);
        return os::D3DXERR_INVALIDDATA;
    }
    try {
        const XFileContents contents = ReadContents(data, header);
        return BuildHierarchy(contents, meshOptions, device, allocator, root, controller);
    } catch (const XFileDamage& found) {
        ReportDamage(found, damage);
        return os::D3DXERR_INVALIDDATA;
    } catch (const std::bad_alloc&) {
        return os::E_OUTOFMEMORY;
    }
}

os::Result LoadMeshHierarchyFromX(std::u16string_view path, uint32_t meshOptions, Device* device,
                                  AllocateHierarchy& allocator, Frame** root, AnimationController** controller,
                                  XFileDamage* damage) {
    const std::optional<std::vector<uint8_t>> data = os::ReadWholeFile(path);
    if (!data) {
        // The file is read before root is checked, so a null root gives ERROR_FILE_NOT_FOUND for
        // an unreadable file and D3DERR_INVALIDCALL for a readable one.
        if (root != nullptr) *root = nullptr;
        if (controller != nullptr) *controller = nullptr;
        return os::ERROR_FILE_NOT_FOUND;
    }
    return LoadMeshHierarchyFromXInMemory(*data, meshOptions, device, allocator, root, controller, damage);
}

}  // namespace gfx
