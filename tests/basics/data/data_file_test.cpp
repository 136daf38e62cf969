/*
 * Runs whole files through CDataFile: Open checks the header, Body hands out the reader and
 * CheckTrailer compares the end. LoadRecords plays the part of a loader, and WriteRecord writes
 * the matching bytes. The fixture gathers boxes in m_boxes and messages in a system log, which the
 * tests compare in full, so a message too many fails like a missing one. An early end in a kind
 * without a trailer is logged when the file is closed, so those tests end its scope or open
 * another file before reading the log.
 */
#include "basics/data/data_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "basics/logging.h"
#include "platform/os/message_box.h"
#include "platform/os/text.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using testsupport::BinaryWriter;

constexpr const char* kBehaviourMagic = "ZelvoraBH000.001";

struct Box {
    std::u16string caption;
    std::u16string text;
    os::MessageBoxIcon icon;
};

// A record as a loader of this convention would read one: an id, a name with a range,
// a fixed tag, a position and, from version 3, a flag.
struct Record {
    int32_t id = -1;
    char16_t name[64] = u"<none>";
    char16_t tag[16] = u"";
    struct {
        float x = 0, y = 0, z = 0;
    } position;
    bool visible = true;
};
// The smallest record: an id, a name count without units, 16 tag units of two bytes and three
// floats, 52 bytes together. The flag is left out because older versions lack it. A larger figure
// would make ReadCount refuse counts that are right.
constexpr size_t kRecordMinBytes = 4 + 4 + 32 + 12;

std::vector<Record> LoadRecords(CDataFile& file) {
    CBinaryReader& in = file.Body();
    std::vector<Record> records;
    int32_t count = 0;
    // The result can be ignored because count is lowered to what the bytes can hold, or to 0, even
    // on failure. BeginRecord then ends the loop if the bytes run out sooner.
    in.ReadCount(count, kRecordMinBytes);
    for (int32_t i = 0; i < count && in.BeginRecord(); ++i) {
        // Set before the first field, so that damage found in the record is logged under its
        // index.
        in.NameRecord("record " + std::to_string(i));
        // Added before its fields are read, so a record cut midway stays in the result. The
        // reference holds until the next emplace_back, which can move the records.
        Record& record = records.emplace_back();
        in.ReadInt32(record.id);
        in.ReadCountedString(record.name, 1, 63, "Record::Load - Incorrect length.");
        in.ReadFixedName(record.tag);
        in.ReadVector3(record.position);
        // In an older file this read would take the first byte of whatever follows the record.
        if (file.Version() >= 3) in.ReadFlag(record.visible);
    }
    // Reached however the loop ended, since kinds with a trailer report a damaged body through the
    // trailer's message.
    file.CheckTrailer();
    return records;
}

// Takes 52 bytes, two more for each character of an ASCII name and one for the flag: 63 for First.
// The flag is 0 because visible defaults to true.
BinaryWriter& WriteRecord(BinaryWriter& w, int32_t id, const char* name, bool withFlag) {
    w.Int32(id).CountedString(name).FixedName(u"tag", 16).Vector3(1, 2, 3);
    if (withFlag) w.Byte(0);
    return w;
}

class DataFileTest : public testing::Test {
protected:
    void SetUp() override {
        SetLogFolder(m_logs.Wide());
        os::SetMainWindowTitle(u"Test Game");
        // The texts arrive as views, which own nothing, so they are copied. The lambda holds this,
        // so TearDown has to remove it before the fixture goes.
        os::SetMessageBoxSink([this](std::u16string_view caption, std::u16string_view text, os::MessageBoxIcon icon) {
            m_boxes.push_back({std::u16string(caption), std::u16string(text), icon});
        });
    }
    void TearDown() override {
        os::SetMessageBoxSink({});
        os::SetMainWindowTitle(u"");
        SetLogFolder(u"");
    }

    std::u16string Write(const BinaryWriter& w, const std::string& name) {
        w.WriteToFile(m_data.Path(), name);
        return m_data.Wide(os::Utf8ToUtf16(name));
    }
    std::string Log() const { return m_logs.Read("SystemLog.txt"); }
    // A message of the format, with the file it names.
    static std::string Named(const char* message, const std::u16string& path) {
        return std::string("Error: ") + message + " (" + os::Utf16ToUtf8(path) + ")\n";
    }
    static std::string Damaged(const std::u16string& path, const std::string& where, const std::string& problem) {
        return "Error: Damaged file " + os::Utf16ToUtf8(path) + ", " + where + ": " + problem + ".\n";
    }

    testsupport::TempFolder m_logs;
    testsupport::TempFolder m_data;
    std::vector<Box> m_boxes;
};

TEST_F(DataFileTest, ReadsBodyWithVersionGatesAndAcceptsItsTrailer) {
    BinaryWriter v2;
    v2.Header(kBehaviourMagic, 2).Int32(1);
    // The version digits and separator differ from the header's, and the trailer must still pass.
    WriteRecord(v2, 7, "Alpha", false).Trailer(kBehaviourMagic, "999", '.');
    BinaryWriter v3;
    v3.Header(kBehaviourMagic, 3).Int32(1);
    WriteRecord(v3, 8, "Beta", true).Trailer(kBehaviourMagic, 3);

    CDataFile file;
    ASSERT_TRUE(file.Open(Write(v2, "v2.zvb"), DataFileKind::Behaviours));
    EXPECT_EQ(file.Version(), 2);
    std::vector<Record> records = LoadRecords(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 7);
    EXPECT_EQ(std::u16string(records[0].name), u"Alpha");
    EXPECT_EQ(std::u16string(records[0].tag), u"tag");
    EXPECT_EQ(records[0].position.z, 3.0f);
    EXPECT_TRUE(records[0].visible);  // absent before version 3

    ASSERT_TRUE(file.Open(Write(v3, "v3.zvb"), DataFileKind::Behaviours));
    records = LoadRecords(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(std::u16string(records[0].name), u"Beta");
    EXPECT_FALSE(records[0].visible);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DataFileTest, MissingOrUnnamedFilesAreSilent) {
    CDataFile file;
    EXPECT_FALSE(file.Open(u"", DataFileKind::Behaviours));
    EXPECT_FALSE(file.Open(m_data.Wide(u"absent.zvb"), DataFileKind::Behaviours));
    EXPECT_FALSE(file.Open(m_data.Wide(u"absent.zvs"), DataFileKind::SoundBank));
    // With no file open the trailer check fails without a message.
    EXPECT_FALSE(file.CheckTrailer());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(DataFileTest, WrongMagicShowsTheBoxOnlyForKindsThatHaveIt) {
    BinaryWriter wrong;
    wrong.Header("ZelvoraBH000.002", 46).Int32(1);
    const std::u16string path = Write(wrong, "wrong.zvb");

    CDataFile file;
    EXPECT_FALSE(file.Open(path, DataFileKind::Behaviours));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, u"Test Game");
    EXPECT_EQ(m_boxes[0].icon, os::MessageBoxIcon::Error);
    EXPECT_EQ(m_boxes[0].text, path +
                                   u" is not a valid Quillmoor file, or could not be read.\nPlease check you have "
                                   u"selected the correct file.");
    // A refused file leaves an empty body, so a loader that went on would find no bytes.
    EXPECT_EQ(file.Body().Remaining(), 0u);

    EXPECT_EQ(Log(), "");

    // The kinds without the box name the file in the system log instead.
    EXPECT_FALSE(file.Open(path, DataFileKind::EntityLibrary));
    EXPECT_FALSE(file.Open(path, DataFileKind::ParticleDefinitions));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(Log(), Damaged(path, "byte 0", "its header does not start with \"ZelvoraEnt000.001\"") +
                         Damaged(path, "byte 0", "its header does not start with \"ZelvoraPar000.001\""));
    EXPECT_FALSE(file.Open(path, DataFileKind::SoundBank));
    EXPECT_EQ(m_boxes.size(), 2u);
}

// What no box or message of the format tells: an empty file, one cut within its header or its
// records, a count past its bytes, a folder where the file should be.
TEST_F(DataFileTest, TheKindsWithoutABoxOrTrailerNameTheFileTheRecordAndWhatWasWrong) {
    BinaryWriter two;
    two.Header("ZelvoraEnt000.001", 4).Int32(2);
    WriteRecord(two, 1, "First", true);
    WriteRecord(two, 2, "Second", true);
    // The whole file has 153 bytes: 21 of header, 4 of count, then records of 63 and 65. Cut to
    // 143, it breaks in the second record's position, which starts at byte 140 and needs 12. The
    // log names where that field starts, not where the file ends.
    const std::vector<uint8_t> cut(two.Data().begin(), two.Data().end() - 10);
    BinaryWriter absurd;
    // After the count come 63 bytes, in which two records of at least 52 can begin, hence the 2 in
    // the message. One is read before the bytes run out.
    absurd.Header("ZelvoraEnt000.001", 4).Int32(1 << 30);
    WriteRecord(absurd, 1, "First", true);
    // Writing a file inside it makes folder.zve a folder.
    m_data.Write("folder.zve/inside", "");
    const struct {
        const char* name;
        BinaryWriter bytes;
        std::string where, problem;
        size_t records;
    } cases[] = {
        {"empty.zve", BinaryWriter(), "byte 0", "the file is empty", 0},
        {"header.zve", BinaryWriter().Bytes(std::string_view("Zel")), "byte 0", "the file ends within its header", 0},
        {"cut.zve", BinaryWriter().Bytes(cut), "record 1, byte 140", "the file ends early", 2},
        {"count.zve", absurd, "byte 21", "a count of 1073741824, of which the bytes left can begin 2 at most", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_logs.Write("SystemLog.txt", "");
        const std::u16string path = Write(c.bytes, c.name);
        {
            // The file is closed at the end of this scope, which is when an early end is logged.
            CDataFile file;
            if (file.Open(path, DataFileKind::EntityLibrary)) {
                EXPECT_EQ(LoadRecords(file).size(), c.records);
            }
        }
        EXPECT_EQ(Log(), Damaged(path, c.where, c.problem));
    }
    m_logs.Write("SystemLog.txt", "");
    CDataFile file;
    // This kind has a box for a wrong magic, but a path that cannot be read gives a log line and
    // no box.
    EXPECT_FALSE(file.Open(m_data.Wide(u"folder.zve"), DataFileKind::Behaviours));
    EXPECT_TRUE(file.CouldNotRead());
    EXPECT_EQ(Log(), Damaged(m_data.Wide(u"folder.zve"), "byte 0", "it is there but cannot be read as a file"));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(DataFileTest, BoxTextIsCutTo512Characters) {
    std::string relative;
    std::u16string wideRelative;
    // Five names of 100 with their separators make 505 characters and game.zvd makes it 513, so
    // the path is past 512 wherever the temporary folder lies.
    for (int i = 0; i < 5; ++i) {
        relative += std::string(100, 'n') + "/";
        wideRelative += std::u16string(100, u'n') + u"\\";
    }
    m_data.Write(relative + "game.zvd", "junk");
    const std::u16string path = m_data.Wide(wideRelative + u"game.zvd");
    ASSERT_GT(path.size(), 512u);
    CDataFile file;
    EXPECT_FALSE(file.Open(path, DataFileKind::GameDefinitions));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text.size(), 512u);
    // The path alone fills the text, so the sentence that follows it is cut off entirely.
    EXPECT_EQ(m_boxes[0].text, path.substr(0, 512));
}

TEST_F(DataFileTest, FileEndingAfterItsHeaderIsEmptyAndLoggedOnce) {
    CDataFile file;
    // The record count is missing too: it reads as 0, the loop does not run, and the trailer check
    // gives the one line.
    ASSERT_TRUE(file.Open(Write(BinaryWriter().Header(kBehaviourMagic, 4), "bare.zvb"), DataFileKind::Behaviours));
    EXPECT_TRUE(LoadRecords(file).empty());
    const std::u16string behaviours = m_data.Wide(u"bare.zvb");
    EXPECT_EQ(Log(), Named("Unexpected end of Behaviour file.", behaviours));

    // A kind without a trailer tells it in a line of its own when the file is closed.
    ASSERT_TRUE(file.Open(Write(BinaryWriter().Header("ZelvoraEnt000.001", 4), "bare.zve"), DataFileKind::EntityLibrary));
    EXPECT_TRUE(LoadRecords(file).empty());
    // Opening the next file closes bare.zve, so its line is written ahead of the sound bank's.
    ASSERT_TRUE(file.Open(Write(BinaryWriter().SoundBankHeader(), "bare.zvs"), DataFileKind::SoundBank));
    EXPECT_EQ(file.Version(), 0);
    EXPECT_TRUE(LoadRecords(file).empty());
    EXPECT_EQ(Log(), Named("Unexpected end of Behaviour file.", behaviours) +
                         Damaged(m_data.Wide(u"bare.zve"), "byte 21", "the file ends early") +
                         Named("Unexpected end of Sound file.", m_data.Wide(u"bare.zvs")));
}

TEST_F(DataFileTest, TruncatedAtEveryByteEndsCleanly) {
    BinaryWriter whole;
    whole.Header(kBehaviourMagic, 3).Int32(2);
    WriteRecord(whole, 1, "First", true);
    WriteRecord(whole, 2, "Second", true);
    const size_t bodyEnd = whole.Size();
    whole.Trailer(kBehaviourMagic, 3);
    // Header, count and the 63 bytes of First put this at byte 87.
    const size_t firstRecordEnd = 20 + 4 + (4 + 4 + 10 + 32 + 12 + 1);

    // The sizes run from 0 to 172. Below 20 the header is cut and the box shows; at 172 the file
    // is whole; between them the trailer message is the one line logged, even at 152, where both
    // records are complete.
    for (size_t size = 0; size <= whole.Size(); ++size) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> cut(whole.Data().begin(), whole.Data().begin() + size);
        const std::u16string path = Write(BinaryWriter().Bytes(cut), "cut.zvb");
        m_boxes.clear();
        m_logs.Write("SystemLog.txt", "");

        CDataFile file;
        const bool opened = file.Open(path, DataFileKind::Behaviours);
        EXPECT_EQ(opened, size >= 20);
        EXPECT_EQ(m_boxes.size(), opened ? 0u : 1u);
        if (!opened) continue;
        const std::vector<Record> records = LoadRecords(file);
        EXPECT_EQ(Log(), size == whole.Size() ? "" : Named("Unexpected end of Behaviour file.", path));
        // Records read before the damage stay.
        if (size >= firstRecordEnd) {
            ASSERT_GE(records.size(), 1u);
            EXPECT_EQ(std::u16string(records[0].name), u"First");
        }
        if (size >= bodyEnd) {
            EXPECT_EQ(records.size(), 2u);
        }
    }
}

TEST_F(DataFileTest, AbsurdRecordCountsStopAtWhatTheFileHolds) {
    // The two records take 55 bytes each. Three of 52 could begin in those 110, so INT_MAX and
    // 1000 are lowered to 3 while 3 is accepted, and BeginRecord stops after two. A negative count
    // reads none, and the trailer check then meets record bytes.
    for (int32_t count : {INT_MAX, 1000, 3, INT_MIN, -1}) {
        SCOPED_TRACE(count);
        m_logs.Write("SystemLog.txt", "");
        BinaryWriter w;
        w.Header(kBehaviourMagic, 3).Int32(count);
        WriteRecord(w, 1, "A", true);
        WriteRecord(w, 2, "B", true);
        CDataFile file;
        ASSERT_TRUE(file.Open(Write(w, "records.zvb"), DataFileKind::Behaviours));
        const std::vector<Record> records = LoadRecords(file);
        EXPECT_EQ(records.size(), count < 0 ? 0u : 2u);
        EXPECT_EQ(Log(), Named("Unexpected end of Behaviour file.", m_data.Wide(u"records.zvb")));
    }
}

TEST_F(DataFileTest, AbsurdStringCountsAreLoggedAndReadNothing) {
    for (int32_t count : {INT_MAX, INT_MIN, -1, 0, 64}) {
        SCOPED_TRACE(count);
        m_logs.Write("SystemLog.txt", "");
        BinaryWriter w;
        // The 40 units are 80 bytes. None are passed over when the count is refused, so the tag,
        // position and flag take 45 of them and the trailer check meets more x units in place of
        // the magic. That makes two lines in the log.
        w.Header(kBehaviourMagic, 3).Int32(1).Int32(5).Int32(count).Units(std::u16string(40, u'x'));
        CDataFile file;
        ASSERT_TRUE(file.Open(Write(w, "names.zvb"), DataFileKind::Behaviours));
        const std::vector<Record> records = LoadRecords(file);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].id, 5);
        EXPECT_EQ(std::u16string(records[0].name), u"<none>");
        const std::u16string path = m_data.Wide(u"names.zvb");
        EXPECT_EQ(Log(), Named("Record::Load - Incorrect length.", path) + Named("Unexpected end of Behaviour file.", path));
    }
}

}  // namespace
