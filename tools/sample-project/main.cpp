// Writes the sample game into a folder, with the player and its effects beside it.
#include <cstdio>
#include <exception>

#include "tools/sample-project/sample_game.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER PLAYER EFFECTS_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        sample::WriteSampleGame(argv[1]);
        sample::InstallPlayer(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample_project: %s\n", error.what());
        return 1;
    }
    return 0;
}
