// The counter window, driven through its controls as a user would: layout,
// track bars, counts, the grid as it shows on screen, the log, the boxes, the
// progress with Cancel, a log that fills, the largest run one at a time, and
// closing in the middle of a run.
#include "app_fonts.h"
#include "closed_form.h"
#include "count_label.h"
#include "counter_window.h"
#include "field_grid.h"
#include "log_view.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace placecount;

namespace {

using desktop::test::Find;

// The grid as it shows on the screen, one character per cell: '.' white,
// 'X' black, 'o' grey-green, '?' anything else; rows joined by '/'.
QString ShownGrid(const CounterWindow &window)
{
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    const QWidget *grid = Find<QWidget>(window, "dgPole");
    const QPoint origin = grid->mapTo(&window, QPoint(0, 0));
    QString picture;
    for (int row = 0; row < MaxBoardSide; ++row) {
        if (row > 0)
            picture += QLatin1Char('/');
        for (int column = 0; column < MaxBoardSide; ++column) {
            const QColor colour = shot.pixelColor(origin + FieldGrid::CellCentre(column, row));
            if (colour == QColor(0xFF, 0xFF, 0xFF))
                picture += QLatin1Char('.');
            else if (colour == QColor(0x00, 0x00, 0x00))
                picture += QLatin1Char('X');
            else if (colour == QColor(0x97, 0xAF, 0xA0))
                picture += QLatin1Char('o');
            else
                picture += QLatin1Char('?');
        }
    }
    return picture;
}

// A 12 x 12 picture from the rows of the field ("X./.."), the rest grey-green.
QString GridPicture(const QString &field)
{
    const QStringList rows = field.isEmpty() ? QStringList() : field.split(QLatin1Char('/'));
    QStringList full;
    for (int row = 0; row < MaxBoardSide; ++row) {
        const QString cells = row < rows.size() ? rows[row] : QString();
        full << cells + QString(MaxBoardSide - cells.size(), QLatin1Char('o'));
    }
    return full.join(QLatin1Char('/'));
}

// Answers the window's message boxes as a user would, one action per box, and
// records what each box showed and what the window showed meanwhile.
class BoxCloser : public QObject {
public:
    enum class Act { Enter, Escape, CloseBox, ClickOk, ClickStop, CloseWindow };
    struct BoxSeen {
        QString Caption;
        QString Text;
        QStringList Buttons;
        QString Grid;
        qint64 LogRows;
        // Which window showed it, counted from 1 as they appear, and whether
        // the keyboard was in it.
        int Window;
        bool HasFocus;
    };

    BoxCloser(CounterWindow &window, QList<Act> acts) : window_(window), acts_(std::move(acts))
    {
        connect(&timer_, &QTimer::timeout, this, &BoxCloser::Poll);
        timer_.start(5);
    }

    QList<BoxSeen> Seen;

private:
    void Poll()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box == nullptr || !box->isVisible())
                continue;
            QCoreApplication::processEvents();  // let pending paints reach the screen
            QStringList buttons;
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            buttons.sort();
            if (!box->property("seenAs").isValid())
                box->setProperty("seenAs", ++windows_);
            Seen.append({box->windowTitle(), box->text(), buttons, ShownGrid(window_),
                         Find<LogView>(window_, "lstProtokol")->RowCount(),
                         box->property("seenAs").toInt(),
                         box->isAncestorOf(QApplication::focusWidget())});
            Act act = acts_.isEmpty() ? Act::Enter : acts_.takeFirst();
            switch (act) {
            case Act::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Act::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Act::CloseBox:
                box->close();
                break;
            case Act::ClickOk:
                box->button(QMessageBox::Ok)->click();
                break;
            case Act::ClickStop:
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QStringLiteral("Остановить"))
                        button->click();
                break;
            case Act::CloseWindow:
                window_.close();
                break;
            }
            return;
        }
    }

    CounterWindow &window_;
    QList<Act> acts_;
    QTimer timer_;
    int windows_ = 0;
};

// Clicks Cancel, or closes the window, as soon as the progress shows, and keeps
// what the progress showed then.
class ProgressWatcher : public QObject {
public:
    ProgressWatcher(CounterWindow &window, bool closeWindow)
        : window_(window), closeWindow_(closeWindow)
    {
        connect(&timer_, &QTimer::timeout, this, &ProgressWatcher::Poll);
        timer_.start(5);
    }

    bool Acted = false;
    QString ShownDone;  // the progress's labels, separated by '|'

    // The placements done that the progress showed, digits grouped or not; -1
    // when it showed none.
    qint64 DoneShown() const
    {
        static const QRegularExpression done(QStringLiteral("Размещено (.+?) из"));
        const QRegularExpressionMatch match = done.match(ShownDone);
        if (!match.hasMatch())
            return -1;
        QString digits = match.captured(1);
        digits.remove(QRegularExpression(QStringLiteral("\\D")));
        return digits.toLongLong();
    }

private:
    void Poll()
    {
        auto *dialog = window_.findChild<QDialog *>(QStringLiteral("progressDialog"));
        if (Acted || dialog == nullptr || !dialog->isVisible())
            return;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            ShownDone += label->text() + QLatin1Char('|');
        Acted = true;
        if (closeWindow_)
            window_.close();
        else
            Find<QPushButton>(*dialog, "btnCancel")->click();
    }

    CounterWindow &window_;
    bool closeWindow_;
    QTimer timer_;
};

}  // namespace

class CounterWindowTest : public QObject {
    Q_OBJECT

private:
    // Sets field side and treasure count through the track bars.
    static void Choose(CounterWindow &window, int side, int k)
    {
        Find<QSlider>(window, "tbWH")->setValue(side);
        Find<QSlider>(window, "tbNumTreasures")->setValue(k);
    }
    // Clicks a button; "Разместить клады" returns once its run has ended, as the
    // run goes on from the event loop.
    static void Click(CounterWindow &window, const char *button)
    {
        QSignalSpy ended(&window, &CounterWindow::RunEnded);
        QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
        if (qstrcmp(button, "btnRazm") == 0 && window.RunGoing())
            QVERIFY(ended.wait(60'000));
    }
    static void ShowOneAtATime(CounterWindow &window, bool on)
    {
        Find<QCheckBox>(window, "cbo1")->setChecked(on);
    }
    static QString CountText(const CounterWindow &window)
    {
        return Find<CountLabel>(window, "lblNumVar")->text();
    }
    static LogView *Log(const CounterWindow &window)
    {
        return Find<LogView>(window, "lstProtokol");
    }
    // The row of the last entry's number line in the log, -1 for none.
    static qint64 LastEntryRow(const CounterWindow &window)
    {
        const LogView *log = Log(window);
        qint64 row = log->RowCount() - 1;
        while (row >= 0 && !log->RowText(row).startsWith(QStringLiteral("Вариант: ")))
            --row;
        return row;
    }
    // The number of the last entry in the log.
    static qint64 LastEntryNumber(const CounterWindow &window)
    {
        return Log(window)->RowText(LastEntryRow(window)).section(QLatin1Char(' '), 1).toLongLong();
    }
    // The rows of the last entry in the log, as a field picture ("X./..").
    static QString LastEntryRows(const CounterWindow &window)
    {
        const qint64 number = LastEntryRow(window);
        QStringList rows;
        for (int r = 0; r < window.State().FieldHeight(); ++r)
            rows << Log(window)->RowText(number + 1 + r);
        return rows.join(QLatin1Char('/'));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void Layout_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");  // window, bold or log
        QTest::addColumn<int>("tab");       // -1: not a tab stop
        QTest::addColumn<QString>("state");

        const QString none;
        const auto row = [](const char *name, QRect geometry, const QString &text, const char *font,
                            int tab, const QString &state) {
            QTest::newRow(name) << geometry << text << QString::fromLatin1(font) << tab << state;
        };
        row("lblNumVar", {232, 8, 193, 21}, QStringLiteral("0"), "bold", -1, "right");
        row("lblNumVarFloat", {232, 35, 193, 21}, QStringLiteral("0"), "bold", -1, "right");
        row("btnNumVar", {312, 62, 113, 25}, QStringLiteral("Число вариантов"), "window", 2, none);
        // Reaches lblWH: its 71-pixel text does not fit in 70.
        row("Label1", {264, 102, 84, 13}, QStringLiteral("Размеры поля"), "window", -1, none);
        row("lblWH", {348, 97, 73, 21}, QStringLiteral("2 x 2"), "bold", -1, "right");
        row("tbWH", {259, 124, 162, 33}, none, "window", 3, "2..12 at 2");
        row("Label2", {264, 190, 70, 13}, QStringLiteral("Число кладов"), "window", -1, none);
        row("lblNumTreasures", {348, 185, 73, 21}, QStringLiteral("1"), "bold", -1, "right");
        row("Button4", {231, 212, 26, 25}, QStringLiteral("<"), "window", 6, none);
        row("tbNumTreasures", {259, 212, 162, 33}, none, "window", 4, "1..2 at 1");
        row("Button3", {427, 212, 26, 25}, QStringLiteral(">"), "window", 5, none);
        row("dgPole", {4, 6, 207, 207}, none, "window", 1, none);
        row("btnRazm", {4, 219, 207, 25}, QStringLiteral("Разместить клады"), "window", 0, none);
        row("cbo1", {4, 250, 201, 17}, QStringLiteral("Показывать по 1 размещению"), "window", 9,
            "ticked");
        row("lstProtokol", {456, 6, 213, 231}, none, "log", 7, "0 rows");
        row("btnClear", {459, 243, 210, 25}, QStringLiteral("Стереть"), "window", 8, none);
    }

    void Layout()
    {
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(int, tab);
        QFETCH(QString, state);

        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral(" Variants"));
        QCOMPARE(window.size(), QSize(671, 274));

        const QByteArray name = QTest::currentDataTag();
        auto *control = Find<QWidget>(window, name.constData());
        QCOMPARE(QRect(control->mapTo(&window, QPoint(0, 0)), control->size()), geometry);

        QString shownText;
        if (auto *label = qobject_cast<QLabel *>(control))
            shownText = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shownText = button->text();
        else if (auto *count = qobject_cast<CountLabel *>(control))
            shownText = count->text();
        QCOMPARE(shownText, text);

        // Pixel sizes, so that the look does not depend on the screen's dpi.
        const QFont expected = font == QStringLiteral("log")    ? AppFonts::LogFont()
                               : font == QStringLiteral("bold") ? AppFonts::BoldLabelFont()
                                                                : AppFonts::WindowFont();
        const QFontInfo actual(control->font());
        QCOMPARE(actual.family(), QFontInfo(expected).family());
        QCOMPARE(actual.pixelSize(), font == QStringLiteral("bold") ? 16 : 11);
        QCOMPARE(actual.bold(), font == QStringLiteral("bold"));
        if (font == QStringLiteral("log"))
            QCOMPARE(actual.family(), QStringLiteral("Liberation Mono"));
        else if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            QCOMPARE(actual.family(), QStringLiteral("Carlito"));

        // The tab order: walk the focus chain from "Разместить клады" over the tab stops.
        QList<QWidget *> stops;
        QWidget *first = Find<QWidget>(window, "btnRazm");
        QWidget *next = first;
        do {
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled())
                stops << next;
            next = next->nextInFocusChain();
        } while (next != first);
        QCOMPARE(stops.indexOf(control), tab);
        QCOMPARE(stops.size(), 10);

        QString shownState;
        if (auto *slider = qobject_cast<QSlider *>(control))
            shownState = QStringLiteral("%1..%2 at %3")
                             .arg(slider->minimum())
                             .arg(slider->maximum())
                             .arg(slider->value());
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            shownState = check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
        else if (auto *log = qobject_cast<LogView *>(control))
            shownState = QStringLiteral("%1 rows").arg(log->RowCount());
        else if (auto *label = qobject_cast<QLabel *>(control))
            shownState = label->alignment() & Qt::AlignRight ? QStringLiteral("right") : QString();
        else if (auto *count = qobject_cast<CountLabel *>(control))
            shownState = count->alignment() & Qt::AlignRight ? QStringLiteral("right") : QString();
        QCOMPARE(shownState, state);
    }

    void StartsBlankAndKeepsControlsInPlaceWhenResized()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(ShownGrid(window), GridPicture(QString()));
        QCOMPARE(window.State().FieldWidth, 2);
        QCOMPARE(window.State().CellCount(), 4);
        QCOMPARE(window.State().TreasureCount, 1);

        window.resize(900, 500);
        TRY_COMPARE(window.size(), QSize(900, 500));
        const QWidget *clear = Find<QWidget>(window, "btnClear");
        QCOMPARE(QRect(clear->mapTo(&window, QPoint(0, 0)), clear->size()),
                 QRect(459, 243, 210, 25));
        window.resize(300, 200);
        TRY_COMPARE(window.size(), QSize(300, 200));
        QCOMPARE(Find<QWidget>(window, "lstProtokol")->size(), QSize(213, 231));
    }

    void TrackBars_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sizeLabel");
        QTest::addColumn<int>("treasures");
        QTest::addColumn<int>("treasureMaximum");
        QTest::addColumn<int>("changes");  // treasure change events fired

        const auto steps = [](const char *text) { return QString::fromLatin1(text).split(' '); };
        QTest::newRow("> twice stops at 2") << steps("> >") << "2 x 2" << 2 << 2 << 1;
        QTest::newRow("< at 1 does nothing") << steps("<") << "2 x 2" << 1 << 2 << 0;
        QTest::newRow("side 12 keeps the count") << steps("side=12") << "12 x 12" << 1 << 72 << 0;
        QTest::newRow("12 x 12 with 72 back to 2 x 2")
            << steps("side=12 k=72 side=2") << "2 x 2" << 2 << 2 << 2;
        QTest::newRow("lower maximum above the count")
            << steps("side=12 k=10 side=5") << "5 x 5" << 10 << 12 << 1;
        QTest::newRow("> at 72 does nothing")
            << steps("side=12 k=72 >") << "12 x 12" << 72 << 72 << 1;
        QTest::newRow("< and > in turn") << steps("side=4 k=5 < < >") << "4 x 4" << 4 << 8 << 4;
        QTest::newRow("equal position fires nothing")
            << steps("k=1 side=2") << "2 x 2" << 1 << 2 << 0;
    }

    void TrackBars()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, sizeLabel);
        QFETCH(int, treasures);
        QFETCH(int, treasureMaximum);
        QFETCH(int, changes);

        CounterWindow window;
        auto *treasureBar = Find<QSlider>(window, "tbNumTreasures");
        QSignalSpy changed(treasureBar, &QSlider::valueChanged);
        for (const QString &step : steps) {
            if (step == QStringLiteral(">"))
                Click(window, "Button3");
            else if (step == QStringLiteral("<"))
                Click(window, "Button4");
            else if (step.startsWith(QStringLiteral("side=")))
                Find<QSlider>(window, "tbWH")->setValue(step.mid(5).toInt());
            else
                treasureBar->setValue(step.mid(2).toInt());
        }
        QCOMPARE(Find<QLabel>(window, "lblWH")->text(), sizeLabel);
        QCOMPARE(Find<QLabel>(window, "lblNumTreasures")->text(), QString::number(treasures));
        QCOMPARE(window.State().TreasureCount, treasures);
        QCOMPARE(treasureBar->value(), treasures);
        QCOMPARE(treasureBar->maximum(), treasureMaximum);
        const int side = sizeLabel.section(QLatin1Char(' '), 0, 0).toInt();
        QCOMPARE(window.State().FieldWidth, side);
        QCOMPARE(window.State().FieldHeight(), side);
        QCOMPARE(window.State().CellCount(), side * side);
        QCOMPARE(changed.count(), changes);
    }

    void ClosedForm_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("approx");

        const auto row = [](int side, int k, const char *locale, const char *exact,
                            const char *approx) {
            QTest::addRow("%d x %d with %d, %s", side, side, k, locale)
                << side << k << QString::fromLatin1(locale) << QString::fromLatin1(exact)
                << QString::fromLatin1(approx);
        };
        row(2, 1, "C", "4", "4");
        row(4, 8, "C", "12870", "12870");
        row(7, 24, "C", "63205303218876", "63205303218876");
        row(8, 24, "C", "250649105469666120", "2.50649105469666E17");
        row(8, 32, "C", "1832624140942590534", "1.83262414094259E18");
        row(12, 12, "C", "103619293824707388", "1.03619293824707E17");
        row(9, 29, "C", "8128782978756524100720", "8.12878297875652E21");
        row(12, 72, "C", "1480212998448786189993816895482588794876100", "1.48021299844879E42");
        row(8, 24, "de_DE", "250649105469666120", "2,50649105469666E17");
        row(12, 72, "ru_RU", "1480212998448786189993816895482588794876100", "1,48021299844879E42");
    }

    void ClosedForm()
    {
        QFETCH(int, side);
        QFETCH(int, k);
        QFETCH(QString, locale);
        QFETCH(QString, exact);
        QFETCH(QString, approx);

        QLocale::setDefault(QLocale(locale));
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Choose(window, side, k);
        Click(window, "btnNumVar");
        QLocale::setDefault(QLocale::c());

        auto *count = Find<CountLabel>(window, "lblNumVar");
        QCOMPARE(count->text(), exact);
        QCOMPARE(count->toolTip(), exact);
        QCOMPARE(Find<QLabel>(window, "lblNumVarFloat")->text(), approx);
        // The float's text always fits its box.
        QVERIFY(QFontMetrics(AppFonts::BoldLabelFont()).horizontalAdvance(approx) <= 193);
    }

    // Every count the window offers shows either whole, in a font no smaller than
    // the window's, or as its true head and tail digits with the true number of
    // digits, and fits its box either way.
    void CountLabelNeverMisleads()
    {
        CountLabel label;
        label.setFont(AppFonts::BoldLabelFont());
        label.resize(193, 21);
        const QRegularExpression shortened(
            QStringLiteral("^(\\d+)…(\\d+) \\((\\d+) цифр[аы]?\\)$"));
        int shrunk = 0;
        int shortenedCount = 0;
        for (int side = 2; side <= 12; ++side) {
            for (int k = 1; k <= side * side / 2; ++k) {
                const QString digits =
                    QString::fromStdString(ClosedFormCount(side * side, k).Exact.str());
                label.SetValue(digits);
                QCOMPARE(label.text(), digits);
                const QString shown = label.ShownText();
                const QFont font = label.ShownFont();
                QVERIFY(font.bold());
                QVERIFY(font.pixelSize() >= 11 && font.pixelSize() <= 16);
                QVERIFY2(QFontMetrics(font).horizontalAdvance(shown) <= 193, qPrintable(shown));
                if (shown == digits) {
                    shrunk += font.pixelSize() < 16 ? 1 : 0;
                    continue;
                }
                ++shortenedCount;
                QCOMPARE(font.pixelSize(), 11);
                const QRegularExpressionMatch match = shortened.match(shown);
                QVERIFY2(match.hasMatch(), qPrintable(shown));
                QVERIFY(digits.startsWith(match.captured(1)));
                QVERIFY(digits.endsWith(match.captured(2)));
                QVERIFY(match.captured(1).size() + match.captured(2).size() < digits.size());
                QCOMPARE(match.captured(3).toInt(), digits.size());
                QVERIFY2(match.captured(1).size() >= 10, qPrintable(shown));
            }
        }
        QVERIFY(shrunk > 0);
        QVERIFY(shortenedCount > 0);
        label.SetValue(QStringLiteral("21"));
        QCOMPARE(label.ShownText(), QStringLiteral("21"));
        QCOMPARE(label.ShownFont().pixelSize(), 16);
    }

    void EnumerationShowsTheLastPlacementOnTheGrid()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowOneAtATime(window, false);
        BoxCloser closer(window, {});
        ProgressWatcher watcher(window, false);

        Choose(window, 3, 2);
        Click(window, "btnRazm");
        QCOMPARE(CountText(window), QStringLiteral("36"));
        TRY_COMPARE(ShownGrid(window), GridPicture(QStringLiteral(".../.../.XX")));

        // A new size leaves the picture until the next enumeration.
        Choose(window, 2, 1);
        QTest::qWait(20);
        QCOMPARE(ShownGrid(window), GridPicture(QStringLiteral(".../.../.XX")));

        Click(window, "btnRazm");
        QCOMPARE(CountText(window), QStringLiteral("4"));
        QCOMPARE(Find<QLabel>(window, "lblNumVarFloat")->text(), QStringLiteral("0"));
        TRY_COMPARE(ShownGrid(window), GridPicture(QStringLiteral("../.X")));
        QVERIFY(closer.Seen.isEmpty());
        QVERIFY(!watcher.Acted);  // short runs show no progress

        // Both runs are in the log, each numbered from 1.
        const LogView *log = Log(window);
        const qint64 threeByThree = 36 * 7 - 8;  // entries with a treasure in cell 0 are shorter
        QCOMPARE(log->RowCount(), threeByThree + 23);
        QCOMPARE(log->RowText(0), QStringLiteral("Вариант: 1"));
        QCOMPARE(log->RowText(threeByThree), QStringLiteral("Вариант: 1"));
        QCOMPARE(log->RowText(log->RowCount() - 4), QStringLiteral(".X"));
        QCOMPARE(log->RowText(log->RowCount() - 2), QStringLiteral("4 = 3+1"));
    }

    void ClearEmptiesTheLogOnly()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowOneAtATime(window, false);
        Choose(window, 2, 2);
        Click(window, "btnRazm");
        Click(window, "btnNumVar");
        Log(window)->SetCurrentRow(5);
        const QString grid = ShownGrid(window);

        Click(window, "btnClear");
        QCOMPARE(Log(window)->RowCount(), 0);
        QCOMPARE(Log(window)->CurrentRow(), -1);
        QCOMPARE(Log(window)->verticalScrollBar()->maximum(), 0);
        QTest::qWait(20);
        QCOMPARE(ShownGrid(window), grid);
        QCOMPARE(CountText(window), QStringLiteral("6"));
        QCOMPARE(Find<QLabel>(window, "lblNumVarFloat")->text(), QStringLiteral("6"));
        QCOMPARE(Find<QLabel>(window, "lblWH")->text(), QStringLiteral("2 x 2"));
        QCOMPARE(window.State().TreasureCount, 2);
        QVERIFY(!Find<QCheckBox>(window, "cbo1")->isChecked());

        // The log takes new entries after being emptied.
        Click(window, "btnRazm");
        QCOMPARE(Log(window)->RowCount(), 6 * 6 - 3);
        QCOMPARE(Log(window)->RowText(0), QStringLiteral("Вариант: 1"));
    }

    // Each box shows while the grid shows its placement and the log holds the
    // entries before it; Enter, Escape, the close box and OK all go on. A
    // button answers in the box, which stays up with the next text and the
    // keyboard; after the close box, the next box is a window of its own.
    void OneAtATimeBoxes()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        using Act = BoxCloser::Act;
        BoxCloser closer(window,
                         {Act::Enter, Act::Escape, Act::CloseBox, Act::ClickOk, Act::Enter});
        Click(window, "btnRazm");

        const QStringList withStop = {QStringLiteral("OK"), QStringLiteral("Остановить")};
        const QStringList okOnly = {QStringLiteral("OK")};
        const struct {
            const char *Text;
            const char *Grid;
            qint64 LogRows;
            QStringList Buttons;
            int Window;
        } expected[] = {
            {"Вариант: 1", "X./..", 0, withStop, 1},     {"Вариант: 2", ".X/..", 5, withStop, 1},
            {"Вариант: 3", "../X.", 11, withStop, 1},    {"Вариант: 4", "../.X", 17, withStop, 2},
            {"Все варианты: 4", "../.X", 23, okOnly, 2},
        };
        QCOMPARE(closer.Seen.size(), int(std::size(expected)));
        for (int i = 0; i < closer.Seen.size(); ++i) {
            const BoxCloser::BoxSeen &seen = closer.Seen[i];
            QCOMPARE(seen.Caption, QStringLiteral("Variants"));
            QCOMPARE(seen.Text, QString::fromUtf8(expected[i].Text));
            QCOMPARE(seen.Buttons, expected[i].Buttons);
            QCOMPARE(seen.Grid, GridPicture(QString::fromLatin1(expected[i].Grid)));
            QCOMPARE(seen.LogRows, expected[i].LogRows);
            QCOMPARE(seen.Window, expected[i].Window);
            QVERIFY(seen.HasFocus);
        }
        QCOMPARE(CountText(window), QStringLiteral("4"));
        QVERIFY(window.isVisible());
        QVERIFY(Find<QWidget>(window, "btnRazm")->isEnabled());
    }

    // "Остановить": no more boxes, the count label as it was, the log up to the
    // placement before, the grid at the stopped placement.
    void StopAtABox()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Choose(window, 3, 1);
        Click(window, "btnNumVar");
        Choose(window, 2, 1);
        using Act = BoxCloser::Act;
        BoxCloser closer(window, {Act::Enter, Act::Enter, Act::ClickStop});
        Click(window, "btnRazm");

        QCOMPARE(closer.Seen.size(), 3);
        QCOMPARE(closer.Seen.last().Text, QStringLiteral("Вариант: 3"));
        QCOMPARE(CountText(window), QStringLiteral("9"));
        QCOMPARE(Log(window)->RowCount(), 5 + 6);
        TRY_COMPARE(ShownGrid(window), GridPicture(QStringLiteral("../X.")));
        QVERIFY(Find<QWidget>(window, "btnRazm")->isEnabled());
    }

    // Cancel in the progress: the run stops at the progress step where the
    // click is handled, so the last entry logged is the placement the progress
    // showed at the click; the count label as it was, the log ends with a whole
    // entry, the grid shows it. 12 x 12 with 72 would never end by itself.
    void CancelInTheProgress()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowOneAtATime(window, false);
        window.SetProgressDelay(0);
        Choose(window, 12, 72);
        BoxCloser closer(window, {});
        ProgressWatcher watcher(window, false);
        Click(window, "btnRazm");

        QVERIFY(watcher.Acted);
        QVERIFY2(watcher.DoneShown() > 0, qPrintable(watcher.ShownDone));
        QCOMPARE(LastEntryNumber(window), watcher.DoneShown());
        const QString shown = QString(watcher.ShownDone).remove(QLocale().groupSeparator());
        QVERIFY2(shown.contains(QStringLiteral(" из 1480212998448786189993816895482588794876100")),
                 qPrintable(watcher.ShownDone));
        QVERIFY2(watcher.ShownDone.contains(QStringLiteral("Осталось около ")),
                 qPrintable(watcher.ShownDone));
        QVERIFY(closer.Seen.isEmpty());
        QCOMPARE(CountText(window), QStringLiteral("0"));
        QVERIFY(window.isVisible());
        const qint64 rows = Log(window)->RowCount();
        QVERIFY(rows > 0);
        // Entries 1 to N whole: every one so far has a treasure in cell 0, so
        // 12 rows and 3 more lines.
        QCOMPARE(rows, watcher.DoneShown() * 15);
        QCOMPARE(Log(window)->RowText(rows - 1), QString());
        TRY_COMPARE(ShownGrid(window), GridPicture(LastEntryRows(window)));
        QVERIFY(!window.findChild<QDialog *>(QStringLiteral("progressDialog"))->isVisible());
    }

    // A log that fills during a run ends it there with one error box: the
    // lines that fit stay, the grid shows the placement that did not fit, the
    // count label keeps its text. No run is refused before it starts.
    void FullLogEndsTheRun()
    {
        CounterWindow window(40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowOneAtATime(window, false);
        Click(window, "btnRazm");  // 2 x 2 with 1: 23 lines, 17 left
        QCOMPARE(Log(window)->RowCount(), 23);

        Choose(window, 2, 2);  // three entries of 5 lines fit, the fourth (6) does not
        BoxCloser closer(window, {});
        Click(window, "btnRazm");
        QCOMPARE(closer.Seen.size(), 1);
        const BoxCloser::BoxSeen &box = closer.Seen.first();
        QCOMPARE(box.Caption, QStringLiteral("Variants"));
        QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(box.Text, QStringLiteral("В журнале нет места для варианта 4: перебор прерван."));
        QCOMPARE(Log(window)->RowCount(), 38);
        QCOMPARE(Log(window)->RowText(33), QStringLiteral("Вариант: 3"));
        QCOMPARE(CountText(window), QStringLiteral("4"));
        TRY_COMPARE(ShownGrid(window), GridPicture(QStringLiteral(".X/X.")));
        QVERIFY(Find<QWidget>(window, "btnRazm")->isEnabled());

        // "Стереть" empties it at once, and the same run then finishes.
        Click(window, "btnClear");
        QCOMPARE(Log(window)->RowCount(), 0);
        Click(window, "btnRazm");
        QCOMPARE(CountText(window), QStringLiteral("6"));
        QCOMPARE(Log(window)->RowCount(), 33);
    }

    // The largest field with the most treasures, one at a time: its first box
    // comes at once, and "Остановить" at the second ends the run with the
    // entry of the first placement logged.
    void LargestRunStepsOneAtATime()
    {
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Choose(window, 12, 72);
        using Act = BoxCloser::Act;
        BoxCloser closer(window, {Act::Enter, Act::ClickStop});
        Click(window, "btnRazm");
        QCOMPARE(closer.Seen.size(), 2);
        QCOMPARE(closer.Seen[0].Text, QStringLiteral("Вариант: 1"));
        QCOMPARE(closer.Seen[1].Text, QStringLiteral("Вариант: 2"));
        QStringList logged;
        for (qint64 row = 0; row < Log(window)->RowCount(); ++row)
            logged << Log(window)->RowText(row);
        QStringList expected{QStringLiteral("Вариант: 1")};
        for (int row = 0; row < 6; ++row)
            expected << QString(12, QLatin1Char('X'));
        for (int row = 0; row < 6; ++row)
            expected << QString(12, QLatin1Char('.'));
        expected << QString() << QString();
        QCOMPARE(logged, expected);
        QCOMPARE(CountText(window), QStringLiteral("0"));
        // The grid shows placement 2: cells 0 to 70 and cell 72.
        QStringList second;
        for (int row = 0; row < 12; ++row)
            second << QString(12, row < 6 ? QLatin1Char('X') : QLatin1Char('.'));
        second[5][11] = QLatin1Char('.');
        second[6][0] = QLatin1Char('X');
        TRY_COMPARE(ShownGrid(window), GridPicture(second.join(QLatin1Char('/'))));
    }

    // Closing the window during a run closes it at once and ends the run
    // there, whether a box or the progress is up: no box after the close, and
    // the last entry logged is the one the progress showed.
    void CloseDuringARun_data()
    {
        QTest::addColumn<bool>("oneAtATime");
        QTest::newRow("box open") << true;
        QTest::newRow("progress shown") << false;
    }

    void CloseDuringARun()
    {
        QFETCH(bool, oneAtATime);
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShowOneAtATime(window, oneAtATime);
        using Act = BoxCloser::Act;
        window.SetProgressDelay(0);
        if (oneAtATime)
            Choose(window, 2, 1);
        else
            Choose(window, 12, 72);
        BoxCloser closer(window, {Act::Enter, Act::CloseWindow});
        ProgressWatcher watcher(window, true);
        Click(window, "btnRazm");

        QVERIFY(!window.isVisible());
        // With no window left on screen, the program's event loop ends.
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
        QCOMPARE(CountText(window), QStringLiteral("0"));
        if (oneAtATime) {
            QCOMPARE(closer.Seen.size(), 2);
            QCOMPARE(Log(window)->RowCount(), 5);
        } else {
            QVERIFY(closer.Seen.isEmpty());
            QVERIFY(watcher.Acted);
            QVERIFY2(watcher.DoneShown() > 0, qPrintable(watcher.ShownDone));
            QCOMPARE(LastEntryNumber(window), watcher.DoneShown());
        }
    }
};

DESKTOP_TEST_MAIN(CounterWindowTest, placecount::CounterStart())
#include "counter_window_test.moc"
