#pragma once
// The project file (".qdp"): its name, three string lists and the project settings, between
// a header and a trailer that carry the magic.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/base_game.h"
#include "flow/project_strings.h"

class CBinaryReader;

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
