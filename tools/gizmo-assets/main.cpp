// Writes the transform gizmo's assets into the program folder: "models/GUI/<handle>.x" and
// "textures/gui/2D Move Gizmo Parts.png", "textures/gui/2D Scale Gizmo Parts.png".
// Usage: gizmo_assets PROGRAM_FOLDER
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/gizmo-assets/gizmo_models.h"
#include "tools/gizmo-assets/gizmo_pictures.h"

namespace {

// The folders are made first because opening a stream does not create them. Binary mode keeps PNG
// bytes from newline translation, and an existing file is replaced.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this check reports that as well.
    if (!file.good()) throw std::runtime_error("cannot write " + path.string());
}

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    Write(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

// Returns 2 for wrong arguments, 1 when an exception ends the run and 0 on success. Files written
// before a failure stay in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path program = argv[1];
        for (const gizmo::HandleModel& model : gizmo::HandleModels()) {
            // The folder is GUI under models but gui under textures, which matters on file systems
            // that tell case apart.
            Write(program / "models" / "GUI" / model.fileName, testsupport::XText(model.scene));
        }
        Write(program / "textures" / "gui" / "2D Move Gizmo Parts.png", gizmo::MovePartsPicture());
        Write(program / "textures" / "gui" / "2D Scale Gizmo Parts.png", gizmo::ScalePartsPicture());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gizmo_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
