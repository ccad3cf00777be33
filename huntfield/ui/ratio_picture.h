// Pictures for the screen's device pixel ratio. The resources hold each picture
// at 1x and, under Qt's "@2x"/"@3x" names, drawn afresh at 2x and 3x; the file
// chosen is the smallest that is at least as fine as the screen, so nothing is
// ever scaled up on screen.
#pragma once

#include <QImage>
#include <QString>

namespace huntfield {

// The picture at path (its 1x name) for ratio: the 1x file at ratio 1; otherwise
// the @2x or @3x file with its devicePixelRatio set, so that it still measures
// its logical size. With exactSize, a fractional ratio brings it down to
// ceil(logical size x ratio) device pixels, the pixels the picture covers on
// screen (for pictures painted on further); without, the painter brings it down
// as it draws. A missing finer file falls back to the 1x one.
QImage PictureForRatio(const QString &path, qreal ratio, bool exactSize);

// The primary screen's device pixel ratio (QT_SCALE_FACTOR sets it too); 1
// without a screen.
qreal ScreenRatio();

}  // namespace huntfield
