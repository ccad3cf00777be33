// The game window, driven as the player drives it, offscreen. Cells are named
// (column, row) from the top-left; boards are drawn as text pictures.
#include "cell_widget.h"
#include "fonts.h"
#include "game_window.h"
#include "sound_player.h"
#include "speed_button.h"
#include "track_bar.h"
#include "treasure_chooser.h"
#include "try_support.h"
#include "window_test_support.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSlider>
#include <QStyleFactory>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <utility>

using namespace huntfield;
using namespace huntfield::test;

namespace {

const QColor Yellow = TreasureNumberColour;
const QColor Blue = EmptyNumberColour;

// Whether the cell shows a copy of the template, apart from the number's box.
bool ShowsPicture(const CellWidget *cell, const QImage &expected)
{
    if (expected.size() != QSize(BoardPanel::CellSize, BoardPanel::CellSize)
        || cell->Picture().size() != expected.size())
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

// The chooser lies 201 right of and 70 below the frame's top-left, taken into
// the window by the frame's margins, but never over the count button's bottom
// (at 42).
QPoint ChooserPlace(const QWidget &window)
{
    const QPoint place =
        QPoint(201, 70) - (window.geometry().topLeft() - window.frameGeometry().topLeft());
    return {place.x(), std::max(place.y(), 42)};
}

bool HasColour(const QImage &picture, const QColor &colour)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour)
                return true;
    return false;
}

// A style that moves a slider's thumb straight to a click on its track, as some
// desktop styles do.
class JumpToClickStyle : public QProxyStyle {
public:
    JumpToClickStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton | Qt::MiddleButton;
        if (hint == SH_Slider_PageSetButtons)
            return Qt::NoButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void Layout_data();
    void Layout();
    void CellOffsetCentresEveryBoardSide();
    void WindowFrameAndFonts();
    void GlyphLooks();
    void WholeGameByMouse();
    void ClickGesture_data();
    void ClickGesture();
    void ClickFromDestroyedBoardIsIgnored();
    void LineCountPaintedIntoOwnPicture_data();
    void LineCountPaintedIntoOwnPicture();
    void SizeMenu();
    void SizeMenuRefusedDuringGame();
    void Chooser_data();
    void Chooser();
    void ChooserRefusedDuringGameAndReset();
    void StartClosesChooserWithoutAccepting();
    void ChooserTrackClickStepsByOne_data();
    void ChooserTrackClickStepsByOne();
    void ClockAndTimeLimit();
    void ClockKeepsItsPeriodOnRestart();
    void StopCommand();
    void Help();
    void ExitClosesWindow();
};

void WindowTest::Layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");   // label text, or button tooltip with its key
    QTest::addColumn<QColor>("colour");  // text colour, or background of a panel

    auto row = [](const char *name, QRect place, const char *text, QColor colour = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf8(text)
                            << colour;
    };
    row("sbtStartNewGame", {4, 4, 39, 39}, "Start New Game Actual W x H (F2)");
    row("sbtCreateNewSizeGame", {49, 3, 39, 39}, "Generate New Puzzle Any W x H (F3)");
    row("sbtNumTreasures", {201, 3, 39, 39}, "Num Treasures (F4)");
    row("sbtHint", {0, 0, 36, 36}, "Подсказки вкл/откл (H)");
    row("sbtHelp", {560, 3, 39, 39}, "Help (F1)");
    row("sbtStop", {736, 3, 36, 36}, "Остановить игру (F8)");
    row("sbtExit", {778, 3, 39, 39}, "EXIT (Ctrl+Q)");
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

void WindowTest::Layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    WindowFixture t;
    auto *w = t.Window.findChild<QWidget *>(name);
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

void WindowTest::CellOffsetCentresEveryBoardSide()
{
    const std::pair<int, int> origins[] = {{4, 202}, {5, 178}, {6, 153}, {7, 129}, {8, 104},
                                           {9, 80},  {10, 55}, {11, 31}, {12, 6}};
    for (auto [side, origin] : origins) {
        QCOMPARE(BoardPanel::CellOffset(600, side, 0), origin);
        QCOMPARE(BoardPanel::CellOffset(600, side, 1), origin + 49);
    }
    // The last cell of 12 covers 545..592, leaving 7 pixels of the panel free.
    QCOMPARE(BoardPanel::CellOffset(600, 12, 11), 545);
    QCOMPARE(600 - (BoardPanel::CellOffset(600, 12, 11) + BoardPanel::CellSize), 7);
    // Truncation toward zero: a board wider than its panel starts before it.
    QCOMPARE(BoardPanel::CellOffset(100, 3, 0), -23);
}

void WindowTest::WindowFrameAndFonts()
{
    WindowFixture t;
    QCOMPARE(t.Window.windowTitle(), QStringLiteral("  Златоход 2007.0"));
    QCOMPARE(t.Window.size(), QSize(821, 652));
    QCOMPARE(t.Window.minimumSize(), t.Window.maximumSize());
    const Qt::WindowFlags flags = t.Window.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(t.Window.palette().color(QPalette::Window), QColor(0x78, 0x90, 0x78));

    auto *panel = t.Widget<QFrame>("Panel1");
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->frameShadow(), QFrame::Raised);
    QCOMPARE(panel->lineWidth(), 1);
    QVERIFY(t.Widget("sbtHint")->isCheckable());
    QVERIFY(!t.Widget("sbtHint")->isChecked());

    // The labels are bold Arial, whatever the system has for it (Arial itself or
    // its metric twin where only that is installed), at character heights that
    // are em sizes; each label's line fits its height.
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    const struct {
        const char *Label;
        int CharHeight;
    } fonts[] = {{"lblWH", 27},           {"lblTime", 21},           {"lblHod", 21},
                 {"lblNumTreasures", 19}, {"lblNumMyTreasures", 19}, {"lblRest", 19}};
    for (const auto &f : fonts) {
        const QLabel *label = t.Widget<QLabel>(f.Label);
        const QFontInfo used(label->font());
        QVERIFY2(used.family() == arial || used.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(used.family()));
        QVERIFY(used.bold());
        QCOMPARE(used.pixelSize(), f.CharHeight);
        QVERIFY2(QFontMetrics(label->font()).height() <= label->height(), f.Label);
    }
    const QFontMetrics number(CellNumberFont());
    QCOMPARE(number.ascent() + number.descent(), 32);
    QVERIFY(CellNumberFont().bold());
}

void WindowTest::GlyphLooks()
{
    WindowFixture t;
    // At this scale each frame is as wide as the strip is high.
    auto shows = [](const QPixmap &glyph, const QImage &strip, int frame) {
        return ShowsFrame(glyph, strip, frame, strip.height());
    };

    auto *start = t.Widget<SpeedButton>("sbtStartNewGame");
    const QImage strip = ResourcePicture(":/glyphs/start.png");
    QCOMPARE(strip.size(), QSize(156, 39));
    QVERIFY(shows(start->CurrentGlyph(), strip, 0));
    QVERIFY(!shows(start->CurrentGlyph(), strip, 2));  // the greyed frame differs
    start->setDown(true);
    QVERIFY(shows(start->CurrentGlyph(), strip, 2));
    start->setDown(false);
    start->setEnabled(false);
    QVERIFY(shows(start->CurrentGlyph(), strip, 1));

    auto *hint = t.Widget<SpeedButton>("sbtHint");
    const QImage bulb = ResourcePicture(":/glyphs/hint.png");
    QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(hint->isChecked() && t.Window.CurrentGame().HintModeOn());
    QVERIFY(shows(hint->CurrentGlyph(), bulb, 0));
    QTest::mouseClick(hint, Qt::LeftButton);
    QVERIFY(!t.Window.CurrentGame().HintModeOn());
}

void WindowTest::WholeGameByMouse()
{
    WindowFixture t({"T...", "....", ".T..", "...."});
    const QImage noKnow = ResourcePicture(":/pictures/noknow.png");
    const QImage empty = ResourcePicture(":/pictures/empty.png");
    const QImage treasure = ResourcePicture(":/pictures/treasure.png");

    // Before the first start a click does nothing.
    t.Click(3, 3);
    QVERIFY(ShowsPicture(t.CellAt(3, 3), noKnow));

    // Two treasures through the chooser, then the start button.
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    QTest::mouseRelease(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    t.Window.Chooser()->Slider()->setValue(2);
    QTest::mouseClick(t.Window.Chooser(), Qt::LeftButton, {}, QPoint(55, 200));
    t.Press("sbtStartNewGame");
    const Game &game = t.Window.CurrentGame();
    QVERIFY(game.Playing());
    QCOMPARE(t.Label("lblNumTreasures"), QStringLiteral("Спрятано кладов: 2"));

    // Ctrl+click marks (3, 3) green and counts nothing.
    t.Click(3, 3, Qt::ControlModifier);
    QCOMPARE(t.CellAt(3, 3)->Picture(), empty);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 0"));
    QVERIFY(!game.CellAt(3, 3).Revealed);

    // A plain click opens it: the treasure at (0, 0) lies on its diagonal.
    t.Click(3, 3);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 1"));
    QCOMPARE(game.CellAt(3, 3).LineCount, 1);
    QVERIFY(ShowsPicture(t.CellAt(3, 3), empty));
    QVERIFY(HasColour(t.CellAt(3, 3)->Picture(), Blue));

    // The first treasure: a knight's step from the other, so its number is 0.
    t.Click(0, 0);
    QVERIFY(ShowsPicture(t.CellAt(0, 0), treasure));
    QVERIFY(HasColour(t.CellAt(0, 0)->Picture(), Yellow));
    QCOMPARE(t.Label("lblNumMyTreasures"), QStringLiteral("Найдено кладов: 1"));
    QCOMPARE(t.Label("lblRest"), QStringLiteral("Осталось найти: 1"));
    t.Click(0, 0);  // already open
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 2"));

    // The last treasure wins; the game is over before the box shows.
    bool playingDuringBox = true;
    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.Click(1, 2); }, BoxAnswer::FirstButton,
                                                  [&] { playingDuringBox = game.Playing(); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QStringLiteral("Вы нашли все клады! (2)"));
    QCOMPARE(boxes[0].Caption, QStringLiteral("ЗЛАТОХОД 2007"));
    QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!playingDuringBox);
    QCOMPARE(t.Label("lblRest"), QStringLiteral("Осталось найти: 0"));

    // After the win the board stays as it was and takes no clicks.
    t.Click(2, 2);
    t.Click(2, 2, Qt::ControlModifier);
    QVERIFY(ShowsPicture(t.CellAt(2, 2), noKnow));
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 3"));
}

void WindowTest::ClickGesture_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left inside") << Qt::LeftButton << QPoint(40, 40) << true;
    QTest::newRow("left released outside") << Qt::LeftButton << QPoint(60, 10) << false;
    QTest::newRow("right") << Qt::RightButton << QPoint(10, 10) << false;
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(10, 10) << false;
}

void WindowTest::ClickGesture()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, release);
    QFETCH(bool, opens);

    WindowFixture t({"...T"});
    t.Press("sbtStartNewGame");
    QTest::mousePress(t.CellAt(1, 1), button, {}, QPoint(10, 10));
    QTest::mouseRelease(t.CellAt(1, 1), button, {}, release);
    QCOMPARE(t.Window.CurrentGame().CellAt(1, 1).Revealed, opens);
}

void WindowTest::ClickFromDestroyedBoardIsIgnored()
{
    WindowFixture t({"T..."});
    t.Press("sbtStartNewGame");
    CellWidget *old = t.CellAt(1, 1);
    t.Press("sbtStartNewGame");  // a fresh board; the old control is not yet deleted
    QVERIFY(t.CellAt(1, 1) != old);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        {}, {});
    QApplication::sendEvent(old, &press);
    QApplication::sendEvent(old, &release);
    QCOMPARE(t.Window.CurrentGame().MoveCount(), 0);
    QVERIFY(!t.Window.CurrentGame().CellAt(1, 1).Revealed);
}

void WindowTest::LineCountPaintedIntoOwnPicture_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("treasure");
    QTest::addColumn<int>("left");  // the text box's left edge
    QTest::newRow("0 empty") << 0 << false << 16;
    QTest::newRow("9 treasure") << 9 << true << 16;
    QTest::newRow("10 empty") << 10 << false << 8;
    QTest::newRow("13 treasure") << 13 << true << 8;
}

void WindowTest::LineCountPaintedIntoOwnPicture()
{
    QFETCH(int, count);
    QFETCH(bool, treasure);
    QFETCH(int, left);

    WindowFixture t;
    const Cell cell{1, 1, true, treasure, count};
    const CellPicture picture = treasure ? CellPicture::Treasure : CellPicture::Empty;
    const QImage base =
        ResourcePicture(treasure ? ":/pictures/treasure.png" : ":/pictures/empty.png");
    t.Window.ShowCellPicture(cell, picture);
    t.Window.DrawLineCount(cell);

    const QImage painted = t.CellAt(1, 1)->Picture();
    QCOMPARE(base.size(), QSize(BoardPanel::CellSize, BoardPanel::CellSize));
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
    QCOMPARE(ResourcePicture(treasure ? ":/pictures/treasure.png" : ":/pictures/empty.png"), base);
    QCOMPARE(t.CellAt(1, 2)->Picture(), ResourcePicture(":/pictures/noknow.png"));
    t.Window.ShowCellPicture(cell, picture);
    QCOMPARE(t.CellAt(1, 1)->Picture(), base);
}

void WindowTest::SizeMenu()
{
    WindowFixture t;
    auto *menu = t.Widget<QMenu>("PopupMenu1");
    const QStringList captions = {"  4 x  4", "  5 x  5", "  6 x  6", "  7 x  7", "  8 x  8",
                                  "  9 x  9", "10 x 10",  "11 x 11",  "12 x 12"};
    QStringList shown;
    for (QAction *item : menu->actions()) {
        shown << item->text();
        QVERIFY(item->isCheckable() && item->actionGroup()->isExclusive());
    }
    QCOMPARE(shown, captions);
    QVERIFY(SizeItem(t.Window, "N4x41")->isChecked());

    // It pops up below the button, its top-left at the button's bottom-left.
    t.Press("sbtCreateNewSizeGame");
    TRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), t.Window.mapToGlobal(QPoint(49, 42)));
    menu->hide();

    SizeItem(t.Window, "N10x81")->trigger();
    QCOMPARE(t.Label("lblWH"), QStringLiteral("12 x 12"));
    QVERIFY(SizeItem(t.Window, "N10x81")->isChecked());
    QVERIFY(!SizeItem(t.Window, "N4x41")->isChecked());
    QCOMPARE(t.CellAt(0, 0)->geometry(), QRect(6, 6, 48, 48));
    QCOMPARE(t.CellAt(11, 11)->geometry(), QRect(545, 545, 48, 48));
    QCOMPARE(t.CellAt(11, 11)->parentWidget(), t.Widget<QFrame>("Panel1"));
    QCOMPARE(t.CellAt(11, 11)->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(t.Window.CurrentGame().TreasureCount(), 1);

    SizeItem(t.Window, "N4x41")->trigger();
    QCOMPARE(t.Label("lblWH"), QStringLiteral("4 x 4"));
    QCOMPARE(t.CellAt(0, 0)->geometry(), QRect(202, 202, 48, 48));
    QVERIFY(t.CellAt(4, 4) == nullptr);

    // The size in force again: the board is rebuilt, the last game's marks go.
    t.Press("sbtStartNewGame");
    t.Click(2, 2, Qt::ControlModifier);
    CloseBoxesDuring([&] { t.Press("sbtStop"); });
    QCOMPARE(CloseBoxesDuring([&] { SizeItem(t.Window, "N4x41")->trigger(); }).size(), 0);
    QCOMPARE(t.CellAt(2, 2)->Picture(), ResourcePicture(":/pictures/noknow.png"));
}

void WindowTest::SizeMenuRefusedDuringGame()
{
    WindowFixture t;
    t.Press("sbtStartNewGame");
    CellWidget *before = t.CellAt(0, 0);
    SizeItem(t.Window, "wh9")->trigger();
    QCOMPARE(t.Label("lblWH"), QStringLiteral("4 x 4"));
    QCOMPARE(t.CellAt(0, 0), before);
    QVERIFY(SizeItem(t.Window, "N4x41")->isChecked());
    QVERIFY(!SizeItem(t.Window, "wh9")->isChecked());
}

void WindowTest::Chooser_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("maximum");
    QTest::newRow("4 x 4") << "N4x41" << 4;
    QTest::newRow("7 x 7") << "wh7" << 12;
    QTest::newRow("12 x 12") << "N10x81" << 36;
}

void WindowTest::Chooser()
{
    QFETCH(QString, size);
    QFETCH(int, maximum);

    WindowFixture t;
    TreasureChooser *chooser = t.Window.Chooser();
    QVERIFY(!chooser->isVisible());
    SizeItem(t.Window, qPrintable(size))->trigger();
    QWidget *board = t.Widget<QWidget>("Panel1");
    board->setFocus();
    const auto windows = QApplication::topLevelWidgets().size();

    // Any mouse button opens it, on the press: inside the window, with no window
    // of its own, and with the keyboard focus.
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::RightButton);
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->parentWidget(), &t.Window);
    QVERIFY(!chooser->isWindow());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QCOMPARE(chooser->pos(), ChooserPlace(t.Window));
    QCOMPARE(chooser->size(), QSize(64, 350));
    QCOMPARE(chooser->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
    auto *blend = qobject_cast<QGraphicsOpacityEffect *>(chooser->graphicsEffect());
    QVERIFY(blend != nullptr);
    QCOMPARE(qRound(blend->opacity() * 255), 200);
    QCOMPARE(QApplication::focusWidget(), chooser->Slider());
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
    QCOMPARE(QApplication::focusWidget(), board);  // back where it was
    QCOMPARE(t.Window.CurrentGame().TreasureCount(), maximum);
    QCOMPARE(t.Label("lblNumTreasures"), QStringLiteral("Спрятано кладов: %1").arg(maximum));
    QCOMPARE(t.Label("lblNumMyTreasures"), QStringLiteral("Найдено кладов: 0"));
    QCOMPARE(t.Label("lblRest"), QStringLiteral("Осталось найти: %1").arg(maximum));
    QCOMPARE(t.Widget<QLabel>("lblRest")->geometry().right() + 1, 811);
    QVERIFY(!t.Window.CurrentGame().Playing());
}

void WindowTest::ChooserRefusedDuringGameAndReset()
{
    WindowFixture t;
    TreasureChooser *chooser = t.Window.Chooser();
    t.Press("sbtStartNewGame");
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    QVERIFY(!chooser->isVisible());
    CloseBoxesDuring([&] { t.Press("sbtStop"); });

    // A second press while it is open puts it back below the button, at 1.
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    chooser->move(10, 10);
    chooser->Slider()->setValue(3);
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::MiddleButton);
    QCOMPARE(chooser->pos(), ChooserPlace(t.Window));
    QCOMPARE(chooser->Slider()->value(), 1);

    // Accepting without moving the thumb takes 1.
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(30, 348));
    QCOMPARE(t.Window.CurrentGame().TreasureCount(), 1);
}

// A count accepted while a game ran could leave it unwinnable: the start button
// closes an open chooser, and the count in force stays.
void WindowTest::StartClosesChooserWithoutAccepting()
{
    WindowFixture t({"T...", "....", "....", "T..."});
    TreasureChooser *chooser = t.Window.Chooser();
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    chooser->Slider()->setValue(2);
    QTest::mouseClick(chooser, Qt::LeftButton, {}, QPoint(55, 200));
    QCOMPARE(t.Window.CurrentGame().TreasureCount(), 2);

    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    chooser->Slider()->setValue(4);
    t.Press("sbtStartNewGame");
    QVERIFY(t.Window.CurrentGame().Playing());
    QVERIFY(!chooser->isVisible());
    QCOMPARE(t.Window.CurrentGame().TreasureCount(), 2);
    QCOMPARE(t.Label("lblNumTreasures"), QStringLiteral("Спрятано кладов: 2"));

    // The game runs to its win on the count it started with.
    t.Click(0, 0);
    CloseBoxesDuring([&] { t.Click(0, 3); });
    QVERIFY(!t.Window.CurrentGame().Playing());
    QCOMPARE(t.Label("lblNumMyTreasures"), QStringLiteral("Найдено кладов: 2"));
    QCOMPARE(t.Label("lblRest"), QStringLiteral("Осталось найти: 0"));
}

void WindowTest::ChooserTrackClickStepsByOne_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Windows") << "Windows";
    QTest::newRow("jump to click") << "";
}

void WindowTest::ChooserTrackClickStepsByOne()
{
    QFETCH(QString, style);
    std::unique_ptr<QStyle> own(style.isEmpty() ? new JumpToClickStyle
                                                : QStyleFactory::create(style));
    QVERIFY(own);

    WindowFixture t;
    SizeItem(t.Window, "N10x81")->trigger();  // 1 to 36
    QTest::mousePress(t.Widget("sbtNumTreasures"), Qt::LeftButton);
    TrackBar *slider = t.Window.Chooser()->Slider();
    slider->setStyle(own.get());

    // Far below the thumb, then just below it, then above it: one step each.
    const struct {
        bool Below;
        bool Far;
        int Expected;
    } clicks[] = {
        {true, true, 2}, {true, false, 3}, {true, true, 4}, {false, true, 3}, {false, false, 2}};
    for (const auto &click : clicks) {
        const QRect thumb = slider->PartRect(QStyle::SC_SliderHandle);
        const QRect groove = slider->PartRect(QStyle::SC_SliderGroove);
        const int x = thumb.center().x();
        const int y = click.Below ? (click.Far ? groove.bottom() - 2 : thumb.bottom() + 3)
                                  : (click.Far ? groove.top() + 2 : thumb.top() - 3);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(slider->value(), click.Expected);
    }

    // The bar's one-pixel border runs round all of it.
    const QImage shot = slider->grab().toImage();
    const QRgb border = slider->palette().color(QPalette::Dark).rgb();
    QCOMPARE(shot.size(), QSize(41, 346));
    for (const QPoint p : {QPoint(0, 0), QPoint(40, 0), QPoint(0, 345), QPoint(40, 345),
                           QPoint(20, 0), QPoint(20, 345), QPoint(0, 170), QPoint(40, 170)})
        QCOMPARE(shot.pixel(p), border);
}

void WindowTest::ClockAndTimeLimit()
{
    WindowFixture t;
    auto *timer = t.Widget<QTimer>("Timer1");
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    t.Press("sbtStartNewGame");
    const std::uint64_t start = t.Now;
    QVERIFY(timer->isActive());

    const struct {
        std::uint64_t Ms;
        const char *Shown;
    } ticks[] = {{1000, "00 : 01"},
                 {2500, "00 : 02"},
                 {3500, "00 : 04"},
                 {599'400, "09 : 59"},
                 {3'599'499, "59 : 59"}};
    for (const auto &tick : ticks) {
        t.Now = start + tick.Ms;
        t.Window.ClockTick();
        QCOMPARE(t.Label("lblTime"), QString::fromLatin1(tick.Shown));
    }

    // The limit: timer off and "gameover" before the box, the game over after it.
    t.Now = start + 3'599'500;
    bool playingDuringBox = false;
    bool timerDuringBox = true;
    const auto duringBox = [&] {
        playingDuringBox = t.Window.CurrentGame().Playing();
        timerDuringBox = timer->isActive();
    };
    const QList<SeenBox> boxes =
        CloseBoxesDuring([&] { t.Window.ClockTick(); }, BoxAnswer::FirstButton, duringBox);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QStringLiteral("Время вышло!"));
    QCOMPARE(boxes[0].Caption, QStringLiteral("ЗЛАТОХОД 2007"));
    QCOMPARE(boxes[0].Buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(playingDuringBox);
    QVERIFY(!timerDuringBox);
    QCOMPARE(t.Window.Sounds()->LastCue(), QStringLiteral("gameover"));
    QVERIFY(!t.Window.CurrentGame().Playing());
    QVERIFY(!timer->isActive());
    QCOMPARE(t.Label("lblTime"), QStringLiteral("59 : 59"));
}

// A start during a game leaves the running one-second timer alone: its period
// goes on, and the new game's time comes from the window's clock.
void WindowTest::ClockKeepsItsPeriodOnRestart()
{
    WindowFixture t;
    auto *timer = t.Widget<QTimer>("Timer1");
    t.Press("sbtStartNewGame");
    QVERIFY(timer->isActive());
    // Let a quarter of the period pass, however long the machine takes for it;
    // the time left only shrinks from here unless the timer is started anew.
    TRY_VERIFY_WITH_TIMEOUT(timer->remainingTime() < timer->interval() * 3 / 4, 30'000);
    const int left = timer->remainingTime();

    t.Click(1, 1);
    t.Now += 400;
    t.Press("sbtStartNewGame");
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() <= left, "the restart started the timer's period anew");
    QCOMPARE(t.Window.CurrentGame().StartTick(), t.Now);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 0"));
    t.Now += 1'000;
    t.Window.ClockTick();
    QCOMPARE(t.Label("lblTime"), QStringLiteral("00 : 01"));
}

void WindowTest::StopCommand()
{
    WindowFixture t;
    auto *timer = t.Widget<QTimer>("Timer1");
    t.Press("sbtStartNewGame");
    t.Now += 65'000;
    t.Window.ClockTick();
    QCOMPARE(t.Label("lblTime"), QStringLiteral("01 : 05"));

    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.Press("sbtStop"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QStringLiteral("Игра остановлена!"));
    QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(t.Window.Sounds()->LastCue(), QStringLiteral("end"));
    QVERIFY(!t.Window.CurrentGame().Playing());
    QVERIFY(timer->isActive());  // only the next tick switches it off

    t.Now += 5'000;
    t.Window.ClockTick();
    QVERIFY(!timer->isActive());
    QCOMPARE(t.Label("lblTime"), QStringLiteral("01 : 05"));
    t.Click(1, 1);
    QCOMPARE(t.Label("lblHod"), QStringLiteral("Ход 0"));

    // With no game running it says the same all the same.
    QCOMPARE(CloseBoxesDuring([&] { t.Press("sbtStop"); }).size(), 1);
}

void WindowTest::Help()
{
    WindowFixture t;
    const QString path = GameWindow::HelpFilePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Help.htm"));
    QCOMPARE(QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath());
    QFile::remove(path);

    const QList<SeenBox> boxes = CloseBoxesDuring([&] { t.Press("sbtHelp"); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].Text.contains(QStringLiteral("не найден")));
    QVERIFY(boxes[0].Text.contains(QDir::toNativeSeparators(path)));

    QFile page(path);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Правила</h1></body></html>");
    page.close();
    QCOMPARE(CloseBoxesDuring([&] { t.Press("sbtHelp"); }).size(), 0);
    QTextBrowser *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QTextBrowser *>(w); b && b->isVisible())
            shown = b;
    QVERIFY(shown != nullptr);
    QVERIFY(shown->toPlainText().contains(QStringLiteral("Правила")));
    QFile::remove(path);
}

void WindowTest::ExitClosesWindow()
{
    WindowFixture t;
    t.Press("sbtStartNewGame");
    t.Press("sbtExit");
    QVERIFY(!t.Window.isVisible());
}

DESKTOP_TEST_MAIN(WindowTest, huntfield::GameStart())
#include "window_test.moc"
