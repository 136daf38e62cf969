/*
 * Finds where the visible picture begins in each plane, then lets libyuv turn the three planes
 * into packed pixels with the routine for the stream's chroma layout.
 */
#include "platform/video/picture_conversion.h"

#include <libyuv.h>

namespace video::detail {

namespace {

// The first picture sample of a plane; the chroma planes are subsampled by 1 << shift.
const uint8_t* PictureStart(const th_img_plane& plane, const th_info& info, int xShift, int yShift) {
    // The cast to a signed type comes before the multiplication, since unsigned arithmetic would
    // spoil a negative stride.
    const ptrdiff_t row = static_cast<ptrdiff_t>(info.pic_y >> yShift) * plane.stride;
    return plane.data + row + (info.pic_x >> xShift);
}

}  // namespace

void ConvertToRgb(const th_ycbcr_buffer planes, const th_info& info, uint8_t* rgb) {
    // Bit 0 of the format is clear when chroma is halved across, bit 1 when it is halved down:
    // TH_PF_422 is 2, which gives shifts of 1 and 0.
    const int xShift = (info.pixel_fmt & 1) == 0 ? 1 : 0;
    const int yShift = (info.pixel_fmt & 2) == 0 ? 1 : 0;
    const uint8_t* y = PictureStart(planes[0], info, 0, 0);
    const uint8_t* cb = PictureStart(planes[1], info, xShift, yShift);
    const uint8_t* cr = PictureStart(planes[2], info, xShift, yShift);
    const int width = static_cast<int>(info.pic_width);
    const int height = static_cast<int>(info.pic_height);
    // libyuv's RAW is red, green, blue in memory order.
    switch (info.pixel_fmt) {
    case TH_PF_444:
        libyuv::I444ToRAW(y, planes[0].stride, cb, planes[1].stride, cr, planes[2].stride, rgb, width * 3, width,
                          height);
        break;
    case TH_PF_422:
        libyuv::I422ToRAW(y, planes[0].stride, cb, planes[1].stride, cr, planes[2].stride, rgb, width * 3, width,
                          height);
        break;
    default:
        libyuv::I420ToRAW(y, planes[0].stride, cb, planes[1].stride, cr, planes[2].stride, rgb, width * 3, width,
                          height);
        break;
    }
}

}  // namespace video::detail
