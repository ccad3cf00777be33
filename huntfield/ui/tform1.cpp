/*
 * Builds the main window in code and joins it to the game's rules in both directions. Input from
 * buttons, cells, menu and timer goes to a call on game_, which answers by calling back the view
 * operations to draw, sound, time or show a message. Cell pictures travel through cellControls_, a
 * table by column and row that links a Cell to the control standing for it. The view operations
 * use the widgets without null checks, so all of them are built before FormCreate makes the first
 * call that resets the board.
 */
#include "tform1.h"

#include "data_files.h"
#include "fonts.h"
#include "sound_player.h"
#include "speed_button.h"
#include "tfrm_num_treasures.h"
#include "tmy_image.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <chrono>

namespace huntfield {

namespace {

const QColor WindowColour(0x78, 0x90, 0x78);
const QColor BoardColour(0x22, 0x5E, 0x36);
const QColor SandColour(0xCE, 0xAD, 0x73);
const QColor GreenColour(0x00, 0xDF, 0x4A);
const QColor TreasureNumberColour(0xFF, 0xFF, 0x00);
const QColor EmptyNumberColour(0x00, 0x00, 0xFF);

constexpr int CountersRight = 811;  // the counter labels grow to the left of it

QString ToQString(const std::string &text) { return QString::fromStdString(text); }

// A cell picture from the resources. A build without them still shows a board
// that can be played: a flat tile of the picture's main colour.
QImage LoadPicture(const QString &path, const QColor &fallback)
{
    // A missing or unreadable resource gives a null image rather than an error, so the check below
    // is what detects it.
    QImage image(path);
    if (image.isNull()) {
        image = QImage(CellSize, CellSize, QImage::Format_RGB32);
        image.fill(fallback);
    }
    // Loaded and fallback pictures end in one pixel format, and any transparency in a file is
    // dropped here.
    return image.convertToFormat(QImage::Format_RGB32);
}

// The parent owns the returned label. The font is set here, before any caller measures text,
// because the width calculations read the label's own font metrics.
QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int charHeight,
                  const QColor &colour, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(LabelFont(charHeight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// One row of the size menu. The tag packs both sides into one number, so the height must stay
// below 100: 1010 splits into 1010 / 100 = 10 and 1010 % 100 = 10.
struct SizeItem {
    const char *name;
    const char *caption;
    int tag;  // width * 100 + height
};

// The order is the order in the menu, and the first row gets the initial check mark.
constexpr SizeItem SizeItems[] = {
    {"N4x41", "  4 x  4", 404},   {"N1", "  5 x  5", 505},     {"wh6", "  6 x  6", 606},
    {"wh7", "  7 x  7", 707},     {"wh8", "  8 x  8", 808},    {"wh9", "  9 x  9", 909},
    {"N9x111", "10 x 10", 1010},  {"N10x71", "11 x 11", 1111}, {"N10x81", "12 x 12", 1212},
};

} // namespace

// Either argument may be empty and is then replaced by a default. The header declares random_
// before game_, so the source exists when game_ takes its reference and outlives it at
// destruction. At that moment the widget pointers are still null, so the game must not draw
// through the view until the body has built them.
TForm1::TForm1(std::unique_ptr<RandomSource> random, TickSource ticks)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      random_(random ? std::move(random) : std::make_unique<SeededRandom>()),
      tickSource_(ticks ? std::move(ticks)
                        : TickSource([] {
                              using namespace std::chrono;
                              // The steady clock never runs backwards, so differences between two
                              // readings hold even if the system time is changed.
                              return static_cast<std::uint64_t>(
                                  duration_cast<milliseconds>(steady_clock::now().time_since_epoch())
                                      .count());
                          })),
      game_(*this, *random_),
      imgNoKnow(LoadPicture(QStringLiteral(":/pictures/noknow.png"), SandColour)),
      imgEmpty(LoadPicture(QStringLiteral(":/pictures/empty.png"), GreenColour)),
      imgTreasure(LoadPicture(QStringLiteral(":/pictures/treasure.png"), SandColour)),
      sounds_(new SoundPlayer(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Златоход 2007.0"));
    setFixedSize(821, 652);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    // BoardPanelSize reports this size to the game, so it must be set before the board is laid out
    // in FormCreate.
    Panel1->setGeometry(4, 48, 600, 600);
    Panel1->setAutoFillBackground(true);

    BuildToolbar();
    BuildStatusColumn();
    BuildSizeMenu();

    // StartClock and StopClock use Timer1 unchecked, so it has to exist before FormCreate lets the
    // game reach the view. It is not started here; the game does that through StartClock.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    FormCreate();
    // The chooser has no parent widget, so the unique_ptr is its sole owner. Its answer comes
    // later through the signal, not as a result of opening it.
    frmNumTreasures_ = std::make_unique<TfrmNumTreasures>();
    connect(frmNumTreasures_.get(), &TfrmNumTreasures::accepted, this,
            [this](int count) { game_.AcceptTreasureCount(count); });

    // There may be no primary screen, and then the window system picks the place. On a 1920 x 1080
    // screen at the origin the centres are (959, 539) and (410, 325), which puts the window at
    // (549, 214).
    if (const QScreen *desktop = QGuiApplication::primaryScreen())
        move(desktop->geometry().center() - rect().center());
}

// Defined here rather than in the header because the unique_ptr members need the complete types of
// the chooser and the help window, which the header only forward-declares.
TForm1::~TForm1() = default;

// Colours the window and its panels, then has the game set up its first board. Needs Panel1,
// Panel3, the labels and the timer to exist.
void TForm1::FormCreate()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColour);
    setPalette(palette);
    setAutoFillBackground(true);

    QPalette board = Panel1->palette();
    board.setColor(QPalette::Window, BoardColour);
    Panel1->setPalette(board);

    QPalette holder = Panel3->palette();
    holder.setColor(QPalette::Window, WindowColour);
    Panel3->setPalette(holder);

    // The random source was seeded when it was made, once for this run.
    game_.ResetBoard();
}

void TForm1::BuildToolbar()
{
    // The place is relative to the parent given, so the hint button sits at (0, 0) inside Panel3
    // while the others use window coordinates.
    auto button = [this](const char *name, const char *glyph, int frames, const QString &hint,
                         QRect place, QWidget *parent) {
        auto *b = new SpeedButton(QImage(QLatin1String(glyph)), frames, hint, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(place);
        return b;
    };
    sbtStartNewGame = button("sbtStartNewGame", ":/glyphs/start.png", 4,
                             QStringLiteral("Start New Game Actual W x H"), {4, 4, 39, 39}, this);
    sbtCreateNewSizeGame =
        button("sbtCreateNewSizeGame", ":/glyphs/newsize.png", 4,
               QStringLiteral("Generate New Puzzle Any W x H"), {49, 3, 39, 39}, this);
    sbtNumTreasures = button("sbtNumTreasures", ":/glyphs/numtreasures.png", 1,
                             QStringLiteral("Num Treasures"), {201, 3, 39, 39}, this);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(260, 3, 36, 36);
    Panel3->setAutoFillBackground(true);
    sbtHint = button("sbtHint", ":/glyphs/hint.png", 1, QStringLiteral("Подсказки вкл/откл"),
                     {0, 0, 36, 36}, Panel3);
    // No handler is connected to this button: its checked state is the hint mode itself, and the
    // game asks for it through IsHintModeOn.
    sbtHint->setCheckable(true);

    sbtHelp = button("sbtHelp", ":/glyphs/help.png", 4, QStringLiteral("Help"), {560, 3, 39, 39},
                     this);
    sbtStop = button("sbtStop", ":/glyphs/stop.png", 1, QStringLiteral("Остановить игру"),
                     {736, 3, 36, 36}, this);
    sbtExit = button("sbtExit", ":/glyphs/exit.png", 4, QStringLiteral("EXIT"), {778, 3, 39, 39},
                     this);

    connect(sbtStartNewGame, &QToolButton::clicked, this, &TForm1::sbtStartNewGameClick);
    connect(sbtCreateNewSizeGame, &QToolButton::clicked, this, &TForm1::sbtCreateNewSizeGameClick);
    // Unlike its neighbours this button acts when the mouse goes down, without waiting for the
    // release that makes a click.
    connect(sbtNumTreasures, &SpeedButton::mouseDown, this, &TForm1::sbtNumTreasuresMouseDown);
    connect(sbtHelp, &QToolButton::clicked, this, &TForm1::sbtHelpClick);
    connect(sbtStop, &QToolButton::clicked, this, &TForm1::sbtStopClick);
    connect(sbtExit, &QToolButton::clicked, this, &TForm1::sbtExitClick);
}

void TForm1::BuildStatusColumn()
{
    const QColor yellow(0xFF, 0xFF, 0x00);
    lblWH = MakeLabel(this, "lblWH", QString(), 27, yellow, Qt::AlignLeft);
    // The width stays zero, and the label invisible, until ShowBoardSize fits it to its text.
    lblWH->setGeometry(98, 8, 0, 32);

    lblTime = MakeLabel(this, "lblTime", QStringLiteral("00 : 00"), 21, yellow, Qt::AlignLeft);
    lblTime->setGeometry(618, 48, 83, 25);
    lblHod = MakeLabel(this, "lblHod", QStringLiteral("Ход 0"), 21, QColor(0x00, 0xFF, 0xFF),
                       Qt::AlignLeft);
    lblHod->setGeometry(618, 87, 83, 25);

    // The counters are sized to their text and keep their right edge in place.
    lblNumTreasures = MakeLabel(this, "lblNumTreasures", {}, 19, QColor(0xFF, 0x00, 0xFF),
                                Qt::AlignRight);
    // Only the top and height given here last, since SetCounterText works out the left edge and
    // width anew. The numbers already agree with CountersRight: 618 + 193 = 811.
    lblNumTreasures->setGeometry(618, 126, 193, 22);
    SetCounterText(lblNumTreasures, QStringLiteral("Спрятано кладов:  1"));
    lblNumMyTreasures = MakeLabel(this, "lblNumMyTreasures", {}, 19, QColor(0x00, 0x80, 0x00),
                                  Qt::AlignRight);
    lblNumMyTreasures->setGeometry(627, 154, 184, 22);
    SetCounterText(lblNumMyTreasures, QStringLiteral("Найдено кладов:  0"));
    lblRest = MakeLabel(this, "lblRest", {}, 19, yellow, Qt::AlignRight);
    lblRest->setGeometry(630, 182, 181, 22);
    SetCounterText(lblRest, QStringLiteral("Осталось найти:  1"));
}

void TForm1::BuildSizeMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The exclusive group keeps a single size checked and gives all the entries one shared signal.
    sizeGroup_ = new QActionGroup(PopupMenu1);
    sizeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const SizeItem &item : SizeItems) {
        QAction *action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        action->setData(item.tag);
        action->setCheckable(true);
        sizeGroup_->addAction(action);
    }
    // N4x41Click falls back on checkedSize_ when a choice is refused, so it must point to an entry
    // before the menu can be used. Setting the mark in code does not emit triggered, so no board
    // change is started here.
    checkedSize_ = sizeGroup_->actions().constFirst();
    checkedSize_->setChecked(true);
    connect(sizeGroup_, &QActionGroup::triggered, this, &TForm1::N4x41Click);
}

// Moves the left edge so that the right one stays at CountersRight: a text 150 pixels wide gets x
// = 811 - 150 = 661.
void TForm1::SetCounterText(QLabel *label, const QString &text)
{
    label->setText(text);
    const int width = label->fontMetrics().horizontalAdvance(text);
    label->setGeometry(CountersRight - width, label->y(), width, label->height());
}

TMyImage *TForm1::CellControl(int col, int row) const
{
    // The limits are those of the current board, not of the larger table. Negative values must be
    // turned away before the casts, which would make them huge indexes. A cell on the board can
    // still give null while its control has not been made.
    if (col < 0 || row < 0 || col >= game_.BoardWidth || row >= game_.BoardHeight)
        return nullptr;
    return cellControls_[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

QString TForm1::HelpFilePath()
{
    return DataFiles::OfThisProcess().HelpPagePath();
}

// --- view operations

void TForm1::ShowBoardSize(int width, int height)
{
    const QString text = QStringLiteral("%1 x %2").arg(width).arg(height);
    lblWH->setText(text);
    lblWH->resize(lblWH->fontMetrics().horizontalAdvance(text), lblWH->height());
}

PanelSize TForm1::BoardPanelSize() const { return {Panel1->width(), Panel1->height()}; }

// Places the control inside Panel1, which owns it, and enters it in the table. The indexes are not
// checked, so the cell must lie within MaxBoardSide, and an earlier control in the same slot must
// be destroyed first or it would stay on the panel with no entry.
void TForm1::MakeCellControl(const Cell &cell, int left, int top, int width, int height)
{
    auto *control = new TMyImage(cell.Col, cell.Row, Panel1);
    control->setGeometry(left, top, width, height);
    connect(control, &TMyImage::clicked, this,
            [this, control](bool ctrl) { CellClicked(control, ctrl); });
    cellControls_[static_cast<std::size_t>(cell.Col)][static_cast<std::size_t>(cell.Row)] = control;
    // A child added to a parent that is already visible stays hidden until shown explicitly.
    control->show();
}

void TForm1::DestroyCellControl(const Cell &cell)
{
    // A reference to the table entry, so that clearing it below changes the table. The lookup
    // bypasses CellControl and so does not depend on the current board size: cells outside a board
    // that has just shrunk can still be removed.
    TMyImage *&slot =
        cellControls_[static_cast<std::size_t>(cell.Col)][static_cast<std::size_t>(cell.Row)];
    if (slot == nullptr)
        return;
    // An event for this cell may still be on its way (a nested event loop of a
    // message box): the control goes only once control is back in the event
    // loop, and a click it still delivers finds no cell of the board.
    slot->hide();
    slot->disconnect(this);
    slot->deleteLater();
    slot = nullptr;
}

void TForm1::ShowCellPicture(const Cell &cell, CellPicture picture)
{
    TMyImage *control = CellControl(cell.Col, cell.Row);
    if (control == nullptr)
        return;
    switch (picture) {
    case CellPicture::NoKnow: control->SetPicture(imgNoKnow); break;
    case CellPicture::Empty: control->SetPicture(imgEmpty); break;
    case CellPicture::Treasure: control->SetPicture(imgTreasure); break;
    }
}

void TForm1::DrawLineCount(const Cell &cell)
{
    TMyImage *control = CellControl(cell.Col, cell.Row);
    // A negative LineCount means there is no number to draw; zero is drawn.
    if (control == nullptr || cell.LineCount < 0)
        return;
    // Two digits start further left so that they stay inside the cell.
    const QPoint place = cell.LineCount <= 9 ? QPoint(16, 9) : QPoint(8, 9);
    control->PaintText(QString::number(cell.LineCount), CellNumberFont(),
                       cell.HasTreasure ? TreasureNumberColour : EmptyNumberColour, place);
}

// Each bit of mask refreshes one label: 1 the hidden count, 2 the found count, 4 the remainder.
// With mask 5, treasureCount 4 and foundCount 1, the first shows 4, the last shows 3 and the found
// label keeps its old text.
void TForm1::UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount)
{
    if (mask & 1)
        SetCounterText(lblNumTreasures, QStringLiteral("Спрятано кладов: %1").arg(treasureCount));
    if (mask & 2)
        SetCounterText(lblNumMyTreasures, QStringLiteral("Найдено кладов: %1").arg(foundCount));
    if (mask & 4)
        SetCounterText(lblRest,
                       QStringLiteral("Осталось найти: %1").arg(treasureCount - foundCount));
}

void TForm1::ShowMoveCount(int n) { lblHod->setText(QStringLiteral("Ход %1").arg(n)); }

void TForm1::PlaySoundCue(const std::string &name) { sounds_->Play(ToQString(name)); }

void TForm1::StartClock()
{
    // QTimer::start would restart the period of a running timer.
    if (!Timer1->isActive())
        Timer1->start();
}

void TForm1::StopClock() { Timer1->stop(); }

void TForm1::ShowTime(const std::string &text) { lblTime->setText(ToQString(text)); }

std::uint64_t TForm1::TickCount() const { return tickSource_(); }

// Blocks until the player closes the box. The button pressed is not passed back, so a caller
// cannot tell Ok from Cancel.
void TForm1::ShowMessageBox(const std::string &text, const std::string &caption,
                            MessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text),
                    buttons == MessageButtons::Ok ? QMessageBox::Ok
                                                  : QMessageBox::Ok | QMessageBox::Cancel,
                    this);
    // With Ok alone there is no Cancel button and the lookup gives null.
    if (QAbstractButton *cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("Отмена"));  // the game speaks Russian throughout
    // This runs a nested event loop, so the timer can still fire and reach the game before the
    // call returns.
    box.exec();
}

void TForm1::ShowBox(const QString &text, MessageButtons buttons)
{
    ShowMessageBox(text.toStdString(), BoxCaption, buttons);
}

bool TForm1::IsHintModeOn() const { return sbtHint->isChecked(); }

// --- handlers

void TForm1::CellClicked(TMyImage *control, bool ctrl)
{
    // A control that has been removed or replaced no longer matches its table entry, so its late
    // click is dropped instead of opening a cell of the new board.
    if (CellControl(control->Col(), control->Row()) != control)
        return;
    // The game takes no modifier argument and asks IsCtrlHeld instead, so the flag is valid only
    // during this OpenCell call and is cleared after it.
    ctrlHeld_ = ctrl;
    game_.OpenCell(
        game_.Cells[static_cast<std::size_t>(control->Col())][static_cast<std::size_t>(control->Row())]);
    ctrlHeld_ = false;
}

void TForm1::sbtStartNewGameClick() { game_.StartNewGame(); }

void TForm1::sbtCreateNewSizeGameClick()
{
    // Opens the menu at the button's lower left corner and returns at once; the choice arrives
    // later in N4x41Click.
    PopupMenu1->popup(sbtCreateNewSizeGame->mapToGlobal(QPoint(0, sbtCreateNewSizeGame->height())));
}

void TForm1::N4x41Click(QAction *item)
{
    const int tag = item->data().toInt();
    // The tag is split back into width and height. checkedSize_ moves to the new entry only if the
    // game accepts the size, so it keeps naming the last accepted one.
    if (game_.ChooseBoardSize(tag / 100, tag % 100))
        checkedSize_ = item;
    // The group has already moved the mark; a refused choice puts it back.
    checkedSize_->setChecked(true);
}

void TForm1::sbtNumTreasuresMouseDown()
{
    // The button itself stays enabled, so the game's refusal is handled by simply not opening the
    // chooser.
    if (!game_.CanChooseTreasures())
        return;
    // The chooser is a separate window and needs screen coordinates. With the frame at (100, 100)
    // the button at (201, 3), 39 high, gives (301, 170).
    const QPoint below = frameGeometry().topLeft() +
                         QPoint(sbtNumTreasures->x(),
                                sbtNumTreasures->y() + sbtNumTreasures->height() + 28);
    frmNumTreasures_->OpenAt(below, MaxTreasuresForWidth(game_.BoardWidth));
}

void TForm1::Timer1Timer() { game_.ClockTick(); }

void TForm1::sbtStopClick() { game_.Stop(); }

void TForm1::sbtExitClick() { close(); }

void TForm1::sbtHelpClick()
{
    const QString path = HelpFilePath();
    // Checked on each click, before any window is made; a folder of that name counts as missing
    // too.
    if (!QFileInfo(path).isFile()) {
        ShowBox(QStringLiteral("Файл справки не найден:\n%1").arg(QDir::toNativeSeparators(path)),
                MessageButtons::Ok);
        return;
    }
    // Made on first use and then kept, so its size and place survive closing and reopening.
    if (!helpWindow_) {
        helpWindow_ = std::make_unique<QTextBrowser>();
        helpWindow_->setObjectName(QStringLiteral("HelpWindow"));
        helpWindow_->setWindowTitle(QStringLiteral("Златоход - справка"));
        // Without this an open help window would keep the program running after the main window is
        // closed.
        helpWindow_->setAttribute(Qt::WA_QuitOnClose, false);
        helpWindow_->setOpenExternalLinks(true);
        helpWindow_->resize(640, 600);
        helpWindow_->setWindowIcon(windowIcon());
        helpWindow_->move(frameGeometry().center() - helpWindow_->rect().center());
    }
    // Set on each click, so the help page comes back even if the player has followed a link
    // elsewhere.
    helpWindow_->setSource(QUrl::fromLocalFile(path));
    helpWindow_->show();
    // If the window is already open, show changes nothing, and these calls bring it to the front.
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

} // namespace huntfield
