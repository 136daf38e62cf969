#pragma once
// A project "game" in the "project" folder of a temporary folder, for the loaders that the project
// load hands their files. The logs stay in the temporary folder itself.
#include <string>

#include "basics/logging.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"

namespace zovk::test {

class TestProject {
public:
    explicit TestProject(const testsupport::TempFolder& folder) : m_folder(folder) {
        folder.Write("project/.keep", "");
        SetLogFolder(folder.Wide());
    }
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    // "game.<extension>" of the project, named as the project load names it.
    std::u16string ProjectFile(const std::u16string& extension) const {
        return m_folder.Wide(u"project") + u"\\game." + extension;
    }
    void WriteProjectFile(const std::string& extension, const testsupport::BinaryWriter& file) const {
        file.WriteToFile(m_folder.Path() / "project", "game." + extension);
    }

private:
    const testsupport::TempFolder& m_folder;
};

}  // namespace zovk::test
