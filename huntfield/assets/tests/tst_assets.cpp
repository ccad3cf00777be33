// Checks the resources through the same ":/" paths the window uses, and the
// runtime files where the game looks for them.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Repeats the value of the generator's own WindowColour, so a change there must be made here too,
// or the strip tests fail.
const QColor WindowColour(0x78, 0x90, 0x78);

// A picture that cannot be loaded comes back null with its path in the log; failing the test is
// left to the caller's checks.
QImage Load(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        qWarning("cannot load %s", qPrintable(path));
    return image;
}

// The alpha byte is masked off, so the result compares directly with a 0xRRGGBB value. The image
// must not be null, as row height() - 1 would then not exist.
QRgb BottomLeft(const QImage &image)
{
    return image.pixel(0, image.height() - 1) & 0xFFFFFF;
}

// HSV saturation from 0 for a pure grey to 255 for a pure colour, whatever the brightness.
int Saturation(QRgb px)
{
    return QColor(px).hsvSaturation();
}

// Little-endian field of a RIFF header.
std::uint32_t Field(const QByteArray &bytes, qsizetype at, int size)
{
    std::uint32_t v = 0;
    // Goes from the last byte to the first, so the most significant one is shifted up furthest:
    // bytes 44 AC 00 00 give 0xAC44, which is 44100.
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name then runs once per row, reading the columns with QFETCH by the
// names given in addColumn.
class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void PicturesHaveTheirSizeAndKeyColour_data();
    void PicturesHaveTheirSizeAndKeyColour();
    void FlatCellPicturesAreOneColour_data();
    void FlatCellPicturesAreOneColour();
    void TreasureChestFillsTheMiddleOnSand();
    void StripsShowColouredThenGreyedFrames_data();
    void StripsShowColouredThenGreyedFrames();
    void KeyedGlyphsDrawTheirMotifInsideTheKey_data();
    void KeyedGlyphsDrawTheirMotifInsideTheKey();
    void ApplicationIconIsPresent();
    void SoundCuesArePlayablePcmBesideTheGame_data();
    void SoundCuesArePlayablePcmBesideTheGame();
    void HelpPageIsUtf8AndNamesTheControls();
};

void AssetsTest::PicturesHaveTheirSizeAndKeyColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("key");  // bottom-left pixel, the button's transparent colour

    QTest::newRow("noknow") << ":/pictures/noknow.png" << QSize(48, 48) << QColor(0xCE, 0xAD, 0x73);
    QTest::newRow("empty") << ":/pictures/empty.png" << QSize(48, 48) << QColor(0x00, 0xDF, 0x4A);
    QTest::newRow("treasure") << ":/pictures/treasure.png" << QSize(48, 48)
                              << QColor(0xCE, 0xAD, 0x73);
    QTest::newRow("start") << ":/glyphs/start.png" << QSize(156, 39) << WindowColour;
    QTest::newRow("newsize") << ":/glyphs/newsize.png" << QSize(156, 39) << WindowColour;
    QTest::newRow("help") << ":/glyphs/help.png" << QSize(156, 39) << WindowColour;
    QTest::newRow("exit") << ":/glyphs/exit.png" << QSize(156, 39) << WindowColour;
    QTest::newRow("numtreasures") << ":/glyphs/numtreasures.png" << QSize(39, 39)
                                  << QColor(0xFF, 0x00, 0xFF);
    QTest::newRow("stop") << ":/glyphs/stop.png" << QSize(32, 32) << QColor(0, 0, 0);
    QTest::newRow("hint") << ":/glyphs/hint.png" << QSize(32, 32) << QColor(0xCC, 0xCC, 0xCC);
}

void AssetsTest::PicturesHaveTheirSizeAndKeyColour()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QColor, key);
    const QImage image = Load(path);
    // A failed QVERIFY returns from the test function, so the pixel read below is reached only
    // with a loaded image.
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QVERIFY2(!image.hasAlphaChannel(), "pictures and glyphs are opaque RGB");
    // QColor built from a QRgb ignores its alpha and is opaque, so it can equal the key although
    // BottomLeft cleared those bits.
    QCOMPARE(QColor(BottomLeft(image)), key);
}

void AssetsTest::FlatCellPicturesAreOneColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("closed") << ":/pictures/noknow.png" << QColor(0xCE, 0xAD, 0x73);
    QTest::newRow("empty") << ":/pictures/empty.png" << QColor(0x00, 0xDF, 0x4A);
}

void AssetsTest::FlatCellPicturesAreOneColour()
{
    QFETCH(QString, path);
    QFETCH(QColor, colour);
    const QImage image = Load(path);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour.rgb() & 0xFFFFFF))
                QFAIL(qPrintable(
                    QStringLiteral("pixel (%1, %2) is not the flat colour").arg(x).arg(y)));
}

void AssetsTest::TreasureChestFillsTheMiddleOnSand()
{
    const QImage image = Load(":/pictures/treasure.png");
    const QRgb sand = 0xCEAD73;
    // Grows into the bounding box of all pixels that are not sand. It starts as a null rectangle,
    // which leaves the other operand unchanged when united with it.
    QRect chest;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != sand)
                chest |= QRect(x, y, 1, 1);
    // About the middle three quarters, and the cell's rim left as sand so the
    // 1-pixel board gaps keep reading as gaps.
    QVERIFY2(chest.width() >= 32 && chest.height() >= 32, "the chest is too small");
    // The allowed area spans pixels 2 to 45 of 0 to 47, which leaves at least two pixels of sand
    // on every side.
    QVERIFY2(QRect(2, 2, 44, 44).contains(chest), "the chest reaches the cell's rim");
    // Browns and near-black: red over green over blue, never a grey or a green.
    const QRgb middle = image.pixel(24, 34);
    QVERIFY(qRed(middle) > qGreen(middle) && qGreen(middle) > qBlue(middle));
}

void AssetsTest::StripsShowColouredThenGreyedFrames_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("start") << ":/glyphs/start.png";
    QTest::newRow("newsize") << ":/glyphs/newsize.png";
    QTest::newRow("help") << ":/glyphs/help.png";
    QTest::newRow("exit") << ":/glyphs/exit.png";
}

void AssetsTest::StripsShowColouredThenGreyedFrames()
{
    QFETCH(QString, path);
    const QImage strip = Load(path);
    QImage frames[4];
    // The frames start at x = 0, 39, 78 and 117, which uses up the strip's 156 pixels.
    for (int i = 0; i < 4; ++i)
        frames[i] = strip.copy(39 * i, 0, 39, 39);
    QCOMPARE(frames[1], frames[0]);  // disabled looks like normal
    QCOMPARE(frames[3], frames[2]);  // held down looks like pressed
    QVERIFY(frames[0] != frames[2]);

    // Each frame draws on the window colour, and keeps its rim free of the icon
    // so the button's transparent colour surrounds it.
    for (const QImage &frame : frames) {
        int drawn = 0;
        // Each comparison adds 1 for a pixel that differs from the window colour; the limit of 150
        // is about a tenth of the frame's 1521 pixels.
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 39; ++x)
                drawn += (frame.pixel(x, y) & 0xFFFFFF) != (WindowColour.rgb() & 0xFFFFFF);
        QVERIFY2(drawn > 150, "a frame shows next to nothing");
        // Walks the left column and the bottom row, which meet in the bottom-left pixel that sets
        // the button's transparent colour.
        for (int i = 0; i < 39; ++i) {
            QCOMPARE(frame.pixel(0, i) & 0xFFFFFF, WindowColour.rgb() & 0xFFFFFF);
            QCOMPARE(frame.pixel(i, 38) & 0xFFFFFF, WindowColour.rgb() & 0xFFFFFF);
        }
    }

    // Coloured frames carry strong colour; greyed frames none.
    int colouredPeak = 0, greyedPeak = 0;
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 39; ++x) {
            colouredPeak = std::max(colouredPeak, Saturation(frames[0].pixel(x, y)));
            greyedPeak = std::max(greyedPeak, Saturation(frames[2].pixel(x, y)));
        }
    QVERIFY2(colouredPeak > 180, "the coloured frames look grey");
    // The limit cannot be near 0, because the window colour around the icon is itself slightly
    // green: (0x90 - 0x78) / 0x90 of 255 is about 42.
    QVERIFY2(greyedPeak < 90, "the greyed frames carry colour");
}

void AssetsTest::KeyedGlyphsDrawTheirMotifInsideTheKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("motif");  // a colour that fills much of the motif, if any
    // A default QColor is invalid, which switches off the motif count for this row.
    QTest::newRow("numtreasures") << ":/glyphs/numtreasures.png" << QColor();
    QTest::newRow("stop: red sign") << ":/glyphs/stop.png" << QColor(0xFF, 0, 0);
    QTest::newRow("hint") << ":/glyphs/hint.png" << QColor();
}

void AssetsTest::KeyedGlyphsDrawTheirMotifInsideTheKey()
{
    QFETCH(QString, path);
    QFETCH(QColor, motif);
    const QImage image = Load(path);
    // The key is taken from the picture itself; its exact value is checked in
    // PicturesHaveTheirSizeAndKeyColour. Here the other corners must agree with it.
    const QRgb key = BottomLeft(image);
    const int w = image.width(), h = image.height();
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(image.pixel(corner) & 0xFFFFFF, key);
    int keyed = 0, withMotif = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb px = image.pixel(x, y) & 0xFFFFFF;
            keyed += px == key;
            withMotif += motif.isValid() && px == (motif.rgb() & 0xFFFFFF);
        }
    // The limit is 1140 keyed pixels for a 39 x 39 glyph and 768 for a 32 x 32 one.
    QVERIFY2(keyed < w * h * 3 / 4, "the motif covers less than a quarter of the glyph");
    QVERIFY2(keyed > 20, "the key colour hardly shows: nothing will be transparent");
    if (motif.isValid())
        QVERIFY(withMotif > w * h / 4);
}

void AssetsTest::ApplicationIconIsPresent()
{
    const QImage icon = Load(":/icons/huntfield-64.png");
    QCOMPARE(icon.size(), QSize(64, 64));
    // The icon has an alpha channel, unlike the other pictures, so its centre is checked to be
    // fully opaque.
    QCOMPARE(qAlpha(icon.pixel(32, 32)), 255);
}

void AssetsTest::SoundCuesArePlayablePcmBesideTheGame_data()
{
    QTest::addColumn<QString>("cue");
    for (const char *cue : {"newgame", "click2", "buljk", "Quest", "gameover", "end"})
        QTest::newRow(cue) << QString::fromLatin1(cue);
}

void AssetsTest::SoundCuesArePlayablePcmBesideTheGame()
{
    QFETCH(QString, cue);
    // The macro must expand to a string literal, as it is joined to the rest of the path at
    // compile time. The sounds are read from disk, not from the compiled-in resources.
    QFile file(QStringLiteral(HUNTFIELD_RUNTIME_DIR "/wav/%1.wav").arg(cue));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray wav = file.readAll();
    // WriteWav's header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
    // the data chunk's name and length. The fixed offsets below rely on this layout.
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    // The RIFF length leaves out its own tag and length field: 1000 bytes of samples make a
    // 1044-byte file and a stored value of 1036.
    QCOMPARE(Field(wav, 4, 4), static_cast<std::uint32_t>(wav.size() - 8));
    QCOMPARE(Field(wav, 20, 2), 1u);  // PCM
    QCOMPARE(Field(wav, 22, 2), 1u);  // mono
    const std::uint32_t rate = Field(wav, 24, 4);
    QVERIFY(rate == 22050 || rate == 44100);
    QCOMPARE(Field(wav, 34, 2), 16u);  // bits per sample
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const std::uint32_t bytes = Field(wav, 40, 4);
    QCOMPARE(static_cast<qsizetype>(bytes), wav.size() - 44);

    // Two bytes per sample on one channel, so count / rate is the length in seconds.
    const std::uint32_t count = bytes / 2;
    QVERIFY2(count > 0 && count < rate, "a cue is empty or lasts a second or more");
    const auto sample = [&wav](std::uint32_t i) {
        // The narrowing cast restores the sign: the field 0xFFFF becomes -1, not 65535.
        return static_cast<std::int16_t>(Field(wav, 44 + 2 * static_cast<qsizetype>(i), 2));
    };
    int peak = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    // About a quarter of the full scale of 32767.
    QVERIFY2(peak > 8000, "the cue is (nearly) silent");
    // Faded ends: playback starts and stops without a click.
    QVERIFY(std::abs(sample(0)) < 300);
    // Here count - 1 cannot wrap around, since the check above has already returned for an empty
    // cue.
    QVERIFY(std::abs(sample(count - 1)) < 300);
}

void AssetsTest::HelpPageIsUtf8AndNamesTheControls()
{
    QFile file(QStringLiteral(HUNTFIELD_RUNTIME_DIR "/Help.htm"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("<meta charset=\"utf-8\">"));
    QStringDecoder decode(QStringDecoder::Utf8);
    // QStringDecoder does its work when the result is converted to a QString, so hasError() means
    // something only after this line.
    const QString page = decode(bytes);
    QVERIFY2(!decode.hasError(), "the help page is not valid UTF-8");
    // These texts must appear in the page letter for letter, so rewording the help means changing
    // them here too. The name doubles as the failure message, showing which one is absent.
    for (const char *name : {"Спрятано кладов", "Найдено кладов", "Осталось найти", "Ход", "Ctrl",
                             "Подсказки вкл/откл", "60 минут"})
        QVERIFY2(page.contains(QString::fromUtf8(name)), name);
}

// Starts only a QCoreApplication, which is enough because QImage, QColor and QFile need no window
// system, so the tests run without a display.
QTEST_GUILESS_MAIN(AssetsTest)
#include "tst_assets.moc"
