/*
 * Runs FindRiffChunk over a table of small files, whole, cut short or of another kind, and checks
 * the search result and the place and size of the chunk found. Each case is built in memory,
 * written to a temporary file and opened for reading, so the search works on a real file with a
 * real end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/riff_file.h"
#include "platform/os/file.h"
#include "tests/support/binary_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_writer.h"

namespace {

using testsupport::WaveWriter;

struct RiffCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // Four characters and the terminating zero; the space in "fmt " is part of the id.
    char id[5];
    RiffSearch result;
    // Counted from the start of the file to the chunk's contents, past its 8-byte header. Offset
    // and size are compared only when the chunk is found.
    int64_t dataOffset;
    uint32_t size;
};

// A literal passed here ends at its first zero byte, so contents with zeros in them need a
// BinaryWriter.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(RiffReader, WalksChunksWithTheirPadBytesAndStopsAtTheEndOfTheFile) {
    const std::vector<uint8_t> three = Bytes("abc");
    const std::vector<uint8_t> samples(100, 7);
    testsupport::BinaryWriter ogg;
    ogg.Bytes("OggS").Byte(0).Byte(2).Bytes(std::vector<uint8_t>(60, 0xFF));
    // The RIFF header takes 12 bytes and a chunk header 8, so a first chunk's contents start at
    // 20, and data after a 16-byte format at 20 + 16 + 8 = 44. Odd sizes add a pad byte: 12 + 8 +
    // 3 + 1 + 8 = 32 after the 3-byte LIST, and 20 + 17 + 1 + 8 = 46 after a 17-byte format. The
    // junk size of 0xFFFFFFF0 would wrap a 32-bit position round to 4, so the position has to be
    // wider for the search to end.
    const RiffCase cases[] = {
        {"plain file, format", WaveWriter().Format(1, 2, 44100, 16).Data(samples).Bytes(), "fmt ", RiffSearch::Found,
         20, 16},
        {"plain file, data", WaveWriter().Format(1, 2, 44100, 16).Data(samples).Bytes(), "data", RiffSearch::Found, 44,
         100},
        // An odd chunk is followed by a pad byte that is not a chunk of its own.
        {"odd chunk first", WaveWriter().Chunk("LIST", three).Format(1, 1, 8000, 8).Bytes(), "fmt ",
         RiffSearch::Found, 32, 16},
        {"odd format chunk", WaveWriter().Format(1, 1, 8000, 8, 17).Data(samples).Bytes(), "data", RiffSearch::Found,
         46, 100},
        {"not a wave form", WaveWriter("AVI ").Format(1, 1, 8000, 8).Bytes(), "fmt ", RiffSearch::NotWave, 0, 0},
        // The data claims more than the file holds: only what is there is found.
        {"short data", WaveWriter().Format(1, 1, 8000, 8).CutChunk("data", 100000, three).Bytes(), "data",
         RiffSearch::Found, 44, 3},
        {"chunk past the end", WaveWriter().CutChunk("junk", 0xFFFFFFF0u, three).Format(1, 1, 8000, 8).Bytes(),
         "fmt ", RiffSearch::Missing, 0, 0},
        {"no such chunk", WaveWriter().Format(1, 1, 8000, 8).Bytes(), "data", RiffSearch::Missing, 0, 0},
        {"cut header", Bytes("RIFF\x10"), "fmt ", RiffSearch::Missing, 0, 0},
        {"empty file", {}, "fmt ", RiffSearch::Missing, 0, 0},
        {"another format", ogg.Data(), "fmt ", RiffSearch::Missing, 0, 0},
    };
    testsupport::TempFolder folder;
    for (const RiffCase& c : cases) {
        folder.Write("case.wav", std::string(c.bytes.begin(), c.bytes.end()));
        os::File file(folder.Wide(u"case.wav"), os::File::Mode::Read);
        ASSERT_TRUE(file.IsOpen()) << c.name;
        RiffChunk chunk;
        EXPECT_EQ(FindRiffChunk(file, c.id, chunk), c.result) << c.name;
        if (c.result != RiffSearch::Found) continue;
        EXPECT_EQ(chunk.dataOffset, c.dataOffset) << c.name;
        EXPECT_EQ(chunk.size, c.size) << c.name;
    }
}

}  // namespace
