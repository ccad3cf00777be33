// The counter window while a run goes, and the log through Qt's accessibility
// interfaces where a fault shows sooner than over the AT-SPI bus: what a run
// greys out, and the rows the log hands over on a log past the int range.
#include "counter_accessibility.h"
#include "counter_window.h"
#include "log_view.h"
#include "offscreen_test_support.h"
#include "placement_log.h"
#include "shown_log_view.h"
#include "try_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

using namespace placecount;
using desktop::test::Find;
using placecount::test::Shown;

namespace {

// The log's children: each row's name, in order.
QStringList ChildNames(QAccessibleInterface *list)
{
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    return names;
}

}  // namespace

class AccessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // While a box is up, only the commands are greyed out: every label, the
    // counts, the log and the grid look exactly as before the run.
    void RunLeavesTheTextsReadable()
    {
        desktop::test::QuietOffscreenPlatform quiet;
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Find<QCheckBox>(window, "cbo1")->setChecked(false);
        QTest::mouseClick(Find<QPushButton>(window, "btnRazm"), Qt::LeftButton);  // a log to show
        TRY_VERIFY(!window.RunGoing());
        Find<QCheckBox>(window, "cbo1")->setChecked(true);
        // The log's 23 rows overflow it once its scroll bar has been laid out.
        TRY_VERIFY(Find<LogView>(window, "lstProtokol")->verticalScrollBar()->isVisible());

        const QList<const char *> shownNames = {"Label1",          "lblWH",     "Label2",
                                                "lblNumTreasures", "lblNumVar", "lblNumVarFloat",
                                                "lstProtokol"};
        // The grid shows each placement as the run goes; it is only to stay enabled.
        const QList<const char *> gridName = {"dgPole"};
        const QList<const char *> commandNames = {"btnRazm",        "btnNumVar", "btnClear",
                                                  "Button3",        "Button4",   "tbWH",
                                                  "tbNumTreasures", "cbo1"};
        // The log's text as it shows in its viewport; its scroll bar may take
        // the inactive window's colours while the box has the focus.
        const auto look = [&window](const char *name) {
            QWidget *control = Find<QWidget>(window, name);
            if (auto *log = qobject_cast<LogView *>(control))
                control = log->viewport();
            return control->grab().toImage();
        };
        std::map<QByteArray, QImage> before;
        for (const char *name : shownNames)
            before[name] = look(name);

        // At the first box the log holds just what it held before the run.
        bool boxSeen = false;
        QStringList changed;  // the controls that looked otherwise at the box
        QStringList enabled;  // and those that were enabled then
        QTimer poll;
        poll.callOnTimeout([&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(top);
                if (boxSeen || box == nullptr || !box->isVisible())
                    continue;
                boxSeen = true;
                for (const char *name : shownNames)
                    if (look(name) != before[name])
                        changed << QString::fromLatin1(name);
                for (const QList<const char *> &names : {shownNames, commandNames, gridName})
                    for (const char *name : names)
                        if (Find<QWidget>(window, name)->isEnabled())
                            enabled << QString::fromLatin1(name);
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QStringLiteral("Остановить"))
                        button->click();
            }
        });
        poll.start(5);
        QTest::mouseClick(Find<QPushButton>(window, "btnRazm"), Qt::LeftButton);
        TRY_VERIFY(boxSeen);
        TRY_VERIFY(!window.RunGoing());
        QCOMPARE(changed.join(QLatin1Char(' ')), QString());
        enabled.sort();
        QStringList readable = {QStringLiteral("dgPole")};
        for (const char *name : shownNames)
            readable << QString::fromLatin1(name);
        readable.sort();
        QCOMPARE(enabled, readable);
        for (const char *name : commandNames)
            QVERIFY2(Find<QWidget>(window, name)->isEnabled(), name);
    }

    // 6 x 6 with 18 after 2 x 2 with 1: 86,213,785,373 lines. The list hands
    // over the rows in sight and the current row, each named by its line and
    // found again by its index and its place on the screen, however far down.
    void LogRowsPastTheIntRange()
    {
        PlacementLog log;
        QCOMPARE(log.Append({2, 2, 1, 1, 4}), 4);
        QCOMPARE(log.Append({6, 6, 18, 1, 9'075'135'300}), 9'075'135'300);
        LogView view(log);
        QVERIFY(Shown(view));
        const std::int64_t rows = view.RowCount();
        const int page = view.RowsPerPage();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Description),
                 QStringLiteral("В журнале 86213785373 строки"));

        const struct {
            const char *Step;
            std::function<void()> Do;
            std::int64_t FirstShown;
            bool CurrentAfter;  // the current row is out of sight, below
        } steps[] = {
            {"start", [] {}, 0, false},
            {"End", [&] { QTest::keyClick(&view, Qt::Key_End); }, rows - page, false},
            {"top", [&] { view.ScrollToRow(0); }, 0, true},
            {"past 2^31", [&] { view.ScrollToRow(std::int64_t{1} << 33); }, std::int64_t{1} << 33,
             true},
            {"Up", [&] { QTest::keyClick(&view, Qt::Key_Up); }, rows - page - 1, false},
        };
        for (const auto &step : steps) {
            step.Do();
            QStringList expected;
            for (std::int64_t row = step.FirstShown; row < step.FirstShown + page; ++row)
                expected << view.RowText(row);
            if (step.CurrentAfter)
                expected << view.RowText(view.CurrentRow());
            QCOMPARE(ChildNames(list), expected);
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *row = list->child(i);
                QCOMPARE(list->indexOfChild(row), i);
                QCOMPARE(row->parent(), list);
                const bool inSight = !step.CurrentAfter || i < page;
                QCOMPARE(row->state().offscreen, !inSight);
                if (inSight)
                    QCOMPARE(list->childAt(row->rect().center().x(), row->rect().center().y()),
                             row);
            }
        }
        QCOMPARE(view.CurrentRow(), rows - 2);
        QCOMPARE(list->child(page - 1)->text(QAccessible::Name), view.RowText(rows - 2));
        QVERIFY(list->child(page - 1)->state().selected);
    }

    // A range of rows reads as selected row by row and the current one alone as
    // focused, as a range grows, collapses, and takes all of a log past the int
    // range.
    void SelectedRangeReadsAsSelected()
    {
        PlacementLog log;
        QCOMPARE(log.Append({6, 6, 18, 1, 9'075'135'300}), 9'075'135'300);
        LogView view(log);
        QVERIFY(Shown(view));
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.setFocus();
        TRY_VERIFY(view.hasFocus());
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
        const int page = view.RowsPerPage();

        // Rows by their number from 1, as their description gives it.
        const auto number = [](QAccessibleInterface *row) {
            return row->text(QAccessible::Description).section(QLatin1Char(' '), 1, 1);
        };
        const auto range = [](int first, int last) {
            QStringList rows;
            for (int row = first; row <= last; ++row)
                rows << QString::number(row);
            return rows.join(QLatin1Char(' '));
        };
        const struct {
            const char *Step;
            std::function<void()> Do;
            QString Selected;  // rows in sight read as selected
            QString Focused;
        } steps[] = {
            {"click", [&] { view.SetCurrentRow(2); }, range(3, 3), QStringLiteral("3")},
            {"Shift+Down thrice",
             [&] {
                 for (int i = 0; i < 3; ++i)
                     QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
             },
             range(3, 6), QStringLiteral("6")},
            {"Down", [&] { QTest::keyClick(&view, Qt::Key_Down); }, range(7, 7),
             QStringLiteral("7")},
            {"Ctrl+A", [&] { QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier); },
             range(1, page), QStringLiteral("7")},
        };
        for (const auto &step : steps) {
            step.Do();
            QStringList selected;
            QStringList focused;
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *row = list->child(i);
                if (row->state().selected)
                    selected << number(row);
                if (row->state().focused)
                    focused << number(row);
            }
            QCOMPARE(selected.join(QLatin1Char(' ')), step.Selected);
            QCOMPARE(focused.join(QLatin1Char(' ')), step.Focused);
        }
        QCOMPARE(view.Selection().Count(), view.RowCount());
    }
};

DESKTOP_TEST_MAIN(AccessTest, placecount::CounterStart())
#include "access_test.moc"
