// Draws and synthesises every picture and sound of the game into the game's
// assets folder, the first argument, and draws placecount's icons into its assets
// folder, the second. The output is committed; run it through the
// regenerate_assets build target after changing a painter or a cue.
#include "chest_painter.h"
#include "cue_synth.h"
#include "glyph_painter.h"
#include "placecount_icon.h"
#include "raster.h"
#include "wav_writer.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace huntfield::assets;

namespace {

const QColor kSand(0xCE, 0xAD, 0x73);
const QColor kGreen(0x00, 0xDF, 0x4A);

bool save(QImage image, const QString &path)
{
    // A fixed 96 dpi, so the files do not depend on the screen of the machine
    // that regenerates them.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The sizes of the icon theme's pictures that both programs install.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QImage flat(QColor colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game assets folder> <placecount assets folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir counterOut(QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    ok &= save(flat(kSand), out.filePath("pictures/noknow.png"));
    ok &= save(flat(kGreen), out.filePath("pictures/empty.png"));
    ok &= save(flattenOver(renderSupersampled({48, 48}, 48, [](QPainter &p) { paintChest(p); }), kSand),
               out.filePath("pictures/treasure.png"));
    ok &= save(startStrip(), out.filePath("glyphs/start.png"));
    ok &= save(newSizeStrip(), out.filePath("glyphs/newsize.png"));
    ok &= save(helpStrip(), out.filePath("glyphs/help.png"));
    ok &= save(exitStrip(), out.filePath("glyphs/exit.png"));
    ok &= save(numTreasuresGlyph(), out.filePath("glyphs/numtreasures.png"));
    ok &= save(stopGlyph(), out.filePath("glyphs/stop.png"));
    ok &= save(hintGlyph(), out.filePath("glyphs/hint.png"));
    ok &= save(applicationIcon(64), out.filePath("icons/huntfield.png"));
    for (const int size : kIconSizes) {
        ok &= save(applicationIcon(size), out.filePath(QStringLiteral("icons/huntfield-%1.png").arg(size)));
        ok &= save(placecountIcon(size), counterOut.filePath(QStringLiteral("icons/placecount-%1.png").arg(size)));
    }

    const struct {
        const char *Name;
        std::vector<double> (*Make)();
    } cues[] = {{"newgame", newGameCue}, {"click2", clickCue},      {"buljk", treasureCue},
                {"Quest", questCue},     {"gameover", gameOverCue}, {"end", endCue}};
    QDir().mkpath(out.filePath("wav"));
    for (const auto &cue : cues) {
        const QString path = out.filePath(QStringLiteral("wav/%1.wav").arg(QLatin1String(cue.Name)));
        if (!writeWav(path, cue.Make(), kCueSampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
