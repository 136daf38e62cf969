/*
 * Reads a font's point size and bounds it, so a damaged size is reported and replaced instead of
 * stopping the load.
 */
#include "flow/front_end/font_point_size.h"

#include "basics/data/binary_reader.h"
#include "engine/graphics/font_cache.h"
#include "platform/os/text.h"

int32_t ReadFontPointSize(CBinaryReader& in) {
    int32_t size = 0;
    in.ReadInt32(size);
    const int32_t bounded = BoundFontPointSize(size);
    // A difference means the stored size was out of bounds.
    if (bounded != size) {
        in.ReportDamage(os::FormatNarrow("a font point size of %d, outside 0 to %d; %d is used", size,
                                         kLargestFontPointSize, bounded));
    }
    return bounded;
}
