// Small raster helpers shared by the asset painters: supersampled drawing and
// flattening onto an opaque background, so every written picture is plain RGB.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace huntfield::assets {

// Paints with `paint` on a transparent canvas `factor` times larger than `size`,
// in a coordinate system scaled so that (0,0)-(designWidth, designWidth * h / w)
// covers the canvas, and shrinks the result to `size` by area averaging.
// Returns a premultiplied ARGB image of exactly `size`.
QImage RenderSupersampled(QSize size, double designWidth,
                          const std::function<void(QPainter &)> &paint, int factor = 6);

// Composes `art` over the opaque colour `background`; the result has no alpha.
QImage FlattenOver(const QImage &art, QColor background);

// For glyphs whose background colour is the button's transparent colour:
// pixels less than `threshold` opaque become exactly `key`; the rest are composed
// over `fringe` (the colour the button is finally seen on), so the edges blend
// into the window rather than into the key colour. No pixel but the keyed ones
// equals `key`: such a pixel is nudged by one unit of blue.
QImage FlattenOnKey(const QImage &art, QColor key, QColor fringe, double threshold = 0.4);

}  // namespace huntfield::assets
