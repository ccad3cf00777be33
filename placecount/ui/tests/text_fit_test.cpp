// Every fixed text of the counter's labels, buttons and check box shows whole
// in its box, in the desktop's language: ctest runs it once per desktop
// language (LANG), with the language installed as the program installs it. The
// two counts are left out: they shorten a long count themselves.
#include "caption_room.h"
#include "counter_window.h"
#include "offscreen_test_support.h"
#include "text_fit_support.h"
#include "try_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace placecount;

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void Controls();
    void BoxKeepsRoomForItsCaption();
};

void TextFitTest::Controls()
{
    const desktop::test::QuietOffscreenPlatform quiet;
    CounterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    desktop::test::CheckTextsFit(window,
                                 {"btnNumVar", "Label1", "lblWH", "Label2", "lblNumTreasures",
                                  "Button4", "Button3", "btnRazm", "cbo1", "btnClear"});
}

// A one-treasure run's first box says little under its caption: the box is as
// wide as the caption needs in a window manager's title bar.
void TextFitTest::BoxKeepsRoomForItsCaption()
{
    const desktop::test::QuietOffscreenPlatform quiet;
    CounterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QSlider *>(QStringLiteral("tbNumTreasures"))->setValue(1);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnRazm")), Qt::LeftButton);
    QMessageBox *box = nullptr;
    TRY_VERIFY((box = window.findChild<QMessageBox *>()) != nullptr && box->isVisible());
    const int room = desktop::CaptionRoom(box->windowTitle());
    qInfo("\"%s\": %d pixels wide, the caption needs %d", qPrintable(box->windowTitle()),
          box->width(), room);
    QVERIFY(room > 0);
    QVERIFY(box->width() >= room);
    window.close();
}

DESKTOP_TEST_MAIN(TextFitTest, placecount::CounterStart())
#include "text_fit_test.moc"
