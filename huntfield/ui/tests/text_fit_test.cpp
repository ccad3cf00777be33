// Every fixed text of the game's window shows whole in its box, in the
// desktop's language: ctest runs it once per desktop language (LANG), with the
// language installed as the program installs it.
#include "caption_room.h"
#include "text_fit_support.h"
#include "window_test_support.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

using namespace huntfield;
using namespace huntfield::test;

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    void StatusColumn();
    void StatusColumnAtItsLargest();
    void PauseCoverLines();
    void BoxKeepsRoomForItsCaption();
};

// The labels as they read before the first game: their fixed captions with the
// counts they start with.
void TextFitTest::StatusColumn()
{
    WindowFixture t;
    desktop::test::CheckTextsFit(t.Window, {"lblWH", "lblTime", "lblHod", "lblNumTreasures",
                                            "lblNumMyTreasures", "lblRest"});
}

// The clock and the move counter at their widest: the last second of the hour
// and every cell of the largest board opened.
void TextFitTest::StatusColumnAtItsLargest()
{
    WindowFixture t;
    t.Window.ShowTime("59 : 59");
    t.Window.ShowMoveCount(12 * 12);
    desktop::test::CheckTextsFit(t.Window, {"lblTime", "lblHod"});
}

// The cover wraps a long line wherever a word ends: each of its lines fits the
// cover as written, so the key's name is never broken from the key.
void TextFitTest::PauseCoverLines()
{
    WindowFixture t({"T..."});
    t.Press("sbtStartNewGame");
    t.Key(Qt::Key_P);
    const auto *cover = t.Board()->findChild<QLabel *>(QStringLiteral("PauseCover"));
    QVERIFY(cover != nullptr && cover->isVisible());
    const QFontMetrics metrics = cover->fontMetrics();
    const int room = cover->contentsRect().width() - 2 * cover->margin();
    for (const QString &line : cover->text().split(QLatin1Char('\n'))) {
        const int needed = metrics.horizontalAdvance(line);
        qInfo("\"%s\": needs %d of %d pixels", qPrintable(line), needed, room);
        QVERIFY2(needed <= room, qPrintable(line));
    }
}

// The stop's boxes say little under their caption: each is as wide as the
// caption needs in a window manager's title bar.
void TextFitTest::BoxKeepsRoomForItsCaption()
{
    WindowFixture t({"T..."});
    t.Press("sbtStartNewGame");
    QStringList narrow;
    const auto measure = [&narrow] {
        const QMessageBox *box = MessageBoxUp();
        const int room = desktop::CaptionRoom(box->windowTitle());
        qInfo("\"%s\": %d pixels wide, the caption needs %d", qPrintable(box->windowTitle()),
              box->width(), room);
        if (room <= 0 || box->width() < room)
            narrow << box->windowTitle();
    };
    const QList<SeenBox> seen =
        CloseBoxesDuring([&] { t.Press("sbtStop"); }, BoxAnswer::FirstButton, measure);
    QVERIFY(!seen.isEmpty());
    QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QLatin1Char('\n'))));
}

DESKTOP_TEST_MAIN(TextFitTest, huntfield::GameStart())
#include "text_fit_test.moc"
