#include "fonts.h"

#include <QFontMetrics>
#include <QStringList>

namespace huntfield {

namespace {
constexpr int NumberCellHeight = 32;

QFont BoldArial()
{
    QFont font(QStringLiteral("Arial"));
    // Fontconfig normally aliases Arial; naming the metric twin keeps the sizes
    // right where that alias is missing.
    font.setFamilies(QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setBold(true);
    // Whole-pixel glyph advances, so that a label sized to its text measures
    // what the crisp text on screen takes.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
}  // namespace

QFont LabelFont(int charHeight)
{
    // Qt's pixel size is the em, which is the character height: ascent plus
    // descent minus the internal leading.
    QFont font = BoldArial();
    font.setPixelSize(charHeight);
    return font;
}

QFont CellNumberFont()
{
    // Here the whole cell counts, internal leading included; Qt has no size for
    // that, so take the largest em whose ascent plus descent fits 32 pixels.
    static const QFont font = [] {
        QFont f = BoldArial();
        for (int px = NumberCellHeight; px > 1; --px) {
            f.setPixelSize(px);
            const QFontMetrics metrics(f);
            if (metrics.ascent() + metrics.descent() <= NumberCellHeight)
                break;
        }
        return f;
    }();
    return font;
}

}  // namespace huntfield
