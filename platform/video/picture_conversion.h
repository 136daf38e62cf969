#pragma once
// A decoded Y'CbCr picture as the kit hands it out: 3 bytes a pixel, red, green, blue.
#include <theora/theoradec.h>

#include <cstdint>

namespace video::detail {

// The picture region of the stream's frame into rgb: pic_width x pic_height pixels in rows
// of exactly pic_width.
void ConvertToRgb(const th_ycbcr_buffer planes, const th_info& info, uint8_t* rgb);

}  // namespace video::detail
