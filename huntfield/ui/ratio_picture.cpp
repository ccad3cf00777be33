/*
 * Picks a picture file by the screen's ratio and sets its pixel ratio so that it keeps the logical
 * size of the 1x picture, which is therefore read first.
 */
#include "ratio_picture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace huntfield {

QImage PictureForRatio(const QString &path, qreal ratio, bool exactSize)
{
    const QImage plain(path);
    if (ratio <= 1.0 || plain.isNull())
        return plain;
    const int factor = ratio <= 2.0 ? 2 : 3;
    const QFileInfo file(path);
    QImage fine(QStringLiteral("%1/%2@%3x.%4")
                    .arg(file.path(), file.completeBaseName())
                    .arg(factor)
                    .arg(file.suffix()));
    // Only a file exactly 2 or 3 times the 1x size can stand in without changing the logical size.
    if (fine.isNull() || fine.size() != plain.size() * factor)
        return plain;
    if (!exactSize) {
        fine.setDevicePixelRatio(factor);
        return fine;
    }
    // A fractional ratio: exactly the device pixels the logical size covers.
    const QSize device(static_cast<int>(std::ceil(plain.width() * ratio - 1e-6)),
                       static_cast<int>(std::ceil(plain.height() * ratio - 1e-6)));
    if (device != fine.size())
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Taken from the rounded width, not from ratio: 25 pixels at 1.5 give 38, and 38 / 25 = 1.52
    // measures 25 again.
    fine.setDevicePixelRatio(static_cast<qreal>(device.width()) / plain.width());
    return fine;
}

qreal ScreenRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

}  // namespace huntfield
