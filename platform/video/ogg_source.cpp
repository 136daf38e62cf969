/*
 * Feeds the file to libogg block by block until a whole page comes out, both for reading in order
 * and for finding a stream's last granule position. That search moves the shared file position but
 * has a sync state of its own, so what m_sync has buffered stays valid once the position is put
 * back.
 */
#include "platform/video/ogg_source.h"

#include <algorithm>

#include "platform/os/text.h"

namespace video::detail {

namespace {

constexpr long kReadSize = 4096;
// Larger than the largest page, so the first try from the end holds a whole one.
constexpr int64_t kFirstTailSize = 65536;

}  // namespace

OggSource::OggSource(const std::string& path) : m_file(os::Utf8ToUtf16(path), os::File::Mode::Read) {
    ogg_sync_init(&m_sync);
    if (m_file.IsOpen()) m_size = std::max<int64_t>(m_file.Size(), 0);
}

OggSource::~OggSource() { ogg_sync_clear(&m_sync); }

bool OggSource::ReadMore(ogg_sync_state& sync) {
    char* buffer = ogg_sync_buffer(&sync, kReadSize);
    if (buffer == nullptr) return false;
    const size_t read = m_file.Read(buffer, kReadSize);
    ogg_sync_wrote(&sync, static_cast<long>(read));
    return read > 0;
}

bool OggSource::NextPage(ogg_page& page) {
    while (true) {
        const int result = ogg_sync_pageout(&m_sync, &page);
        if (result > 0) return true;
        // A negative result means bytes were skipped to regain sync, so it asks again without
        // reading; 0 means more data is needed.
        if (result == 0 && !ReadMore(m_sync)) return false;
    }
}

void OggSource::Rewind() {
    m_file.Seek(0, os::File::Origin::Begin);
    // Bytes buffered from the old position would otherwise come before those from the start.
    ogg_sync_reset(&m_sync);
}

int64_t OggSource::LastGranuleFrom(int64_t offset, int serial) {
    m_file.Seek(offset, os::File::Origin::Begin);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    int64_t granule = -1;
    ogg_page page;
    while (true) {
        const int result = ogg_sync_pageout(&sync, &page);
        if (result > 0) {
            // A page on which no packet ends carries -1 and must not replace a position already
            // found.
            if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) >= 0) {
                granule = ogg_page_granulepos(&page);
            }
        } else if (result == 0 && !ReadMore(sync)) {
            break;
        }
    }
    ogg_sync_clear(&sync);
    return granule;
}

int64_t OggSource::LastGranule(int serial) {
    const int64_t resume = m_file.Tell();
    int64_t granule = -1;
    // Doubles the tail until a position turns up or the whole file was searched: 100000 bytes are
    // read from 34464, then from 0.
    for (int64_t tail = kFirstTailSize; granule < 0; tail *= 2) {
        const int64_t start = std::max<int64_t>(m_size - tail, 0);
        granule = LastGranuleFrom(start, serial);
        if (start == 0) break;
    }
    m_file.Seek(resume, os::File::Origin::Begin);
    return granule;
}

}  // namespace video::detail
