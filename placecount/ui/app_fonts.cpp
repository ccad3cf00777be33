/*
 * Builds the window's fonts on request: the two sans fonts share one family name, looked up on
 * first use, while the log font names its family directly and skips that lookup.
 */
#include "app_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace placecount {

namespace {

const char *const TahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

}  // namespace

// The first call must come after the QGuiApplication exists, since the font database needs it.
QString AppFonts::SansFamily()
{
    // Loaded once per process; a font the database already knows is not added again.
    static const QString family = [] {
        QString loaded;
        for (const char *path : TahomaFiles) {
            const QString file = QString::fromLatin1(path);
            if (!QFile::exists(file))
                continue;
            const int id = QFontDatabase::addApplicationFont(file);
            // A file that fails to load gives id -1 and an empty list, leaving the name to the
            // other file or the fallback.
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            // No break here: the second file must be registered too, though the first name found
            // is kept.
            if (loaded.isEmpty() && !families.isEmpty())
                loaded = families.first();
        }
        if (!loaded.isEmpty())
            return loaded;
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
