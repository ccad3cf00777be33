#include "app_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace placecount {

QString AppFonts::SansFamily()
{
    // Tahoma where the desktop has it; otherwise Carlito, which every Debian
    // release ships (fonts-crosextra-carlito, which the package depends on).
    // Its widths are fixed by its metric twin's, so the stated texts fit their
    // stated boxes alike on every release; a desktop's plain sans (Liberation
    // Sans, DejaVu Sans, even DejaVu Sans Condensed) needs one to nine pixels
    // more than the 70 that "Число кладов" has.
    static const QString family = [] {
        const QStringList known = QFontDatabase::families();
        for (const QString &wanted : {QStringLiteral("Tahoma"), QStringLiteral("Carlito")}) {
            if (known.contains(wanted))
                return wanted;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont AppFonts::WindowFont()
{
    QFont font(SansFamily());
    font.setPixelSize(11);
    return font;
}

QFont AppFonts::BoldLabelFont()
{
    QFont font(SansFamily());
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

QFont AppFonts::LogFont()
{
    QFont font(QStringLiteral("Liberation Mono"));
    // Steers the substitute towards a monospaced font where the named family is missing.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

}  // namespace placecount
