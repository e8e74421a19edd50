#include "elements/Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvo {

namespace {

// The index read for position `i` of a line of `n` pixels; -1 for transparent.
int sourceIndex(int i, int n, TileMode mode) {
    if (i >= 0 && i < n) {
        return i;
    }
    switch (mode) {
    case TileMode::clamp:
        return std::clamp(i, 0, n - 1);
    case TileMode::repeated:
        return ((i % n) + n) % n;
    case TileMode::mirror: {
        const int period = 2 * n;
        const int m = ((i % period) + period) % period;
        return m < n ? m : period - 1 - m;
    }
    case TileMode::decal:
        return -1;
    }
    return -1;
}

// One box blur of radius `r` along lines of `n` pixels, `count` lines, pixel i of line l at
// data[l * lineStep + i * step].
void boxBlur(QRgb* data, int n, int count, qsizetype step, qsizetype lineStep, int r,
             TileMode mode) {
    if (r <= 0 || n <= 0) {
        return;
    }
    std::vector<QRgb> line(static_cast<std::size_t>(n));
    const int width = 2 * r + 1;
    for (int l = 0; l < count; ++l) {
        QRgb* p = data + l * lineStep;
        for (int i = 0; i < n; ++i) {
            line[std::size_t(i)] = p[i * step];
        }
        auto at = [&](int i) -> QRgb {
            const int s = sourceIndex(i, n, mode);
            return s < 0 ? 0 : line[std::size_t(s)];
        };
        long sum[4] = {0, 0, 0, 0};
        auto add = [&](QRgb c, int sign) {
            sum[0] += sign * long(qAlpha(c));
            sum[1] += sign * long(qRed(c));
            sum[2] += sign * long(qGreen(c));
            sum[3] += sign * long(qBlue(c));
        };
        for (int i = -r; i <= r; ++i) {
            add(at(i), 1);
        }
        for (int i = 0; i < n; ++i) {
            p[i * step] = qRgba(int(sum[1] / width), int(sum[2] / width), int(sum[3] / width),
                                int(sum[0] / width));
            add(at(i - r), -1);
            add(at(i + r + 1), 1);
        }
    }
}

// The radius of each of three box blurs that together approximate `sigma`.
int boxRadius(double sigma) {
    if (!std::isfinite(sigma) || sigma <= 0) {
        return 0;
    }
    const double width = std::sqrt(4.0 * sigma * sigma + 1.0); // 12 s^2 / 3 + 1
    return std::clamp(int(std::lround((width - 1) / 2)), 0, 2000);
}

} // namespace

QImage gaussianBlur(const QImage& image, double sigmaX, double sigmaY, TileMode tileMode) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) {
        return out;
    }
    auto* data = reinterpret_cast<QRgb*>(out.bits());
    const qsizetype stride = out.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int rx = boxRadius(sigmaX), ry = boxRadius(sigmaY);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(data, out.width(), out.height(), 1, stride, rx, tileMode);
        boxBlur(data, out.height(), out.width(), stride, 1, ry, tileMode);
    }
    return out;
}

} // namespace torvo
