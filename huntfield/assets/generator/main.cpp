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

const QColor Sand(0xCE, 0xAD, 0x73);
const QColor Green(0x00, 0xDF, 0x4A);

bool Save(QImage image, const QString &path)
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
constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

QImage Flat(QColor colour, int scale)
{
    QImage image(48 * scale, 48 * scale, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game assets folder> <placecount assets folder>\n",
                     argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir counterOut(QString::fromLocal8Bit(argv[2]));
    bool ok = true;
    // Each picture and glyph at 1x, and at 2x and 3x for high-density screens
    // under Qt's "@2x" names, each drawn afresh at its own resolution.
    for (int scale = 1; scale <= 3; ++scale) {
        const auto path = [&out, scale](const char *name) {
            const QString file = QString::fromLatin1(name);
            return out.filePath(scale == 1 ? file + ".png"
                                           : QStringLiteral("%1@%2x.png").arg(file).arg(scale));
        };
        const int side = 48 * scale;
        ok &= Save(Flat(Sand, scale), path("pictures/noknow"));
        ok &= Save(Flat(Green, scale), path("pictures/empty"));
        ok &= Save(
            FlattenOver(RenderSupersampled({side, side}, 48, [](QPainter &p) { PaintChest(p); }),
                        Sand),
            path("pictures/treasure"));
        ok &= Save(StartStrip(scale), path("glyphs/start"));
        ok &= Save(NewSizeStrip(scale), path("glyphs/newsize"));
        ok &= Save(HelpStrip(scale), path("glyphs/help"));
        ok &= Save(ExitStrip(scale), path("glyphs/exit"));
        ok &= Save(NumTreasuresGlyph(scale), path("glyphs/numtreasures"));
        ok &= Save(StopGlyph(scale), path("glyphs/stop"));
        ok &= Save(HintGlyph(scale), path("glyphs/hint"));
    }
    for (const int size : IconSizes) {
        ok &= Save(ApplicationIcon(size),
                   out.filePath(QStringLiteral("icons/huntfield-%1.png").arg(size)));
        ok &= Save(PlacecountIcon(size),
                   counterOut.filePath(QStringLiteral("icons/placecount-%1.png").arg(size)));
    }

    const struct {
        const char *Name;
        std::vector<double> (*Make)();
    } cues[] = {{"newgame", NewGameCue}, {"click2", ClickCue},      {"buljk", TreasureCue},
                {"Quest", QuestCue},     {"gameover", GameOverCue}, {"end", EndCue}};
    QDir().mkpath(out.filePath("wav"));
    for (const auto &cue : cues) {
        const QString path =
            out.filePath(QStringLiteral("wav/%1.wav").arg(QLatin1String(cue.Name)));
        if (!WriteWav(path, cue.Make(), CueSampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
