// The game window, driven as the player drives it, offscreen. Cells are named
// (column, row) from the top-left; boards are drawn as text pictures.
#include "fonts.h"
#include "sound_player.h"
#include "speed_button.h"
#include "tfrm_num_treasures.h"
#include "tform1.h"
#include "tmy_image.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

using namespace huntfield;

namespace {

const QColor Sand(0xCE, 0xAD, 0x73);
const QColor Green(0x00, 0xDF, 0x4A);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);

// Places the treasures where a text picture puts its "T"s: the game draws a
// column and then a row for each treasure.
class PictureRandom final : public RandomSource {
public:
    explicit PictureRandom(std::vector<const char *> rows = {})
    {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; rows[static_cast<std::size_t>(r)][c] != '\0'; ++c)
                if (rows[static_cast<std::size_t>(r)][c] == 'T')
                    spots_.push_back({c, r});
    }
    int Uniform(int n) override
    {
        if (spots_.empty())
            return 0;
        const int v = columnNext_ ? spots_.front().first : spots_.front().second;
        if (!columnNext_)
            spots_.pop_front();
        columnNext_ = !columnNext_;
        return v % n;
    }

private:
    std::deque<std::pair<int, int>> spots_;
    bool columnNext_ = true;
};

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons;
};

// Runs action and closes every message box it opens, with its first button;
// whileOpen runs while a box is up. Returns the boxes seen.
QList<SeenBox> CloseBoxesDuring(const std::function<void()> &action,
                                const std::function<void()> &whileOpen = {})
{
    QList<SeenBox> seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        seen.append({box->text(), box->windowTitle(), box->standardButtons()});
        if (whileOpen)
            whileOpen();
        box->buttons().constFirst()->click();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

// The window with its treasures and its clock in the test's hands.
struct Table {
    explicit Table(std::vector<const char *> treasures = {})
        : form(std::make_unique<PictureRandom>(std::move(treasures)), [now = now] { return *now; })
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    TMyImage *cell(int c, int r) const { return form.CellControl(c, r); }
    QString label(const char *name) const
    {
        return form.findChild<QLabel *>(QLatin1String(name))->text();
    }
    template <typename T = QToolButton> T *widget(const char *name) const
    {
        return form.findChild<T *>(QLatin1String(name));
    }
    void click(int c, int r, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(cell(c, r), Qt::LeftButton, modifiers);
    }
    void press(const char *button) { QTest::mouseClick(widget(button), Qt::LeftButton); }
    QAction *sizeItem(const char *name) const
    {
        return widget<QMenu>("PopupMenu1")->findChild<QAction *>(QLatin1String(name));
    }

    std::shared_ptr<std::uint64_t> now = std::make_shared<std::uint64_t>(5'000'000);
    TForm1 form;
};

// Whether the cell shows a copy of the template, apart from the number's box.
bool ShowsPicture(const TMyImage *cell, const QImage &expected)
{
    if (expected.size() != QSize(CellSize, CellSize) || cell->Picture().size() != expected.size())
        return false;
    const QImage shown = cell->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage want = expected.convertToFormat(QImage::Format_RGB32);
    const QRect numberBox(8, 9, 40, 32);
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (!numberBox.contains(x, y) && shown.pixel(x, y) != want.pixel(x, y))
                return false;
    return true;
}

// The bounding box of the pixels where picture and base differ.
QRect Changed(const QImage &picture, const QImage &base)
{
    QRect box;
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x)
            if (picture.pixel(x, y) != base.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool HasColour(const QImage &picture, const QColor &colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

QImage Template(const char *path)
{
    return QImage(QLatin1String(path)).convertToFormat(QImage::Format_RGB32);
}

// A short mono 16-bit PCM tone.
QByteArray TinyWav()
{
    const int rate = 22050;
    const int samples = rate / 20;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16((i / 25) % 2 ? 3000 : -3000);
    return data;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void windowFrameAndFonts();
    void glyphLooks();
    void wholeGameByMouse();
    void clickGesture_data();
    void clickGesture();
    void clickFromDestroyedBoardIsIgnored();
    void lineCountPaintedIntoOwnPicture_data();
    void lineCountPaintedIntoOwnPicture();
    void sizeMenu();
    void sizeMenuRefusedDuringGame();
    void chooser_data();
    void chooser();
    void chooserRefusedDuringGameAndReset();
    void clockAndTimeLimit();
    void clockKeepsItsPeriodOnRestart();
    void stopCommand();
    void missingSoundsAreSilent();
    void help();
    void exitClosesWindow();
};

void WindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");  // label text or button tooltip
    QTest::addColumn<QColor>("colour"); // text colour, or background of a panel

    auto row = [](const char *name, QRect place, const char *text, QColor colour = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf8(text)
                            << colour;
    };
    row("sbtStartNewGame", {4, 4, 39, 39}, "Start New Game Actual W x H");
    row("sbtCreateNewSizeGame", {49, 3, 39, 39}, "Generate New Puzzle Any W x H");
    row("sbtNumTreasures", {201, 3, 39, 39}, "Num Treasures");
    row("sbtHint", {0, 0, 36, 36}, "Подсказки вкл/откл");
    row("sbtHelp", {560, 3, 39, 39}, "Help");
    row("sbtStop", {736, 3, 36, 36}, "Остановить игру");
    row("sbtExit", {778, 3, 39, 39}, "EXIT");
    row("Panel1", {4, 48, 600, 600}, "", QColor(0x22, 0x5E, 0x36));
    row("Panel3", {260, 3, 36, 36}, "", QColor(0x78, 0x90, 0x78));
    row("lblWH", {98, 8, -1, 32}, "4 x 4", Yellow);
    row("lblTime", {618, 48, 83, 25}, "00 : 00", Yellow);
    row("lblHod", {618, 87, 83, 25}, "Ход 0", QColor(0x00, 0xFF, 0xFF));
    // Counters: sized to their text (-1: any width), right edge at 811.
    row("lblNumTreasures", {618, 126, -1, 22}, "Спрятано кладов:  1", QColor(0xFF, 0x00, 0xFF));
    row("lblNumMyTreasures", {627, 154, -1, 22}, "Найдено кладов:  0", QColor(0x00, 0x80, 0x00));
    row("lblRest", {630, 182, -1, 22}, "Осталось найти:  1", Yellow);
}

void WindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    Table t;
    auto *w = t.form.findChild<QWidget *>(name);
    QVERIFY(w != nullptr);
    const QRect g = w->geometry();
    auto *label = qobject_cast<QLabel *>(w);
    if (label && label->alignment().testFlag(Qt::AlignRight))
        QVERIFY2(qAbs(g.x() - place.x()) <= 1, qPrintable(QString::number(g.x())));  // text width
    else
        QCOMPARE(g.x(), place.x());
    QCOMPARE(g.y(), place.y());
    if (place.width() >= 0)
        QCOMPARE(g.width(), place.width());
    QCOMPARE(g.height(), place.height());

    if (auto *button = qobject_cast<QToolButton *>(w)) {
        QCOMPARE(button->toolTip(), text);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    } else if (label) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QVERIFY(!label->autoFillBackground());
        if (label->alignment() & Qt::AlignRight)
            QCOMPARE(g.x() + g.width(), 811);
        // Sized to its text: nothing of it is cut off.
        QVERIFY(label->fontMetrics().horizontalAdvance(text) <= g.width());
    } else {
        QVERIFY(w->autoFillBackground());
        QCOMPARE(w->palette().color(QPalette::Window), colour);
    }
}

void WindowTest::windowFrameAndFonts()
{
    Table t;
    QCOMPARE(t.form.windowTitle(), QStringLiteral("  Златоход 2007.0"));
    QCOMPARE(t.form.size(), QSize(821, 652));
    QCOMPARE(t.form.minimumSize(), t.form.maximumSize());
    const Qt::WindowFlags flags = t.form.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(t.form.palette().color(QPalette::Window), QColor(0x78, 0x90, 0x78));

    auto *panel = t.widget<QFrame>("Panel1");
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
    QVERIFY(t.widget("sbtHint")->isCheckable());
    QVERIFY(!t.widget("sbtHint")->isChecked());

    // Arial resolves to its metric twin; character heights are em sizes.
    const struct {
        const char *label;
        int charHeight;
    } fonts[] = {{"lblWH", 27}, {"lblTime", 21}, {"lblHod", 21}, {"lblNumTreasures", 19},
                 {"lblNumMyTreasures", 19}, {"lblRest", 19}};
    for (const auto &f : fonts) {
        const QFont font = t.widget<QLabel>(f.label)->font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QVERIFY(font.bold());
        QCOMPARE(font.pixelSize(), f.charHeight);
    }
    const QFontMetrics number(CellNumberFont());
    QCOMPARE(number.ascent() + number.descent(), 32);
    QVERIFY(CellNumberFont().bold());
}

void WindowTest::glyphLooks()
{
    Table t;
    // Whether glyph shows frame `frame` of strip, its background colour cut out.
    auto shows = [](const QPixmap &glyph, const QImage &strip, int frame) {
        const QImage shown = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb background = strip.pixel(0, strip.height() - 1);
        if (shown.size() != QSize(strip.height(), strip.height()))
            return false;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb want = strip.pixel(frame * strip.height() + x, y);
                const QRgb got = shown.pixel(x, y);
                if (want == background ? qAlpha(got) != 0 : got != want)
                    return false;
            }
        return true;
    };

    auto *start = t.widget<SpeedButton>("sbtStartNewGame");
    const QImage strip = Template(":/glyphs/start.png");
    QCOMPARE(strip.size(), QSize(156, 39));
    QVERIFY(shows(start->CurrentGlyph(), strip, 0));
    QVERIFY(!shows(start->CurrentGlyph(), strip, 2));  // the greyed frame differs
    start->setDown(true);
    QVERIFY(shows(start->CurrentGlyph(), strip, 2));
    start->setDown(false);
    start->setEnabled(false);
    QVERIFY(shows(start->CurrentGlyph(), strip, 1));

    auto *hint = t.widget<SpeedButton>("sbtHint");
    const QImage bulb = Template(":/glyphs/hint.png");
    QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(hint->isChecked() && t.form.IsHintModeOn());
    QVERIFY(shows(hint->CurrentGlyph(), bulb, 0));
    QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(!t.form.IsHintModeOn());
}

void WindowTest::wholeGameByMouse()
{
    Table t({"T...",
             "....",
             ".T..",
             "...."});
    const QImage noKnow = Template(":/pictures/noknow.png");
    const QImage empty = Template(":/pictures/empty.png");
    const QImage treasure = Template(":/pictures/treasure.png");

    // Before the first start a click does nothing.
    t.click(3, 3);
    QVERIFY(ShowsPicture(t.cell(3, 3), noKnow));

    // Two treasures through the chooser, then the start button.
    QTest::mousePress(t.widget("sbtNumTreasures"), Qt::LeftButton);
    QTest::mouseRelease(t.widget("sbtNumTreasures"), Qt::LeftButton);
    t.form.Chooser()->Slider()->setValue(2);
    QTest::mouseClick(t.form.Chooser(), Qt::LeftButton, {}, QPoint(55, 200));
    t.press("sbtStartNewGame");
    Game &game = t.form.CurrentGame();
    QVERIFY(game.Playing);
    QCOMPARE(t.label("lblNumTreasures"), QStringLiteral("Спрятано кладов: 2"));

    // Ctrl+click marks (3, 3) green and counts nothing.
    t.click(3, 3, Qt::ControlModifier);
    QCOMPARE(t.cell(3, 3)->Picture(), empty);
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 0"));
    QVERIFY(!game.Cells[3][3].Revealed);

    // A plain click opens it: the treasure at (0, 0) lies on its diagonal.
    t.click(3, 3);
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 1"));
    QCOMPARE(game.Cells[3][3].LineCount, 1);
    QVERIFY(ShowsPicture(t.cell(3, 3), empty));
    QVERIFY(HasColour(t.cell(3, 3)->Picture(), Blue));

    // The first treasure: a knight's step from the other, so its number is 0.
    t.click(0, 0);
    QVERIFY(ShowsPicture(t.cell(0, 0), treasure));
    QVERIFY(HasColour(t.cell(0, 0)->Picture(), Yellow));
    QCOMPARE(t.label("lblNumMyTreasures"), QStringLiteral("Найдено кладов: 1"));
    QCOMPARE(t.label("lblRest"), QStringLiteral("Осталось найти: 1"));
    t.click(0, 0);  // already open
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 2"));

    // The last treasure wins; the game is over before the box shows.
    bool playingDuringBox = true;
    const QList<SeenBox> boxes =
        CloseBoxesDuring([&] { t.click(1, 2); }, [&] { playingDuringBox = game.Playing; });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Вы нашли все клады! (2)"));
    QCOMPARE(boxes[0].caption, QStringLiteral("ЗЛАТОХОД 2007"));
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!playingDuringBox);
    QCOMPARE(t.label("lblRest"), QStringLiteral("Осталось найти: 0"));

    // After the win the board stays as it was and takes no clicks.
    t.click(2, 2);
    t.click(2, 2, Qt::ControlModifier);
    QVERIFY(ShowsPicture(t.cell(2, 2), noKnow));
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 3"));
}

void WindowTest::clickGesture_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left inside") << Qt::LeftButton << QPoint(40, 40) << true;
    QTest::newRow("left released outside") << Qt::LeftButton << QPoint(60, 10) << false;
    QTest::newRow("right") << Qt::RightButton << QPoint(10, 10) << false;
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(10, 10) << false;
}

void WindowTest::clickGesture()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(bool, opens);

    Table t({"...T"});
    t.press("sbtStartNewGame");
    QTest::mousePress(t.cell(1, 1), button, {}, QPoint(10, 10));
    QTest::mouseRelease(t.cell(1, 1), button, {}, release);
    QCOMPARE(t.form.CurrentGame().Cells[1][1].Revealed, opens);
}

void WindowTest::clickFromDestroyedBoardIsIgnored()
{
    Table t({"T..."});
    t.press("sbtStartNewGame");
    TMyImage *old = t.cell(1, 1);
    t.press("sbtStartNewGame");  // a fresh board; the old control is not yet deleted
    QVERIFY(t.cell(1, 1) != old);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        {}, {});
    QApplication::sendEvent(old, &press);
    QApplication::sendEvent(old, &release);
    QCOMPARE(t.form.CurrentGame().MoveCount, 0);
    QVERIFY(!t.form.CurrentGame().Cells[1][1].Revealed);
}

void WindowTest::lineCountPaintedIntoOwnPicture_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("treasure");
    QTest::addColumn<int>("left");  // the text box's left edge
    QTest::newRow("0 empty") << 0 << false << 16;
    QTest::newRow("9 treasure") << 9 << true << 16;
    QTest::newRow("10 empty") << 10 << false << 8;
    QTest::newRow("13 treasure") << 13 << true << 8;
}

void WindowTest::lineCountPaintedIntoOwnPicture()
{
    QFETCH(int, count);
    QFETCH(bool, treasure);
    QFETCH(int, left);

    Table t;
    Cell &cell = t.form.CurrentGame().Cells[1][1];
    const CellPicture picture = treasure ? CellPicture::Treasure : CellPicture::Empty;
    const QImage base = Template(treasure ? ":/pictures/treasure.png" : ":/pictures/empty.png");
    cell.HasTreasure = treasure;
    cell.LineCount = count;
    t.form.ShowCellPicture(cell, picture);
    t.form.DrawLineCount(cell);

    const QImage painted = t.cell(1, 1)->Picture();
    QCOMPARE(base.size(), QSize(CellSize, CellSize));
    const QRect ink = Changed(painted, base);
    QVERIFY(!ink.isEmpty());
    // The glyphs start a little right of and below the box's corner, within
    // one character cell of 32 pixels.
    QVERIFY2(ink.left() >= left && ink.left() <= left + 4, qPrintable(QString::number(ink.left())));
    QVERIFY(ink.top() >= 9 && ink.bottom() < 9 + 32);
    QVERIFY(ink.right() < 48);
    QVERIFY(HasColour(painted, treasure ? Yellow : Blue));
    QVERIFY(!HasColour(painted, treasure ? Blue : Yellow));

    // The templates and the other cells are untouched; the next picture drops the number.
    QCOMPARE(Template(treasure ? ":/pictures/treasure.png" : ":/pictures/empty.png"), base);
    QCOMPARE(t.cell(1, 2)->Picture(), Template(":/pictures/noknow.png"));
    t.form.ShowCellPicture(cell, picture);
    QCOMPARE(t.cell(1, 1)->Picture(), base);
}

void WindowTest::sizeMenu()
{
    Table t;
    auto *menu = t.widget<QMenu>("PopupMenu1");
    const QStringList captions = {"  4 x  4", "  5 x  5", "  6 x  6", "  7 x  7", "  8 x  8",
                                  "  9 x  9", "10 x 10",  "11 x 11",  "12 x 12"};
    QStringList shown;
    for (QAction *item : menu->actions()) {
        shown << item->text();
        QVERIFY(item->isCheckable() && item->actionGroup()->isExclusive());
    }
    QCOMPARE(shown, captions);
    QVERIFY(t.sizeItem("N4x41")->isChecked());

    // It pops up below the button, its top-left at the button's bottom-left.
    t.press("sbtCreateNewSizeGame");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), t.form.mapToGlobal(QPoint(49, 42)));
    menu->hide();

    t.sizeItem("N10x81")->trigger();
    QCOMPARE(t.label("lblWH"), QStringLiteral("12 x 12"));
    QVERIFY(t.sizeItem("N10x81")->isChecked());
    QVERIFY(!t.sizeItem("N4x41")->isChecked());
    QCOMPARE(t.cell(0, 0)->geometry(), QRect(6, 6, 48, 48));
    QCOMPARE(t.cell(11, 11)->geometry(), QRect(545, 545, 48, 48));
    QCOMPARE(t.cell(11, 11)->parentWidget(), t.widget<QFrame>("Panel1"));
    QCOMPARE(t.cell(11, 11)->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(t.form.CurrentGame().TreasureCount, 1);

    t.sizeItem("N4x41")->trigger();
    QCOMPARE(t.label("lblWH"), QStringLiteral("4 x 4"));
    QCOMPARE(t.cell(0, 0)->geometry(), QRect(202, 202, 48, 48));
    QVERIFY(t.cell(4, 4) == nullptr);

    // The size in force again: the board is rebuilt, the last game's marks go.
    t.press("sbtStartNewGame");
    t.click(2, 2, Qt::ControlModifier);
    CloseBoxesDuring([&] { t.press("sbtStop"); });
    QCOMPARE(CloseBoxesDuring([&] { t.sizeItem("N4x41")->trigger(); }).size(), 0);
    QCOMPARE(t.cell(2, 2)->Picture(), Template(":/pictures/noknow.png"));
}

void WindowTest::sizeMenuRefusedDuringGame()
{
    Table t;
    t.press("sbtStartNewGame");
    TMyImage *before = t.cell(0, 0);
    t.sizeItem("wh9")->trigger();
    QCOMPARE(t.label("lblWH"), QStringLiteral("4 x 4"));
    QCOMPARE(t.cell(0, 0), before);
    QVERIFY(t.sizeItem("N4x41")->isChecked());
    QVERIFY(!t.sizeItem("wh9")->isChecked());
}

void WindowTest::chooser_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("maximum");
    QTest::newRow("4 x 4") << "N4x41" << 4;
    QTest::newRow("7 x 7") << "wh7" << 12;
    QTest::newRow("12 x 12") << "N10x81" << 36;
}

void WindowTest::chooser()
{
    QFETCH(QString, size);
    QFETCH(int, maximum);

    Table t;
    TfrmNumTreasures *chooser = t.form.Chooser();
    QVERIFY(!chooser->isVisible());
    t.sizeItem(qPrintable(size))->trigger();

    // Any mouse button opens it, on the press.
    QTest::mousePress(t.widget("sbtNumTreasures"), Qt::RightButton);
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->pos(), t.form.frameGeometry().topLeft() + QPoint(201, 70));
    QCOMPARE(chooser->size(), QSize(64, 350));
    QVERIFY(chooser->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(chooser->parentWidget() == nullptr);
    QCOMPARE(chooser->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(qRound(chooser->windowOpacity() * 255), 200);
    QCOMPARE(chooser->toolTip(), QStringLiteral(" CLOSE"));
    QCOMPARE(chooser->cursor().shape(), Qt::PointingHandCursor);

    QSlider *slider = chooser->Slider();
    QCOMPARE(slider->geometry(), QRect(2, 0, 41, 346));
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->minimum(), 1);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), 1);
    QCOMPARE(slider->pageStep(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBothSides);
    QCOMPARE(slider->tickInterval(), maximum - 1);  // a tick at each end only
    // The arrow keys do not move the thumb.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Down);
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(slider->value(), 1);

    // A click on the red strip right of the slider accepts the count.
    slider->setValue(maximum);
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(55, 300));
    QVERIFY(!chooser->isVisible());
    QCOMPARE(t.form.CurrentGame().TreasureCount, maximum);
    QCOMPARE(t.label("lblNumTreasures"), QStringLiteral("Спрятано кладов: %1").arg(maximum));
    QCOMPARE(t.label("lblNumMyTreasures"), QStringLiteral("Найдено кладов: 0"));
    QCOMPARE(t.label("lblRest"), QStringLiteral("Осталось найти: %1").arg(maximum));
    QCOMPARE(t.widget<QLabel>("lblRest")->geometry().right() + 1, 811);
    QVERIFY(!t.form.CurrentGame().Playing);
}

void WindowTest::chooserRefusedDuringGameAndReset()
{
    Table t;
    TfrmNumTreasures *chooser = t.form.Chooser();
    t.press("sbtStartNewGame");
    QTest::mousePress(t.widget("sbtNumTreasures"), Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    CloseBoxesDuring([&] { t.press("sbtStop"); });

    // A second press while it is open puts it back below the button, at 1.
    QTest::mousePress(t.widget("sbtNumTreasures"), Qt::LeftButton);
    chooser->move(10, 10);
    chooser->Slider()->setValue(3);
    QTest::mousePress(t.widget("sbtNumTreasures"), Qt::MiddleButton);
    QCOMPARE(chooser->pos(), t.form.frameGeometry().topLeft() + QPoint(201, 70));
    QCOMPARE(chooser->Slider()->value(), 1);

    // Accepting without moving the thumb takes 1.
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(30, 348));
    QCOMPARE(t.form.CurrentGame().TreasureCount, 1);
}

void WindowTest::clockAndTimeLimit()
{
    Table t;
    auto *timer = t.form.findChild<QTimer *>("Timer1");
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    t.press("sbtStartNewGame");
    const std::uint64_t start = *t.now;
    QVERIFY(timer->isActive());

    const struct {
        std::uint64_t ms;
        const char *shown;
    } ticks[] = {{1000, "00 : 01"}, {2500, "00 : 02"}, {3500, "00 : 04"},
                 {599'400, "09 : 59"}, {3'599'499, "59 : 59"}};
    for (const auto &tick : ticks) {
        *t.now = start + tick.ms;
        t.form.Timer1Timer();
        QCOMPARE(t.label("lblTime"), QString::fromLatin1(tick.shown));
    }

    // The limit: timer off and "gameover" before the box, the game over after it.
    *t.now = start + 3'599'500;
    bool playingDuringBox = false;
    bool timerDuringBox = true;
    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.form.Timer1Timer(); }, [&] {
        playingDuringBox = t.form.CurrentGame().Playing;
        timerDuringBox = timer->isActive();
    });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Время вышло!"));
    QCOMPARE(boxes[0].caption, QStringLiteral("ЗЛАТОХОД 2007"));
    QCOMPARE(boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(playingDuringBox);
    QVERIFY(!timerDuringBox);
    QCOMPARE(t.form.Sounds()->LastCue(), QStringLiteral("gameover"));
    QVERIFY(!t.form.CurrentGame().Playing);
    QVERIFY(!timer->isActive());
    QCOMPARE(t.label("lblTime"), QStringLiteral("59 : 59"));
}

void WindowTest::clockKeepsItsPeriodOnRestart()
{
    Table t;
    auto *timer = t.form.findChild<QTimer *>("Timer1");
    t.press("sbtStartNewGame");
    QTest::qWait(200);
    const int left = timer->remainingTime();
    QVERIFY(left >= 0 && left < 900);
    t.press("sbtStartNewGame");
    QVERIFY(timer->remainingTime() <= left);
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 0"));
}

void WindowTest::stopCommand()
{
    Table t;
    auto *timer = t.form.findChild<QTimer *>("Timer1");
    t.press("sbtStartNewGame");
    *t.now += 65'000;
    t.form.Timer1Timer();
    QCOMPARE(t.label("lblTime"), QStringLiteral("01 : 05"));

    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.press("sbtStop"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Игра остановлена!"));
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(t.form.Sounds()->LastCue(), QStringLiteral("end"));
    QVERIFY(!t.form.CurrentGame().Playing);
    QVERIFY(timer->isActive());  // only the next tick switches it off

    *t.now += 5'000;
    t.form.Timer1Timer();
    QVERIFY(!timer->isActive());
    QCOMPARE(t.label("lblTime"), QStringLiteral("01 : 05"));
    t.click(1, 1);
    QCOMPARE(t.label("lblHod"), QStringLiteral("Ход 0"));

    // With no game running it says the same all the same.
    QCOMPARE(CloseBoxesDuring([&] { t.press("sbtStop"); }).size(), 1);
}

void WindowTest::missingSoundsAreSilent()
{
    // No wav folder, then a folder with one cue, on a machine that may have no
    // audio device: each call returns at once, with no box and no crash.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        SoundPlayer player;
        QElapsedTimer clock;
        clock.start();
        player.Play(QStringLiteral("newgame"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("wav")));
        QFile cue(dir.filePath(QStringLiteral("wav/click2.wav")));
        QVERIFY(cue.open(QIODevice::WriteOnly));
        cue.write(TinyWav());
        cue.close();
        player.Play(QStringLiteral("click2"));
        player.Play(QStringLiteral("buljk"));
        player.Play(QStringLiteral("click2"));
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
        QTest::qWait(200);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(player.LastCue(), QStringLiteral("click2"));
    }
    QDir::setCurrent(before);
}

void WindowTest::help()
{
    Table t;
    const QString path = TForm1::HelpFilePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Help.htm"));
    QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
    QFile::remove(path);

    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.press("sbtHelp"); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].text.contains(QStringLiteral("не найден")));
    QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(path)));

    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Правила</h1></body></html>");
    page.close();
    QCOMPARE(CloseBoxesDuring([&] { t.press("sbtHelp"); }).size(), 0);
    QTextBrowser *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QTextBrowser *>(w); b && b->isVisible())
            shown = b;
    QVERIFY(shown != nullptr);
    QVERIFY(shown->toPlainText().contains(QStringLiteral("Правила")));
    QFile::remove(path);
}

void WindowTest::exitClosesWindow()
{
    Table t;
    t.press("sbtStartNewGame");
    t.press("sbtExit");
    QVERIFY(!t.form.isVisible());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
