/*
 * Checks the store that stands in for the Windows registry: a key is a folder below a base
 * directory, and its values are lines of the form name=type:value in registry.txt. The fixture
 * points the base directory at a temporary folder, so the tests can read and damage the text
 * directly. A write carries the other values over into a new file and renames it into place, under
 * a lock on the key's folder. Opening or creating a key also clears away temporary files left by
 * writes that never finished. Reads look at the file again, so a key object sees changes made
 * after it was opened.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/os/folder_lock.h"
#include "platform/os/registry_store.h"
#include "platform/os/replace_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kKey = "Software\\Morvane\\Quillmoor";

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    // The value is copied, since a later setenv may invalidate what getenv returned. An unset
    // variable leaves the optional empty, which keeps it apart from one set to an empty text.
    explicit ScopedEnvironment(const char* name) : m_name(name) {
        if (const char* value = getenv(name)) m_saved = value;
    }
    ~ScopedEnvironment() {
        if (m_saved) setenv(m_name, m_saved->c_str(), 1);
        else unsetenv(m_name);
    }
    void Set(const std::string& value) const { setenv(m_name, value.c_str(), 1); }
    void Unset() const { unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a literal does.
    const char* m_name;
    std::optional<std::string> m_saved;
};

// The constructor's body runs after the members are made, so the outer XDG_CONFIG_HOME is saved
// before it is replaced. Members go in reverse order, so the environment is restored before the
// temporary folder is removed.
class RegistryStore : public ::testing::Test {
protected:
    RegistryStore() { m_configHome.Set(m_config.Path().string()); }

    std::string StoreText() const { return m_config.Read("Morvane/Quillmoor/registry.txt"); }
    void WriteStore(const std::string& text) const { m_config.Write("Morvane/Quillmoor/registry.txt", text); }
    os::RegistryKey CreateKey() const {
        std::optional<os::RegistryKey> key = os::RegistryKey::Create(os::RegistryRoot::CurrentUser, kKey);
        // ASSERT cannot be used in a function that returns a value, so a missing key is raised as
        // an exception, which ends the test as a failure.
        if (!key) throw std::runtime_error("key not created");
        return *key;
    }

    testsupport::TempFolder m_config;
    ScopedEnvironment m_configHome{"XDG_CONFIG_HOME"};
    // Nothing is changed through these two here; they save the outer values so that a test may set
    // or unset the variables freely.
    ScopedEnvironment m_home{"HOME"};
    ScopedEnvironment m_configDirs{"XDG_CONFIG_DIRS"};
};

// A writer killed between its temporary file and the rename left the file behind; the next
// start, which opens the key, removes it, and nothing else beside the store: a person's own
// copies, even one named like a temporary file of six letters or digits, stay.
TEST_F(RegistryStore, OpeningTheKeyRemovesTheTemporaryFilesThatKilledWritesLeft) {
    // The prefix is asked of the code that makes temporary files, so the test follows its naming.
    const std::string left = "Morvane/Quillmoor/" + os::UnfinishedReplacementPrefix("registry.txt");
    const char* kept[] = {"registry.txt.backup", "registry.txt.old", "registry.txt.Qx81bZ", "notes.txt.Qx81bZ"};
    WriteStore("ZOVKVersion=dword:1\n");
    // Cut off in the middle of a value, as a killed writer would leave it.
    m_config.Write(left + "Qx81bZ", "ZOVKVersion=dword:");
    for (const char* name : kept) m_config.Write(std::string("Morvane/Quillmoor/") + name, "kept");
    const std::optional<os::RegistryKey> key = os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadDword("ZOVKVersion"), 1u);
    EXPECT_FALSE(m_config.Exists(left + "Qx81bZ"));
    // The same holds on the other way in, creating a key that already exists and writing to it.
    m_config.Write(left + "Zz0000", "");
    ASSERT_TRUE(CreateKey().WriteDword("CloseSuccessful", 1));
    EXPECT_FALSE(m_config.Exists(left + "Zz0000"));
    for (const char* name : kept) EXPECT_TRUE(m_config.Exists(std::string("Morvane/Quillmoor/") + name)) << name;
    // The value stored before is still there, so neither the clearing nor the write lost it.
    EXPECT_EQ(StoreText(), "ZOVKVersion=dword:1\nCloseSuccessful=dword:1\n");
}

// Another process in the middle of a write holds the key's folder: a start then leaves its
// temporary file alone.
TEST_F(RegistryStore, OpeningTheKeyWhileAnotherWritesLeavesItsTemporaryFile) {
    const os::RegistryKey key = CreateKey();
    const std::string left = "Morvane/Quillmoor/" + os::UnfinishedReplacementPrefix("registry.txt") + "Qx81bZ";
    m_config.Write(left, "in flight");
    {
        // Wait::Never gives up at once when the lock is taken, so Held() has to be checked before
        // relying on it.
        const os::FolderLock writer(key.Folder(), os::FolderLock::Wait::Never);
        ASSERT_TRUE(writer.Held());
        // Opening still succeeds while the lock is held elsewhere; only the clearing is left out.
        EXPECT_TRUE(os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey));
        EXPECT_TRUE(m_config.Exists(left));
    }
    // The lock ended with the scope above, so this opening may clear the file.
    EXPECT_TRUE(os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey));
    EXPECT_FALSE(m_config.Exists(left));
}

// A store that cannot be written (here a folder stands in its file's place, as a full or
// read-only folder would refuse it) is said once a run, with the reason, on standard error and
// in the log the sink leads to; a key whose folders cannot be made is such a write too.
TEST_F(RegistryStore, AFailedWriteIsSaidOnceOnStandardErrorAndThroughTheSink) {
    // Making a file below "registry.txt" turns that name into a folder that is not empty, which a
    // rename cannot replace with a file.
    m_config.Write("Morvane/Quillmoor/registry.txt/in the way", "");
    m_config.Write("Blocked", "a file where a folder must be");
    const std::string file = (m_config.Path() / "Morvane/Quillmoor/registry.txt").string();
    // Run in a child process, because what is said only once a run would otherwise depend on the
    // tests before it.
    const auto failTwice = [] {
        // Static, so that the sink's lambda can reach it without capturing anything.
        static std::string logged;
        os::SetRegistryLogSink([](const char* text) { logged += text; });
        const std::optional<os::RegistryKey> key = os::RegistryKey::Create(os::RegistryRoot::CurrentUser, kKey);
        const bool first = key && key->WriteDword("CloseSuccessful", 1);
        const bool second = key && key->WriteDword("ZOVKVersion", 2);
        std::printf("%d%d|%s", first, second, logged.c_str());
        os::SetRegistryLogSink(nullptr);
    };
    const std::string said = "Error: The settings could not be written to " + file + ": Is a directory.\n";
    const testsupport::ChildResult result = testsupport::RunForked(failTwice, 30);
    ASSERT_TRUE(result.finished && result.exited);
    // Both writes report failure to the caller, yet the message stands in the log once: the second
    // is silent but not successful.
    EXPECT_EQ(result.out, "00|" + said);
    EXPECT_EQ(result.err, said);

    // A second child starts with nothing said yet, so this failure is reported as well. "Blocked"
    // is a file, so no folder can be made below it.
    const testsupport::ChildResult unmade = testsupport::RunForked(
        [] { std::printf("%d", os::RegistryKey::Create(os::RegistryRoot::CurrentUser, "Blocked\\Key").has_value()); },
        30);
    EXPECT_EQ(unmade.out, "0");
    EXPECT_EQ(unmade.err, "Error: The settings could not be written to " + (m_config.Path() / "Blocked/Key/registry.txt").string() +
                              ": Not a directory.\n");
}

TEST_F(RegistryStore, KeyIsOpenedOnlyOnceCreatedAndLivesInTheConfigFolder) {
    // Opening does not create: before the first Create there is no key to be had.
    EXPECT_FALSE(os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey));
    const os::RegistryKey created = CreateKey();
    EXPECT_EQ(created.Folder(), (m_config.Path() / "Morvane/Quillmoor").string());
    EXPECT_TRUE(std::filesystem::is_directory(created.Folder()));
    const std::optional<os::RegistryKey> opened = os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey);
    ASSERT_TRUE(opened);
    // A key without values opens well, and its reads come back empty.
    EXPECT_FALSE(opened->ReadDword("ZOVKVersion"));
    EXPECT_FALSE(opened->ReadString("ZOVKVersion"));
}

TEST_F(RegistryStore, DwordsPersistAreReplacedInPlaceAndMatchNamesIgnoringCase) {
    const os::RegistryKey key = CreateKey();
    EXPECT_TRUE(key.WriteDword("ZOVKVersion", 1234));
    EXPECT_TRUE(key.WriteDword("CloseSuccessful", 0));
    // The name matches the one above ignoring case, so the value is replaced on its line, and the
    // spelling stored first stays.
    EXPECT_TRUE(key.WriteDword("closesuccessful", 1));
    EXPECT_EQ(StoreText(), "ZOVKVersion=dword:1234\nCloseSuccessful=dword:1\n");

    const std::optional<os::RegistryKey> reopened = os::RegistryKey::Open(os::RegistryRoot::CurrentUser, kKey);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->ReadDword("zovkversion"), 1234u);
    EXPECT_EQ(reopened->ReadDword("CloseSuccessful"), 1u);
    // 4294967295 is the largest 32-bit value. It is written through one key object and read
    // through the other, which a copy taken at opening would miss.
    EXPECT_TRUE(key.WriteDword("ZOVKVersion", 4294967295u));
    EXPECT_EQ(reopened->ReadDword("ZOVKVersion"), 4294967295u);
}

TEST_F(RegistryStore, StringsKeepLineBreaksBackslashesAndUnicodeOnOneLine) {
    const os::RegistryKey key = CreateKey();
    // Besides line breaks, the value holds '=' and ':', which separate the parts of a line in the
    // store.
    const std::u16string value = u"C:\\Games\\Quill\u00e9\nsecond\rline=x:y \U0001F600";
    EXPECT_TRUE(key.WriteString("Folder", value));
    EXPECT_TRUE(key.WriteDword("After", 5));
    EXPECT_EQ(key.ReadString("folder"), value);
    EXPECT_EQ(key.ReadDword("After"), 5u);
    const std::string text = StoreText();
    // Two values make two line feeds, so the breaks inside the string were stored in another form.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(RegistryStore, AValueOfAnotherTypeIsNotFound) {
    const os::RegistryKey key = CreateKey();
    // The text "12" would pass as a number, but the type written with a value decides, and nothing
    // is converted.
    EXPECT_TRUE(key.WriteString("Text", u"12"));
    EXPECT_TRUE(key.WriteDword("Number", 12));
    EXPECT_FALSE(key.ReadDword("Text"));
    EXPECT_FALSE(key.ReadString("Number"));
}

TEST_F(RegistryStore, DamagedLinesReadAsAbsentAndUnknownTypesSurviveARewrite) {
    const os::RegistryKey key = CreateKey();
    // Written behind the back of the open key, which must read the file as it now stands.
    // 4294967296 is one more than 32 bits hold, and must not come back as 0.
    WriteStore(
        "garbage without equals\n"
        "=dword:7\n"
        "Letters=dword:12ab\n"
        "Overflow=dword:4294967296\n"
        "Negative=dword:-1\n"
        "Empty=dword:\n"
        "Blob=binary:00ff\n"
        "Good=dword:42\n");
    for (const char* name : {"Letters", "Overflow", "Negative", "Empty", "Blob"}) {
        EXPECT_FALSE(key.ReadDword(name)) << name;
    }
    EXPECT_EQ(key.ReadDword("Good"), 42u);
    // One write rewrites the whole file: a line with a type unknown to this code is carried over,
    // while one without '=' is dropped.
    EXPECT_TRUE(key.WriteDword("Good", 43));
    const std::string text = StoreText();
    EXPECT_NE(text.find("Blob=binary:00ff\n"), std::string::npos);
    EXPECT_NE(text.find("Good=dword:43\n"), std::string::npos);
    EXPECT_EQ(text.find("garbage"), std::string::npos);
}

TEST_F(RegistryStore, NamesThatCannotBeStoredAreRefusedAndLeaveTheStoreAlone) {
    const os::RegistryKey key = CreateKey();
    EXPECT_TRUE(key.WriteDword("Kept", 1));
    // An '=' would end the name too early, a line break would split the line in two, and an empty
    // name could not be found again.
    for (const char* name : {"", "a=b", "a\nb", "a\rb"}) {
        EXPECT_FALSE(key.WriteDword(name, 2)) << name;
        EXPECT_FALSE(key.WriteString(name, u"x")) << name;
    }
    EXPECT_EQ(StoreText(), "Kept=dword:1\n");
}

TEST_F(RegistryStore, WritesLeaveNoTemporaryFileAndFailWhenTheKeyHasGone) {
    const os::RegistryKey key = CreateKey();
    // Five writes in a row would leave up to five stray files if the temporary one were not
    // renamed or removed.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_TRUE(key.WriteDword("Count", i));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(key.Folder())) {
        EXPECT_EQ(entry.path().filename(), "registry.txt");
        ++files;
    }
    EXPECT_EQ(files, 1u);

    // The key object outlives its folder. A write then fails and does not bring the folder back,
    // so a deleted key stays deleted.
    std::filesystem::remove_all(m_config.Path() / "Morvane");
    EXPECT_FALSE(key.WriteDword("Count", 9));
    EXPECT_FALSE(std::filesystem::exists(m_config.Path() / "Morvane"));
    EXPECT_FALSE(key.ReadDword("Count"));
}

TEST_F(RegistryStore, WritersAtTheSameTimeLoseNoValue) {
    const os::RegistryKey key = CreateKey();
    constexpr uint32_t kWrites = 40;
    // Reading the file, changing one value and replacing the file must be one step. Otherwise
    // "Second" could read First=39, and put it back after "First" has stored 40.
    const auto writer = [&key](const char* name) {
        for (uint32_t i = 1; i <= kWrites; ++i) key.WriteDword(name, i);
    };
    std::thread first(writer, "First");
    std::thread second(writer, "Second");
    first.join();
    second.join();
    EXPECT_EQ(key.ReadDword("First"), kWrites);
    EXPECT_EQ(key.ReadDword("Second"), kWrites);
}

TEST_F(RegistryStore, KeyPathsMapOntoFoldersBelowTheRoot) {
    const std::string root = m_config.Path().string();
    struct Case {
        const char* path;
        std::optional<std::string> folder;
    };
    // A leading "Software" is dropped in whatever case, but only in first place. Empty parts
    // between backslashes are skipped. A path that leaves no part would name the base directory
    // itself and is refused, as are ".", ".." and a part with a slash, which could lead outside.
    const Case cases[] = {
        {"Software\\Morvane\\Quillmoor", root + "/Morvane/Quillmoor"},
        {"SOFTWARE\\Morvane", root + "/Morvane"},
        {"\\Software\\\\A\\B\\", root + "/A/B"},
        {"Other\\Software", root + "/Other/Software"},
        {"Software", std::nullopt},
        {"", std::nullopt},
        {"Software\\..\\outside", std::nullopt},
        {"Software\\.", std::nullopt},
        {"Software\\a/b", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::RegistryKeyFolder(os::RegistryRoot::CurrentUser, c.path), c.folder) << c.path;
    }
    // Creating goes by the same rule, so no folder is made outside the base directory.
    EXPECT_FALSE(os::RegistryKey::Create(os::RegistryRoot::CurrentUser, "Software\\..\\outside"));
}

TEST_F(RegistryStore, RootsFollowTheBaseDirectoryVariables) {
    m_home.Set("/home/player");
    // A relative base directory is ignored, as if the variable were not set, and the folder falls
    // back to .config below HOME.
    m_configHome.Set("relative/config");
    EXPECT_EQ(os::RegistryKeyFolder(os::RegistryRoot::CurrentUser, kKey), "/home/player/.config/Morvane/Quillmoor");
    m_configHome.Unset();
    EXPECT_EQ(os::RegistryKeyFolder(os::RegistryRoot::CurrentUser, kKey), "/home/player/.config/Morvane/Quillmoor");
    // With neither variable there is no place for the user's keys, and no folder is made up.
    m_home.Unset();
    EXPECT_FALSE(os::RegistryKeyFolder(os::RegistryRoot::CurrentUser, kKey));

    // Of several directories separated by colons, the first is used.
    m_configDirs.Set("/etc/site:/etc/xdg");
    EXPECT_EQ(os::RegistryKeyFolder(os::RegistryRoot::LocalMachine, kKey), "/etc/site/Morvane/Quillmoor");
    // Without the variable, the machine's keys fall back to /etc/xdg and do not depend on HOME,
    // which is unset by now.
    m_configDirs.Unset();
    EXPECT_EQ(os::RegistryKeyFolder(os::RegistryRoot::LocalMachine, kKey), "/etc/xdg/Morvane/Quillmoor");
}

}  // namespace
