#pragma once
// The pages of an Ogg file, read in order from the start, and the last granule position of
// a stream, found from the end.
#include <ogg/ogg.h>

#include <cstdint>
#include <string>

#include "platform/os/file.h"

namespace video::detail {

class OggSource {
public:
    // path is UTF-8 and may be a Windows-style path.
    explicit OggSource(const std::string& path);
    ~OggSource();
    OggSource(const OggSource&) = delete;
    OggSource& operator=(const OggSource&) = delete;

    bool IsOpen() const { return m_file.IsOpen(); }
    int64_t Size() const { return m_size; }

    // The next whole page; false at the end of the file. Damaged stretches are skipped.
    bool NextPage(ogg_page& page);
    // Back to the first page.
    void Rewind();
    // Of the last page of that stream that carries one; -1 when none does. The reading
    // position is kept.
    int64_t LastGranule(int serial);

private:
    bool ReadMore(ogg_sync_state& sync);
    // Every page that starts at or after offset.
    int64_t LastGranuleFrom(int64_t offset, int serial);

    os::File m_file;
    ogg_sync_state m_sync;
    int64_t m_size = 0;
};

}  // namespace video::detail
