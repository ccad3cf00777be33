#include "caption_room.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace desktop {

namespace {

// openbox's default theme draws the title in "sans", bold, 8 points: 10.7
// pixels at 96 dots per inch, taken as 11 so that no rounding cuts it. Beside
// the title's own width the bar takes 110 pixels of the client's width: its
// border, the window icon, the iconify, maximize and close buttons, their gaps
// and the label's padding (measured under openbox in Xvfb: a caption 105 pixels
// wide shows whole from a client width of 215, cut at 210). A few pixels more
// allow for the two font engines measuring a caption apart.
constexpr int TitlePixels = 11;
constexpr int TitleBarDecoration = 110;
constexpr int Slack = 4;

}  // namespace

int CaptionRoom(const QString &caption)
{
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    font.setPixelSize(TitlePixels);
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarDecoration + Slack;
}

void FitCaption(QMessageBox &box)
{
    // A box sizes itself to its grid at every show; a spacer across the grid's
    // last row is the one width it keeps.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (grid == nullptr)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionRoom(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace desktop
