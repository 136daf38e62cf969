// Writes the toolkit's skin into each program folder named.
#include <cstdio>
#include <exception>

#include "tools/gui-skin/skin_files.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER...\n", argv[0]);
        return 2;
    }
    try {
        // Folders are written in the order given; the first failure ends the run, so earlier
        // folders keep their skin and later ones are not reached.
        for (int i = 1; i < argc; ++i) guiskin::WriteGuiSkin(argv[i]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gui_skin: %s\n", error.what());
        return 1;
    }
    return 0;
}
