/*
 * Checks how CThumbRawFile reads and appends thumbnail records. The file is a plain run of records
 * of equal size without a header of its own, so the record count follows from the file's length
 * and the picture size the caller passes. Files are written to a temporary folder, either as
 * prepared bytes or through AppendRecord, then opened again and read by index.
 */
#include "engine/gui/thumb_raw_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/thumb_raw_writer.h"

namespace {

using testsupport::ThumbRecord;

class ThumbRawFile : public ::testing::Test {
protected:
    // Returns the wide path for Open, so writing and opening fit in one expression. The extra
    // bytes follow the last whole record and stand for one that was cut short.
    std::u16string Write(const std::vector<ThumbRecord>& records, size_t extraBytes = 0) const {
        std::vector<uint8_t> bytes = testsupport::ThumbRawBytes(records);
        bytes.resize(bytes.size() + extraBytes, 0x41);
        folder.Write("thumb.raw", std::string(bytes.begin(), bytes.end()));
        return folder.Wide(u"thumb.raw");
    }

    testsupport::TempFolder folder;
};

TEST_F(ThumbRawFile, RecordsAreCountedWholeAndAPartialRecordAtTheEndIsPassedOver) {
    // 64 * 64 * 4 = 16384 bytes of pixels and 264 of header.
    EXPECT_EQ(ThumbRecordSize(64, 64), 16648u);
    CThumbRawFile file;
    ASSERT_TRUE(file.Open(Write({{u"a.png"}, {u"b.png"}, {u"c.png"}}, 100), os::File::Mode::Read));
    EXPECT_EQ(file.GetSize(), 16648 * 3 + 100);
    // 50044 bytes hold 3 records of 16648 with 100 left over; taken as 32 by 32 pictures, at 4360
    // bytes each, they hold 11.
    EXPECT_EQ(file.GetRecordCount(64, 64), 3);
    // Read for a smaller picture size, the same bytes hold more records.
    EXPECT_EQ(file.GetRecordCount(32, 32), (16648 * 3 + 100) / (32 * 32 * 4 + 264));
    // A zero side gives no records, rather than a count of bare headers.
    EXPECT_EQ(file.GetRecordCount(0, 64), 0);
    ThumbRecordHeader header;
    EXPECT_FALSE(file.ReadHeader(3, 64, 64, header));
    EXPECT_FALSE(file.ReadHeader(-1, 64, 64, header));
    file.Close();
    EXPECT_EQ(file.GetRecordCount(64, 64), 0);
    EXPECT_FALSE(file.Open(folder.Wide(u"missing.raw"), os::File::Mode::Read));
}

TEST_F(ThumbRawFile, AppendedRecordsReadBackWithTheirNameTimeAndPixels) {
    CThumbRawFile file;
    ASSERT_TRUE(file.Open(folder.Wide(u"thumb.raw"), os::File::Mode::Append));
    std::vector<uint8_t> pixels(64 * 64 * 4);
    // The factor is odd, so all 256 byte values occur before the pattern repeats, and a read that
    // starts a few bytes off does not compare equal.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
    // At 144 units it exceeds the 128 of the name field; the record is still written, with the
    // first 127 units and a terminator.
    const std::u16string longName = std::u16string(140, u'n') + u".png";
    EXPECT_TRUE(file.AppendRecord(u"First.PNG", 0x0123456789ABCDEFull, pixels, 64, 64));
    EXPECT_TRUE(file.AppendRecord(longName, 1, pixels, 64, 64));
    // 100 bytes are not the 16384 a picture needs. The size checked below shows that the refusal
    // wrote nothing.
    EXPECT_FALSE(file.AppendRecord(u"short.png", 2, std::vector<uint8_t>(100), 64, 64));
    file.Close();

    ASSERT_TRUE(file.Open(folder.Wide(u"thumb.raw"), os::File::Mode::Read));
    ASSERT_EQ(file.GetSize(), 2 * 16648);
    ThumbRecordHeader header;
    std::vector<uint8_t> read;
    ASSERT_TRUE(file.ReadRecord(0, 64, 64, header, read));
    EXPECT_EQ(std::u16string(header.name), u"First.PNG");
    EXPECT_EQ(header.fileTime, 0x0123456789ABCDEFull);
    EXPECT_EQ(read, pixels);
    ASSERT_TRUE(file.ReadHeader(1, 64, 64, header));
    EXPECT_EQ(std::u16string(header.name), longName.substr(0, 127));
}

TEST_F(ThumbRawFile, ADamagedOrHostileRecordIsRefusedAndLeavesNoName) {
    const std::u16string unterminated(128, u'a');
    CThumbRawFile file;
    ASSERT_TRUE(file.Open(Write({{u"..\\secret.png"},
                                 {u"sub/a.png"},
                                 {u".."},
                                 {u"."},
                                 {u""},
                                 {unterminated, 77},
                                 {u"fine.png", 5}}),
                          os::File::Mode::Read));
    ThumbRecordHeader header;
    for (int32_t refused = 0; refused < 5; ++refused) {
        // Put there so that the check below proves the refused read cleared the name, and did not
        // just find it empty.
        header.name[0] = u'x';
        EXPECT_FALSE(file.ReadHeader(refused, 64, 64, header)) << refused;
        EXPECT_EQ(header.name[0], u'\0') << refused;
    }
    // A name without its terminator keeps 127 units.
    ASSERT_TRUE(file.ReadHeader(5, 64, 64, header));
    EXPECT_EQ(std::u16string(header.name), unterminated.substr(0, 127));
    EXPECT_EQ(header.fileTime, 77u);
    ASSERT_TRUE(file.ReadHeader(6, 64, 64, header));
    EXPECT_EQ(std::u16string(header.name), u"fine.png");
    // Closed first, because the next Write puts a new file under the same name.
    file.Close();

    // A record the file holds only in part is none.
    std::vector<uint8_t> pixels;
    // 16000 bytes are 648 short of a second record.
    ASSERT_TRUE(file.Open(Write({{u"whole.png"}}, 16000), os::File::Mode::Read));
    EXPECT_TRUE(file.ReadRecord(0, 64, 64, header, pixels));
    EXPECT_FALSE(file.ReadRecord(1, 64, 64, header, pixels));
    EXPECT_EQ(header.name[0], u'\0');
    // The read before had filled the vector, so the failed one must have emptied it.
    EXPECT_TRUE(pixels.empty());
}

}  // namespace
