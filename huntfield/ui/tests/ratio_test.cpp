// The game window on a high-density screen, offscreen at the device pixel ratio
// that QT_SCALE_FACTOR gives (ctest runs it at 1.25, 1.5, 2 and 3): the layout
// keeps its logical places, and the cell pictures, their numbers and the glyphs
// are drawn at device resolution, never a coarser bitmap scaled up.
#include "cell_widget.h"
#include "fonts.h"
#include "game_window.h"
#include "speed_button.h"
#include "window_test_support.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace huntfield;
using namespace huntfield::test;

namespace {

qreal Ratio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

int DeviceCell()
{
    return static_cast<int>(std::ceil(BoardPanel::CellSize * Ratio() - 1e-6));
}

// Pixels of the number's box that are neither the background nor the ink:
// the soft fringe of the digits' edges.
int Fringe(const QImage &picture, QRgb background, QRgb ink)
{
    int soft = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb px = picture.pixel(x, y) & 0xFFFFFF;
            soft += px != (background & 0xFFFFFF) && px != (ink & 0xFFFFFF);
        }
    return soft;
}

// Pixels that are the ink itself.
int Ink(const QImage &picture, QRgb ink)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += (picture.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF);
    return n;
}

}  // namespace

class RatioTest : public QObject {
    Q_OBJECT
private slots:
    void LayoutKeepsItsLogicalPlaces();
    void CellPicturesAtDevicePixels();
    void NumberAsSharpAsDrawnAtDeviceSize();
    void GlyphsAtDevicePixels();
};

void RatioTest::LayoutKeepsItsLogicalPlaces()
{
    WindowFixture t;
    QCOMPARE(t.Window.devicePixelRatio(), Ratio());
    QCOMPARE(t.Window.size(), QSize(821, 652));
    QCOMPARE(t.CellAt(0, 0)->geometry(), QRect(202, 202, 48, 48));
    QCOMPARE(Find<QWidget>(t.Window, "sbtStartNewGame")->geometry(), QRect(4, 4, 39, 39));
}

void RatioTest::CellPicturesAtDevicePixels()
{
    WindowFixture t;
    for (const CellPicture picture :
         {CellPicture::NoKnow, CellPicture::Empty, CellPicture::Treasure}) {
        const Cell cell{2, 1, false, false, -1};
        t.Window.ShowCellPicture(cell, picture);
        CellWidget *widget = t.CellAt(2, 1);
        const QImage &shown = widget->Picture();
        QCOMPARE(shown.size(), QSize(DeviceCell(), DeviceCell()));
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(BoardPanel::CellSize, BoardPanel::CellSize));
        // On screen the cell shows exactly its picture's pixels.
        const QImage grabbed = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grabbed.size(), shown.size());
        QCOMPARE(grabbed, shown.convertToFormat(QImage::Format_RGB32));
    }
}

void RatioTest::NumberAsSharpAsDrawnAtDeviceSize()
{
    if (Ratio() != 2.0)
        QSKIP("compared at ratio 2");
    WindowFixture t;
    const Cell cell{1, 1, true, false, 3};
    t.Window.ShowCellPicture(cell, CellPicture::Empty);
    t.Window.DrawLineCount(cell);
    const QImage painted = t.CellAt(1, 1)->Picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(painted.size(), QSize(96, 96));

    QImage base2x =
        QImage(QStringLiteral(":/pictures/empty@2x.png")).convertToFormat(QImage::Format_RGB32);
    base2x.setDevicePixelRatio(1.0);  // "@2x" gave it ratio 2; here it is 96 plain pixels
    const QRgb green = base2x.pixel(0, 0);
    const QRgb blue = EmptyNumberColour.rgb();

    // The reference: the digit drawn directly at 96 x 96, with the font at twice its size.
    QImage reference = base2x;
    {
        QFont font = CellNumberFont();
        font.setPixelSize(font.pixelSize() * 2);
        QPainter p(&reference);
        p.setFont(font);
        p.setPen(EmptyNumberColour);
        p.drawText(QPoint(32, 18 + QFontMetrics(font).ascent()), QStringLiteral("3"));
    }
    // What a 1x cell blown up to 96 x 96 would show.
    QImage small =
        QImage(QStringLiteral(":/pictures/empty.png")).convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&small);
        p.setFont(CellNumberFont());
        p.setPen(EmptyNumberColour);
        p.drawText(QPoint(16, 9 + QFontMetrics(CellNumberFont()).ascent()), QStringLiteral("3"));
    }
    const QImage blownUp = small.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const int fringe = Fringe(painted, green, blue);
    const int fringeRef = Fringe(reference, green, blue);
    const int fringeBlown = Fringe(blownUp, green, blue);
    qInfo("edge pixels: painted %d, drawn at 2x %d, 1x blown up %d", fringe, fringeRef,
          fringeBlown);
    QVERIFY(Ink(painted, blue) > 0);
    QVERIFY(std::abs(Ink(painted, blue) - Ink(reference, blue)) <= Ink(reference, blue) / 5);
    QVERIFY(std::abs(fringe - fringeRef) <= fringeRef / 4 + 4);
    QVERIFY(fringe * 3 < fringeBlown * 2);
}

void RatioTest::GlyphsAtDevicePixels()
{
    WindowFixture t;
    const int factor = Ratio() <= 2.0 ? 2 : 3;
    const QImage strip = QImage(QStringLiteral(":/glyphs/start@%1x.png").arg(factor))
                             .convertToFormat(QImage::Format_ARGB32);
    const int side = 39 * factor;
    QCOMPARE(strip.size(), QSize(4 * side, side));

    auto *start = Find<SpeedButton>(t.Window, "sbtStartNewGame");
    const QPixmap &glyph = start->CurrentGlyph();
    QCOMPARE(glyph.devicePixelRatio(), qreal(factor));
    QCOMPARE(glyph.deviceIndependentSize(), QSizeF(39, 39));
    QCOMPARE(glyph.toImage().size(), QSize(side, side));
    QPoint differs;
    QVERIFY2(ShowsFrame(glyph, strip, 0, side, &differs),
             qPrintable(QStringLiteral("glyph pixel (%1, %2)").arg(differs.x()).arg(differs.y())));
}

DESKTOP_TEST_MAIN(RatioTest, huntfield::GameStart())
#include "ratio_test.moc"
