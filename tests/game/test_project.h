#pragma once
// A base game whose project "game" lies in the "project" folder of a temporary folder, with its
// program folder beside it, for the loaders that find their files through the base game. The
// logs stay in the temporary folder itself.
#include <string>

#include "app/core/logging.h"
#include "flow/base_game.h"
#include "flow/flow_globals.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"

namespace zovk::test {

class TestProject {
public:
    explicit TestProject(const testsupport::TempFolder& folder) : m_folder(folder) {
        folder.Write("project/.keep", "");
        folder.Write("program/.keep", "");
        g_pBaseGame = &m_game;
        m_game.SetProgramFolder(folder.Wide(u"program").c_str());
        m_game.SetProjectFolder(folder.Wide(u"project").c_str());
        m_game.SetProjectName(u"game");
        SetLogFolder(folder.Wide());
    }
    ~TestProject() { g_pBaseGame = nullptr; }
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    // "game.<extension>" beside the project.
    void WriteProjectFile(const std::string& extension, const testsupport::BinaryWriter& file) const {
        file.WriteToFile(m_folder.Path() / "project", "game." + extension);
    }
    void WriteProgramFile(const std::string& name, const testsupport::BinaryWriter& file) const {
        file.WriteToFile(m_folder.Path() / "program", name);
    }

private:
    const testsupport::TempFolder& m_folder;
    CBaseGame m_game;
};

}  // namespace zovk::test
