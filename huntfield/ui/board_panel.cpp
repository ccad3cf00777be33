#include "board_panel.h"

#include "cell_widget.h"
#include "fonts.h"
#include "ratio_picture.h"

#include <QAccessible>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace huntfield {

namespace {

const QColor SandColour(0xCE, 0xAD, 0x73);
const QColor GreenColour(0x00, 0xDF, 0x4A);
// Also the colour of the cover's text, so a change here shows there too.
const QColor TreasureNumberColour(0xFF, 0xFF, 0x00);
const QColor EmptyNumberColour(0x00, 0x00, 0xFF);

// A cell picture from the resources, at the screen's resolution: the numbers
// are painted into it at that resolution. A build without them still shows a
// board that can be played: a flat tile of the picture's main colour.
QImage LoadPicture(const QString &path, const QColor &fallback)
{
    QImage image = PictureForRatio(path, ScreenRatio(), true);
    if (image.isNull()) {
        image = QImage(BoardPanel::CellSize, BoardPanel::CellSize, QImage::Format_RGB32);
        image.fill(fallback);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// A cell as the player sees it, in words, for screen readers.
QString StateWords(const Cell &cell, CellPicture shown)
{
    // A cell not yet revealed must not give away its treasure, so its words depend on the picture
    // alone.
    if (!cell.Revealed)
        return shown == CellPicture::NoKnow ? BoardPanel::ClosedWords() : BoardPanel::MarkedWords();
    QString words = cell.HasTreasure ? BoardPanel::tr("сокровище") : BoardPanel::tr("открыта");
    // A negative count means no number; 0 is still spoken. A revealed cell without treasure and
    // with count 2 reads "открыта, число 2".
    if (cell.LineCount >= 0)
        words += BoardPanel::tr(", число %1").arg(cell.LineCount);
    return words;
}

}  // namespace

BoardPanel::BoardPanel(QWidget *parent)
    : QFrame(parent),
      noKnowPicture_(LoadPicture(QStringLiteral(":/pictures/noknow.png"), SandColour)),
      emptyPicture_(LoadPicture(QStringLiteral(":/pictures/empty.png"), GreenColour)),
      treasurePicture_(LoadPicture(QStringLiteral(":/pictures/treasure.png"), SandColour))
{
    // Click focus too: a click on a cell (which takes no focus itself) hands the
    // keyboard to the panel.
    setFocusPolicy(Qt::StrongFocus);
}

bool BoardPanel::OnBoard(int col, int row) const
{
    return col >= 0 && row >= 0 && col < width_ && row < height_;
}

// Does no range check: the caller must have tested OnBoard. It returns the pointer by reference so
// that MakeCell and DestroyCell can write the slot.
CellWidget *&BoardPanel::Slot(int col, int row)
{
    return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

CellWidget *BoardPanel::CellAt(int col, int row) const
{
    if (!OnBoard(col, row))
        return nullptr;
    return cells_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

QString BoardPanel::ClosedWords()
{
    return tr("закрыта");
}

QString BoardPanel::MarkedWords()
{
    return tr("отмечена пустой");
}

void BoardPanel::ShowBoard(int width, int height)
{
    if (width < MinBoardSide || width > MaxBoardSide || height < MinBoardSide
        || height > MaxBoardSide)
        return;
    DropCells();
    width_ = width;
    height_ = height;
    focusCol_ = std::min(focusCol_, width_ - 1);
    focusRow_ = std::min(focusRow_, height_ - 1);
    for (int col = 0; col < width_; ++col)
        for (int row = 0; row < height_; ++row) {
            auto *cell = new CellWidget(col, row, this);
            cell->setGeometry(CellOffset(this->width(), width_, col),
                              CellOffset(this->height(), height_, row), CellSize, CellSize);
            connect(cell, &CellWidget::Clicked, this,
                    [this, col, row](bool ctrl) { emit CellClicked(col, row, ctrl); });
            Slot(col, row) = cell;
            cell->show();
        }
    RefreshFrame();
}

void BoardPanel::DropCells()
{
    for (int col = 0; col < width_; ++col)
        for (int row = 0; row < height_; ++row) {
            CellWidget *cell = std::exchange(Slot(col, row), nullptr);
            if (cell == nullptr)
                continue;
            cell->hide();
            cell->disconnect(this);
            cell->deleteLater();
        }
}

void BoardPanel::ShowCellPicture(const Cell &cell, CellPicture picture)
{
    CellWidget *widget = CellAt(cell.Col, cell.Row);
    if (widget == nullptr)
        return;
    switch (picture) {
    case CellPicture::NoKnow:
        widget->SetPicture(noKnowPicture_);
        break;
    case CellPicture::Empty:
        widget->SetPicture(emptyPicture_);
        break;
    case CellPicture::Treasure:
        widget->SetPicture(treasurePicture_);
        break;
    }
    // The words also use the Cell's own fields, so the caller updates the Cell before showing its
    // picture.
    widget->SetStateText(StateWords(cell, picture));
}

void BoardPanel::DrawLineCount(const Cell &cell)
{
    CellWidget *widget = CellAt(cell.Col, cell.Row);
    if (widget == nullptr || cell.LineCount < 0)
        return;
    // Two digits start further left so that they stay inside the cell.
    const QPoint place = cell.LineCount <= 9 ? QPoint(16, 9) : QPoint(8, 9);
    // PaintText scales the place with the picture: at a ratio of 2, (16, 9) becomes pixel (32,
    // 18).
    widget->PaintText(QString::number(cell.LineCount), CellNumberFont(),
                      cell.HasTreasure ? TreasureNumberColour : EmptyNumberColour, place);
    widget->SetStateText(
        StateWords(cell, cell.HasTreasure ? CellPicture::Treasure : CellPicture::Empty));
}

void BoardPanel::TakeFocus(bool showFrame)
{
    if (showFrame)
        keyboardUsed_ = true;
    // Neither reason counts as keyboard use in focusInEvent, so without showFrame the flag stays
    // as it was.
    setFocus(showFrame ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
    // Needed when the panel already has the focus: setFocus then brings no focusInEvent.
    RefreshFrame();
}

bool BoardPanel::FrameShown() const
{
    return framed_ != nullptr && framed_->HasFocusFrame();
}

void BoardPanel::Cover(const QString &text)
{
    if (cover_ == nullptr) {
        cover_ = new QLabel(this);
        cover_->setObjectName(QStringLiteral("PauseCover"));
        cover_->setAlignment(Qt::AlignCenter);
        cover_->setWordWrap(true);
        cover_->setFont(LabelFont(27));
        QPalette palette = cover_->palette();
        palette.setColor(QPalette::WindowText, TreasureNumberColour);
        cover_->setPalette(palette);
        cover_->setAutoFillBackground(true);  // the board's own colour
    }
    cover_->setText(text);
    cover_->setGeometry(contentsRect());
    for (int c = 0; c < width_; ++c)
        for (int r = 0; r < height_; ++r)
            if (CellWidget *cell = CellAt(c, r))
                cell->hide();
    // Cells made since the cover was created lie above it in the stacking order.
    cover_->raise();
    cover_->show();
    // Has to follow show(): RefreshFrame takes the frame off because Covered() is now true.
    RefreshFrame();
}

void BoardPanel::Uncover()
{
    if (!Covered())
        return;
    cover_->hide();
    for (int c = 0; c < width_; ++c)
        for (int r = 0; r < height_; ++r)
            if (CellWidget *cell = CellAt(c, r))
                cell->show();
    RefreshFrame();
}

bool BoardPanel::Covered() const
{
    // Asks isHidden, not isVisible, which would also be false while only the window around the
    // panel is hidden.
    return cover_ != nullptr && !cover_->isHidden();
}

QString BoardPanel::CoverText() const
{
    return Covered() ? cover_->text() : QString();
}

void BoardPanel::keyPressEvent(QKeyEvent *event)
{
    if (Covered()) {
        // The base class ignores the key, so it travels on to the parent widget.
        QFrame::keyPressEvent(event);
        return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Left:
        MoveFocus(focusCol_ - 1, focusRow_);
        break;
    case Qt::Key_Right:
        MoveFocus(focusCol_ + 1, focusRow_);
        break;
    case Qt::Key_Up:
        MoveFocus(focusCol_, focusRow_ - 1);
        break;
    case Qt::Key_Down:
        MoveFocus(focusCol_, focusRow_ + 1);
        break;
    case Qt::Key_Home:
        MoveFocus(0, focusRow_);
        break;
    case Qt::Key_End:
        MoveFocus(width_ - 1, focusRow_);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key clicks once; its repeats are swallowed, as the event is still accepted below.
        if (event->isAutoRepeat())
            break;
        // A key clicks only the cell the player sees framed: where no frame
        // shows yet (after a mouse start), the first key just shows it.
        if (!FrameShown()) {
            keyboardUsed_ = true;
            RefreshFrame();
            break;
        }
        emit CellClicked(focusCol_, focusRow_, ctrl);
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void BoardPanel::MoveFocus(int col, int row)
{
    keyboardUsed_ = true;
    // Before any board is set the width is 0, and the inner max keeps the range at 0 to 0. On a
    // board 3 wide, column 3 goes back to 2.
    col = std::clamp(col, 0, std::max(0, width_ - 1));
    row = std::clamp(row, 0, std::max(0, height_ - 1));
    focusCol_ = col;
    focusRow_ = row;
    RefreshFrame();
}

void BoardPanel::focusInEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    QFrame::focusInEvent(event);
    RefreshFrame();
}

void BoardPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    // hasFocus() is already false here, so the frame goes; keyboardUsed_ stays, so it returns with
    // the focus.
    RefreshFrame();
}

void BoardPanel::mousePressEvent(QMouseEvent *event)
{
    // A click on the covered board does nothing, not even hide the frame.
    if (Covered()) {
        event->accept();
        return;
    }
    // Reached for presses beside the cells; a cell keeps its own presses, which eventFilter sees
    // instead.
    keyboardUsed_ = false;
    RefreshFrame();
    QFrame::mousePressEvent(event);
}

// A mouse press on a cell hides the frame again: the mouse player never sees it.
bool BoardPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cover_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return QFrame::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::MouseButtonPress && keyboardUsed_) {
        keyboardUsed_ = false;
        RefreshFrame();
    }
    return QFrame::eventFilter(watched, event);
}

void BoardPanel::childEvent(QChildEvent *event)
{
    // The child may still be under construction here, so only its being a widget can be asked, not
    // its class. This covers both the cells and the cover.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QFrame::childEvent(event);
}

void BoardPanel::RefreshFrame()
{
    CellWidget *want = keyboardUsed_ && hasFocus() && !Covered() ? FocusCell() : nullptr;
    const bool moved = framed_ != want;
    if (moved && framed_ != nullptr)
        framed_->SetFocusFrame(false);
    framed_ = want;
    if (want == nullptr)
        return;
    want->SetFocusFrame(true);
    // A screen reader follows the focus frame as the focused cell, wherever it
    // comes to show: an arrow, a start by key, the first key after the mouse,
    // the window's return from a box. Queued: when the panel takes the focus,
    // Qt tells the reader of the panel after this, and the cell must come last.
    if (moved)
        QMetaObject::invokeMethod(
            this,
            [this, cell = QPointer<CellWidget>(want)] {
                if (cell == nullptr || framed_ != cell)
                    return;
                QAccessibleEvent focus(cell, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
}

}  // namespace huntfield
