#pragma once
// The project file (".qdp"): its name, three string lists and the project settings, between
// a header and a trailer that carry the magic.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/project/project_strings.h"

class CBinaryReader;

// The design size of files before version 11, and of a file whose size lies outside the bounds.
constexpr int32_t kDefaultDesignWidth = 1280;
constexpr int32_t kDefaultDesignHeight = 720;
// Either side of a design size: beyond any screen a game is designed for, either way.
constexpr int32_t kSmallestDesignSize = 64;
constexpr int32_t kLargestDesignSize = 16384;

enum class ProjectFileResult { Read, BadHeader, BadTrailer, Damaged };

struct ProjectFileContents {
    int32_t version = 0;
    std::u16string name;
    std::array<std::vector<std::u16string>, kProjectStringLists> lists;
    ProjectSettings settings;
};

// Reads the whole file. The settings read stay in contents whatever the result; a string
// whose length its field cannot hold makes the file damaged.
ProjectFileResult ReadProjectFile(CBinaryReader& file, ProjectFileContents& contents);

// A project name is the base of every path the game reads and writes: one with a path
// separator, a drive colon or ".." is refused.
bool IsSafeProjectName(std::u16string_view name);
