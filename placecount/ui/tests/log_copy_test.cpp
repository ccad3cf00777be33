// Copying the log's selected lines from the counter window: a few lines after a
// run, exactly as the log shows them, by Ctrl+C and by the log's menu; and a
// selection of every line of a log past a million lines, which is refused in
// a box without touching the clipboard or the memory, next to the largest copy
// that is taken.
#include "counter_window.h"
#include "line_selection.h"
#include "log_view.h"
#include "offscreen_test_support.h"
#include "try_support.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <unistd.h>

using namespace placecount;
using desktop::test::Find;

namespace {

// The process's resident memory in bytes.
qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

QMessageBox *ShownBox()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(top); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

// A run of "Разместить клады" without boxes on side x side with k treasures,
// started; stopping it is left to the caller.
void StartRun(CounterWindow &window, int side, int k)
{
    Find<QCheckBox>(window, "cbo1")->setChecked(false);
    Find<QSlider>(window, "tbWH")->setValue(side);
    Find<QSlider>(window, "tbNumTreasures")->setValue(k);
    QTest::mouseClick(Find<QPushButton>(window, "btnRazm"), Qt::LeftButton);
}

// The log, shown and holding the keyboard, as after a click on it.
LogView *FocusedLog(CounterWindow &window)
{
    auto *log = Find<LogView>(window, "lstProtokol");
    window.activateWindow();
    // The tests that use the log check its focus, and so that this came.
    static_cast<void>(QTest::qWaitForWindowActive(&window));
    log->setFocus();
    return log;
}

}  // namespace

class LogCopyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Lines 1 to 6 of 2 x 2 with 1, chosen by a click and a Shift+click, and
    // then 4 lines with an empty one inside by Shift+Down and the menu: the
    // clipboard holds them as the log shows them, joined by newlines.
    void CopiesTheSelectedLines()
    {
        desktop::test::QuietOffscreenPlatform quiet;
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StartRun(window, 2, 1);
        TRY_VERIFY(!window.RunGoing());
        LogView *log = FocusedLog(window);
        TRY_VERIFY(log->hasFocus());
        QCOMPARE(log->RowCount(), 23);

        const auto band = [](int row) { return QPoint(20, row * LogView::RowHeight + 5); };
        QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, band(0));
        QTest::mouseClick(log->viewport(), Qt::LeftButton, Qt::ShiftModifier, band(5));
        QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Вариант: 1\nX.\n..\n\n\nВариант: 2"));

        QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, band(6));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(log, Qt::Key_Down, Qt::ShiftModifier);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(),
                                  log->mapToGlobal(QPoint()));
        QApplication::sendEvent(log->viewport(), &menuKey);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Копировать"));
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(".X\n..\n\n4 = 1+3"));
        QVERIFY(ShownBox() == nullptr);
    }

    // 6 x 6 with 18, stopped past a million lines: Ctrl+A and Ctrl+C show one
    // box with the count and the limit, the clipboard keeps its text and the
    // memory stays put. A million lines, the most, are copied.
    void RefusesACopyPastTheLimit()
    {
        desktop::test::QuietOffscreenPlatform quiet;
        CounterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SetProgressDelay(0);
        StartRun(window, 6, 18);
        auto *log = Find<LogView>(window, "lstProtokol");
        TRY_VERIFY_WITH_TIMEOUT(log->RowCount() > 2 * LineSelection::MostCopied, 60000);
        Find<QPushButton>(*window.findChild<QDialog *>(QStringLiteral("progressDialog")),
                          "btnCancel")
            ->click();
        TRY_VERIFY(!window.RunGoing());
        const std::int64_t rows = log->RowCount();
        FocusedLog(window);
        TRY_VERIFY(log->hasFocus());

        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        const qint64 before = ResidentBytes();
        QTest::keyClick(log, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(log->Selection().Count(), rows);
        QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
        TRY_VERIFY(ShownBox() != nullptr);
        QMessageBox *box = ShownBox();
        QCOMPARE(box->windowTitle(), QStringLiteral("Variants"));
        QCOMPARE(box->text(), QStringLiteral("Выделено строк: %1. Скопировать можно не больше "
                                             "1000000 строк.")
                                  .arg(rows));
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(box->isModal());
        QTest::keyClick(box, Qt::Key_Return);
        TRY_VERIFY(ShownBox() == nullptr);
        const qint64 after = ResidentBytes();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY2(after - before < 50 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 bytes more").arg(after - before)));

        // One line more than the limit is refused, the limit itself is copied.
        log->SetCurrentRow(1);
        log->ExtendToRow(LineSelection::MostCopied + 1);
        QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
        TRY_VERIFY(ShownBox() != nullptr);
        ShownBox()->button(QMessageBox::Ok)->click();
        TRY_VERIFY(ShownBox() == nullptr);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        log->ExtendToRow(LineSelection::MostCopied);
        QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.count(QLatin1Char('\n')), LineSelection::MostCopied - 1);
        QVERIFY(copied.startsWith(log->RowText(1) + QLatin1Char('\n')));
        QVERIFY(copied.endsWith(QLatin1Char('\n') + log->RowText(LineSelection::MostCopied)));
        QVERIFY(ShownBox() == nullptr);
    }
};

DESKTOP_TEST_MAIN(LogCopyTest, placecount::CounterStart())
#include "log_copy_test.moc"
