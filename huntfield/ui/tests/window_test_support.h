// Helpers shared by the game window's tests: the one fixture of a window whose
// treasures and clock the test holds, the cell pictures and the glyph strips, the
// size menu's items, and reading and answering the message boxes it shows
// offscreen; finding named controls and quieting the offscreen platform come from
// the helpers both programs' tests share.
#pragma once

#include "board_panel.h"
#include "cell_widget.h"
#include "game_window.h"
#include "offscreen_test_support.h"
#include "random_source.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace huntfield::test {

// The colours of the number on an opened cell.
inline const QColor TreasureNumberColour(0xFF, 0xFF, 0x00);
inline const QColor EmptyNumberColour(0x00, 0x00, 0xFF);

using desktop::test::Find;
using desktop::test::QuietOffscreenPlatform;

// A picture of the game's resources, as a cell keeps it.
inline QImage ResourcePicture(const char *path)
{
    return QImage(QLatin1String(path)).convertToFormat(QImage::Format_RGB32);
}

// Places the treasures where a text picture puts its "T"s: the game draws a
// column and then a row for each treasure. Once they are used up, every draw is
// 0, so a picture of just "T" puts every treasure at (0, 0).
class PictureRandom final : public RandomSource {
public:
    explicit PictureRandom(const std::vector<const char *> &rows = {})
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; rows[r][c] != '\0'; ++c)
                if (rows[r][c] == 'T')
                    spots_.emplace_back(c, static_cast<int>(r));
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

// The game window's millisecond clock, set by the test.
struct TestClock {
    std::shared_ptr<std::uint64_t> Now;

    explicit TestClock(std::uint64_t start) : Now(std::make_shared<std::uint64_t>(start)) {}
    GameWindow::TickSource Source() const
    {
        return [now = Now] { return *now; };
    }
};

// The game window as a test drives it: its treasures where a text picture puts
// them (see PictureRandom), its clock in the test's hands, shown and active so
// that it takes keys, and the offscreen platform's notes quieted.
struct WindowFixture {
    explicit WindowFixture(const std::vector<const char *> &treasures = {})
        : Window(std::make_unique<PictureRandom>(treasures), Clock.Source())
    {
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
    }

    BoardPanel *Board() const { return Window.Board(); }
    // The widget of the cell at (c, r) of the current board, or null.
    CellWidget *CellAt(int c, int r) const { return Window.Board()->CellAt(c, r); }
    QString Label(const char *name) const { return Find<QLabel>(Window, name)->text(); }
    template <typename T = QToolButton>
    T *Widget(const char *name) const
    {
        return Find<T>(Window, name);
    }
    // A left click on the cell at (c, r) with modifiers held.
    void Click(int c, int r, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(CellAt(c, r), Qt::LeftButton, modifiers);
    }
    // A left click on the named button.
    void Press(const char *button) { QTest::mouseClick(Widget(button), Qt::LeftButton); }
    // The key, times over, to the widget that has the keyboard, else to the window.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int times = 1)
    {
        QWidget *to =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &Window;
        for (int i = 0; i < times; ++i)
            QTest::keyClick(to, key, modifiers);
    }

    QuietOffscreenPlatform Quiet;  // first, so it covers the window's making too
    TestClock Clock{5'000'000};
    std::uint64_t &Now = *Clock.Now;
    GameWindow Window;
};

// A message box as the player saw it.
struct SeenBox {
    QString Text;
    QString Caption;
    QMessageBox::StandardButtons Buttons;
};

// Whether glyph shows frame `frame` of strip, a row of square frames side device
// pixels wide: the strip's background colour, its bottom-left pixel, shows
// transparent, every other pixel as it is. A glyph of the right size that differs
// puts the first pixel that does in firstDifference, if given.
inline bool ShowsFrame(const QPixmap &glyph, const QImage &strip, int frame, int side,
                       QPoint *firstDifference = nullptr)
{
    const QImage shown = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb background = strip.pixel(0, strip.height() - 1);
    if (shown.size() != QSize(side, side))
        return false;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb want = strip.pixel(frame * side + x, y);
            const QRgb got = shown.pixel(x, y);
            if (want == background ? qAlpha(got) != 0 : got != want) {
                if (firstDifference != nullptr)
                    *firstDifference = QPoint(x, y);
                return false;
            }
        }
    return true;
}

// The item of the size menu with that object name.
inline QAction *SizeItem(const GameWindow &window, const char *name)
{
    return Find<QMenu>(window, "PopupMenu1")->findChild<QAction *>(QLatin1String(name));
}

// The message box up now, or null.
inline QMessageBox *MessageBoxUp()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

inline SeenBox Seen(const QMessageBox &box)
{
    return {box.text(), box.windowTitle(), box.standardButtons()};
}

// How a test answers a message box: with the box's first button, or with Escape
// as a player at the keyboard would.
enum class BoxAnswer { FirstButton, Escape };

// Runs action and closes every message box it opens with answer; whileOpen runs
// while a box is up, before the answer. A box is shown without waiting: those
// still up when action returns are answered then, the last opened first; those
// that come up while action turns the event loop, as they come. Returns the
// boxes seen.
inline QList<SeenBox> CloseBoxesDuring(const std::function<void()> &action,
                                       BoxAnswer answer = BoxAnswer::FirstButton,
                                       const std::function<void()> &whileOpen = {})
{
    QList<SeenBox> seen;
    auto answerUp = [&] {
        QMessageBox *box = MessageBoxUp();
        if (box == nullptr)
            return false;
        seen.append(Seen(*box));
        if (whileOpen)
            whileOpen();
        if (answer == BoxAnswer::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->buttons().constFirst()->click();
        return true;
    };
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, answerUp);
    poll.start();
    action();
    poll.stop();
    while (answerUp()) {
    }
    return seen;
}

}  // namespace huntfield::test
