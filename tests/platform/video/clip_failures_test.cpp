/*
 * Feeds damaged Theora files to the video manager and checks that each one either fails to open
 * with a ClipError or plays what can be decoded and then ends. The bad files are made from one
 * good clip of 12 frames, by cutting it, flipping bytes or rewriting its Ogg pages. Pages
 * rewritten through EditPages get a valid checksum, so the damage reaches the Theora code instead
 * of being dropped by the Ogg reader. PlayedFrames then drives a clip to its end by hand, popping
 * a frame and moving the timer on each time.
 */
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/manager.h"
#include "tests/platform/video/video_fixture.h"

namespace {

constexpr float kFrameTime = 1.0f / 16.0f;

// The file's pages, each passed to edit (with its index) and given a good checksum again.
std::vector<uint8_t> EditPages(const std::vector<uint8_t>& bytes, const std::function<void(ogg_page&, int)>& edit) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    std::vector<uint8_t> out;
    ogg_page page;
    // The page points into the sync buffer, so edit changes the bytes in place. The loop ends at
    // the first result other than 1, which is either too little data left or a gap in the pages.
    for (int index = 0; ogg_sync_pageout(&sync, &page) == 1; ++index) {
        edit(page, index);
        // Must follow the edit and come before the copy, because the checksum covers the whole
        // page and is stored in its header.
        ogg_page_checksum_set(&page);
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    ogg_sync_clear(&sync);
    return out;
}

// Where the first page after the stream headers starts (the header pages are at granule 0).
size_t HeaderSize(const std::vector<uint8_t>& bytes) {
    size_t size = 0;
    bool inHeaders = true;
    EditPages(bytes, [&](ogg_page& page, int) {
        // Once one page has another granule position the flag stays false, so no later page can
        // add to the size.
        inHeaders = inHeaders && ogg_page_granulepos(&page) == 0;
        if (inHeaders) size += static_cast<size_t>(page.header_len + page.body_len);
    });
    return size;
}

std::vector<uint8_t> Noise(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The fixed start gives the same bytes on every run. They are taken from the upper half of the
    // state, as the low bits of such a generator repeat quickly.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

class VideoClipFailures : public zovk::test::VideoFixture {
protected:
    std::vector<uint8_t> GoodClip() const { return testsupport::EncodeTheoraClip(zovk::test::QuadrantClip(12)); }

    // The frame numbers shown, in order, until the clip is done.
    std::vector<int> PlayedFrames(video::Clip& clip) {
        std::vector<int> numbers;
        while (true) {
            // kStalled is zero and so reads as false, unlike the other two. If a wait ends with
            // it, the check below fails and the loop still ends.
            enum { kStalled, kFrame, kDone };
            const int next = zovk::test::WaitFor([&] { return clip.GetNextFrame() ? kFrame : clip.IsDone() ? kDone : kStalled; });
            if (next != kFrame) {
                EXPECT_EQ(next, kDone);
                return numbers;
            }
            numbers.push_back(clip.GetNextFrame()->GetFrameNumber());
            clip.PopFrame();
            // One frame time for each frame popped makes the next one due without leaving any
            // behind.
            manager.Update(kFrameTime);
        }
    }

    video::Manager manager{1};
};

TEST_F(VideoClipFailures, AFileThatCannotBePlayedThrowsAndLeavesTheManagerWorking) {
    const std::vector<uint8_t> good = GoodClip();
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"an empty file", {}},
        {"noise", Noise(4096)},
        {"the headers cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"no Theora stream", EditPages(good, [](ogg_page& page, int index) {
             // Byte 1 is the first letter of the "theora" signature, after the packet type byte.
             if (index == 0) page.body[1] = 'x';
         })},
        // 4096 macroblocks each way: a picture of 65536 x 65536.
        {"a picture far too large", EditPages(good, [](ogg_page& page, int index) {
             if (index != 0) return;
             // The sizes follow the 7 bytes of type and signature and the 3 of version, hence
             // offset 10. They are big-endian: two macroblock counts of 16 bits (0x1000 = 4096),
             // then width and height in 24 bits (0x010000 = 65536), then two offsets of one byte.
             const unsigned char size[] = {0x10, 0x00, 0x10, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0, 0};
             std::memcpy(page.body + 10, size, sizeof(size));
         })},
    };
    for (const auto& c : cases) {
        const std::string path = WriteBytes(c.bytes, "bad.ogv");
        EXPECT_THROW(manager.CreateClip(path), video::ClipError) << c.what;
    }
    EXPECT_THROW(manager.CreateClip((folder.Path() / "missing.ogv").string()), video::ClipError);

    // The same manager has now refused every bad file, so a good clip playing here shows that the
    // failures left it usable.
    video::Clip* clip = manager.CreateClip(WriteBytes(good, "good.ogv"));
    video::Frame* frame = NextFrame(*clip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), 0);
}

TEST_F(VideoClipFailures, AClipCutShortPlaysWhatItHoldsAndEnds) {
    const std::vector<uint8_t> good = GoodClip();
    const size_t headers = HeaderSize(good);
    // The headers stay whole so that the clip opens. With 4000 bytes of headers in a file of 9000,
    // the cut falls at 4000 + 5000 * 6 / 10 = 7000.
    const size_t cut = headers + (good.size() - headers) * 6 / 10;
    video::Clip* clip = manager.CreateClip(WriteBytes(std::vector<uint8_t>(good.begin(), good.begin() + cut), "cut.ogv"));
    EXPECT_LT(clip->GetFrameCount(), 12);
    const std::vector<int> played = PlayedFrames(*clip);
    ASSERT_FALSE(played.empty());
    EXPECT_LT(played.size(), 12u);
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], static_cast<int>(i));
    EXPECT_TRUE(clip->IsDone());
}

TEST_F(VideoClipFailures, DamagedPicturesPlayOnWithoutThem) {
    const std::vector<uint8_t> good = GoodClip();
    const size_t headers = HeaderSize(good);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        // Pages whose checksums fail are skipped by the reader.
        {"bytes changed after the headers", [&] {
             std::vector<uint8_t> bytes = good;
             // The checksums are left as they were, so the changed pages no longer match them.
             for (size_t i = headers + 200; i < bytes.size(); i += 37) bytes[i] ^= 0x5a;
             return bytes;
         }()},
        // Pages that read well but hold no picture the decoder can make out.
        {"data pages of noise", EditPages(good, [](ogg_page& page, int) {
             // Leaves alone the header pages, at 0, and pages on which no packet ends, at -1.
             if (ogg_page_granulepos(&page) <= 0) return;
             const std::vector<uint8_t> noise = Noise(static_cast<size_t>(page.body_len));
             std::memcpy(page.body, noise.data(), noise.size());
         })},
    };
    for (const auto& c : cases) {
        video::Clip* clip = manager.CreateClip(WriteBytes(c.bytes, "damaged.ogv"));
        const std::vector<int> played = PlayedFrames(*clip);
        // How many frames survive is not fixed, so only their limit, their rising order and the
        // end of the clip are checked.
        EXPECT_LE(played.size(), 12u) << c.what;
        for (size_t i = 1; i < played.size(); ++i) EXPECT_LT(played[i - 1], played[i]) << c.what;
        EXPECT_TRUE(clip->IsDone()) << c.what;
        manager.DestroyClip(clip);
    }
}

}  // namespace
