/*
 * Draws vector art on an enlarged canvas, averages it down to the exact size, and can then lay the
 * result over an opaque colour. RenderSupersampled yields premultiplied pixels; both flatteners
 * first convert their input to that form, because Over adds the source channels without weighting
 * them by alpha. FlattenOver blends each pixel, while FlattenOnKey decides by alpha which pixels
 * become the key colour and blends the rest.
 */
#include "raster.h"

#include <QPainter>

#include <cmath>

namespace huntfield::assets {

QImage RenderSupersampled(QSize size, double designWidth,
                          const std::function<void(QPainter &)> &paint, int factor)
{
    QImage big(size * factor, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the painter only adds to what is there.
    big.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is read back.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = size.width() * factor / designWidth;
        p.scale(scale, scale);
        paint(p);
    }
    // Plain box averaging of each factor x factor block: exact and deterministic,
    // unlike a filtered scale whose kernel may change between library versions.
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const int n = factor * factor;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto *line =
                    reinterpret_cast<const QRgb *>(big.constScanLine(y * factor + dy));
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb px = line[x * factor + dx];
                    r += qRed(px);
                    g += qGreen(px);
                    b += qBlue(px);
                    a += qAlpha(px);
                }
            }
            // Adding n / 2 rounds to nearest: with factor 6, n is 36, and a half-covered block
            // gives (18 * 255 + 18) / 36 = 128. Averaging premultiplied channels keeps transparent
            // pixels from darkening the edges.
            out.setPixel(x, y,
                         qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n));
        }
    }
    return out;
}

namespace {

// Premultiplied source over an opaque colour.
QRgb Over(QRgb src, QColor bg)
{
    const int a = qAlpha(src);
    // Cannot exceed 255, since a premultiplied s is at most a and the background adds at most 255
    // - a.
    auto mix = [a](int s, int d) { return s + (d * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(src), bg.red()), mix(qGreen(src), bg.green()), mix(qBlue(src), bg.blue()));
}

}  // namespace

QImage FlattenOver(const QImage &art, QColor background)
{
    const QImage src = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(x, y, Over(src.pixel(x, y), background));
    return out;
}

QImage FlattenOnKey(const QImage &art, QColor key, QColor fringe, double threshold)
{
    const QImage src = art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    // The default 0.4 gives 102: alpha 101 becomes key, 102 is blended.
    const int limit = static_cast<int>(std::lround(threshold * 255.0));
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = src.pixel(x, y);
            if (qAlpha(px) < limit) {
                out.setPixel(x, y, key.rgb());
                continue;
            }
            QRgb c = Over(px, fringe);
            // Flipping the lowest blue bit cannot overflow: magenta FF00FF becomes FF00FE.
            if ((c & 0xFFFFFF) == (key.rgb() & 0xFFFFFF))
                c = qRgb(qRed(c), qGreen(c), qBlue(c) ^ 1);
            out.setPixel(x, y, c);
        }
    }
    return out;
}

}  // namespace huntfield::assets
