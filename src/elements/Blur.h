#pragma once
// A Gaussian blur of a raster image, for image filters and the soft shadows of glyphs.

#include "decode/Enums.h"

#include <QImage>

namespace torvo {

// `image` blurred with the standard deviations `sigmaX` and `sigmaY` (pixels), approximated by
// three box blurs per axis. Beyond its edges the image is read as `tileMode` says: clamp
// repeats the edge pixels, repeated wraps around, mirror reflects, decal is transparent. The
// result is premultiplied ARGB32 of the same size.
QImage gaussianBlur(const QImage& image, double sigmaX, double sigmaY,
                    TileMode tileMode = TileMode::clamp);

// The blur sigma of a shadow's blur radius.
inline double sigmaOfBlurRadius(double radius) {
    return radius > 0 ? radius * 0.57735 + 0.5 : 0;
}

} // namespace torvo
