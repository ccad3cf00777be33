// Closing the counter window at awkward moments, the way the program runs: the
// window shown, the application's event loop running, a run started by a click
// from inside it, then the window's close box while a box or the progress is
// up. The event loop must end by itself with 0, the run must take no step after
// the close, and nothing may be left on the screen; the sanitized build checks
// that the process then ends cleanly.
#include "counter_window.h"
#include "log_view.h"
#include "offscreen_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <optional>

using namespace placecount;

namespace {

using desktop::test::Find;

}  // namespace

class CounterWindowExitTest : public QObject {
    Q_OBJECT

    std::optional<desktop::test::QuietOffscreenPlatform> quiet_;

private slots:
    void initTestCase() { quiet_.emplace(); }
    void cleanupTestCase() { quiet_.reset(); }

    void CloseBoxEndsTheProgram_data()
    {
        QTest::addColumn<bool>("oneAtATime");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("k");
        QTest::addColumn<qint64>("logLineLimit");
        QTest::addColumn<QString>("closeAt");  // box text it starts with, or "progress"
        QTest::addColumn<qint64>("logRows");   // left in the log, -1: some

        const qint64 roomy = PlacementLog::MostLines;
        QTest::newRow("placement box") << true << 2 << 1 << roomy << "Вариант: 3" << qint64{11};
        QTest::newRow("last box") << true << 2 << 1 << roomy << "Все варианты" << qint64{23};
        // 3 x 3 with 2 in 100 lines: 8 entries of 6 lines and 7 of 7 fit.
        QTest::newRow("full log box")
            << false << 3 << 2 << qint64{100} << "В журнале нет места" << qint64{97};
        QTest::newRow("progress") << false << 12 << 72 << roomy << "progress" << qint64{-1};
    }

    void CloseBoxEndsTheProgram()
    {
        QFETCH(bool, oneAtATime);
        QFETCH(int, side);
        QFETCH(int, k);
        QFETCH(qint64, logLineLimit);
        QFETCH(QString, closeAt);
        QFETCH(qint64, logRows);

        // As the program starts.
        CounterWindow window(logLineLimit);
        window.CentreOnScreen();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Find<QSlider>(window, "tbWH")->setValue(side);
        Find<QSlider>(window, "tbNumTreasures")->setValue(k);
        Find<QCheckBox>(window, "cbo1")->setChecked(oneAtATime);
        window.SetProgressDelay(0);

        const LogView *log = Find<LogView>(window, "lstProtokol");
        qint64 rowsAtClose = -1;  // the log's rows when the close box was clicked
        bool blockedByModal = false;
        QTimer watcher;
        watcher.callOnTimeout([&] {
            if (rowsAtClose >= 0)
                return;
            bool now = false;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (!top->isVisible())
                    continue;
                if (auto *box = qobject_cast<QMessageBox *>(top)) {
                    if (!box->text().startsWith(closeAt)) {
                        QTest::keyClick(box, Qt::Key_Return);
                        return;
                    }
                    now = true;
                } else if (top->objectName() == QStringLiteral("progressDialog")) {
                    now = closeAt == QStringLiteral("progress");
                }
            }
            if (!now)
                return;
            // The close box: the platform drops it for a window that a modal
            // one blocks, else delivers a spontaneous close event.
            blockedByModal = QGuiApplication::modalWindow() != nullptr;
            rowsAtClose = log->RowCount();
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::instance()->notify(window.windowHandle(), &close);
        });
        watcher.start(5);
        QTimer::singleShot(0, &window, [&window] {
            QTest::mouseClick(Find<QPushButton>(window, "btnRazm"), Qt::LeftButton);
        });
        // Should the loop never end by itself, end it with a code of our own, so
        // that the test reports the hang rather than being killed for it.
        QTimer hangGuard;
        hangGuard.setSingleShot(true);
        hangGuard.callOnTimeout([] { QCoreApplication::exit(99); });
        hangGuard.start(60'000);

        const int code = QApplication::exec();

        QVERIFY(rowsAtClose >= 0);
        QVERIFY(!blockedByModal);
        QCOMPARE(code, 0);
        QVERIFY(!window.isVisible());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->windowTitle()));
        QCOMPARE(log->RowCount(), rowsAtClose);
        if (logRows >= 0)
            QCOMPARE(log->RowCount(), logRows);
        else
            QVERIFY(log->RowCount() > 0);
    }
};

DESKTOP_TEST_MAIN(CounterWindowExitTest, placecount::CounterStart())
#include "counter_window_exit_test.moc"
