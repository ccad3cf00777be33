#include "game_window.h"

#include "announcer.h"
#include "board_panel.h"
#include "caption_room.h"
#include "cell_widget.h"
#include "data_files.h"
#include "fonts.h"
#include "frame_centring.h"
#include "game_accessibility.h"
#include "language_choice.h"
#include "ratio_picture.h"
#include "sound_player.h"
#include "speed_button.h"
#include "treasure_chooser.h"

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
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <utility>

namespace huntfield {

namespace {

const QColor WindowColour(0x78, 0x90, 0x78);
const QColor BoardColour(0x22, 0x5E, 0x36);

constexpr int CountersRight = 811;  // the counter labels grow to the left of it

QString ToQString(const std::string &text)
{
    return QString::fromStdString(text);
}

QLabel *MakeLabel(QWidget *parent, const QString &text, int charHeight, const QColor &colour,
                  Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setFont(LabelFont(charHeight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

struct SizeItem {
    const char *Name;
    const char *Caption;
    int Tag;  // width * 100 + height
};

constexpr SizeItem SizeItems[] = {
    {"N4x41", "  4 x  4", 404},  {"N1", "  5 x  5", 505},     {"wh6", "  6 x  6", 606},
    {"wh7", "  7 x  7", 707},    {"wh8", "  8 x  8", 808},    {"wh9", "  9 x  9", 909},
    {"N9x111", "10 x 10", 1010}, {"N10x71", "11 x 11", 1111}, {"N10x81", "12 x 12", 1212},
};

}  // namespace

desktop::ProgramStart GameStart()
{
    return {QStringLiteral("huntfield"), QStringLiteral(HUNTFIELD_APP_ID), GameAccessibles()};
}

GameWindow::GameWindow(std::unique_ptr<RandomSource> random, TickSource ticks)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      random_(random ? std::move(random) : std::make_unique<SeededRandom>()),
      tickSource_(ticks ? std::move(ticks) : TickSource([] {
          using namespace std::chrono;
          return static_cast<std::uint64_t>(
              duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
      })),
      game_(*this, *random_), sounds_(new SoundPlayer(&DataFiles::CueFileOfThisProcess, this))
{
    setWindowTitle(tr("  Златоход 2007.0"));
    setFixedSize(821, 652);
    // Every game opens with this cue: the sound server is ready for it before
    // the first click.
    sounds_->Prepare(QStringLiteral("newgame"));

    announcer_ = new desktop::Announcer(this);
    boardPanel_ = new BoardPanel(this);
    boardPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    boardPanel_->setLineWidth(1);
    boardPanel_->setGeometry(4, 48, 600, 600);
    boardPanel_->setAutoFillBackground(true);
    connect(boardPanel_, &BoardPanel::CellClicked, this, &GameWindow::ClickCell);
    connect(boardPanel_, &BoardPanel::PauseRequested, this, &GameWindow::TogglePause);

    BuildToolbar();
    BuildStatusColumn();
    BuildSizeMenu();

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &GameWindow::ClockTick);
    NameControls();
    BindKeys();

    PaintBackgrounds();
    // The random source was seeded when it was made, once for this run.
    game_.ResetBoard();
    chooser_ = new TreasureChooser(this);
    connect(chooser_, &TreasureChooser::Accepted, this, &GameWindow::AcceptTreasureCount);

    (new desktop::FrameCentring(this))->Centre();
}

GameWindow::~GameWindow() = default;

void GameWindow::PaintBackgrounds()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColour);
    setPalette(palette);
    setAutoFillBackground(true);

    QPalette board = boardPanel_->palette();
    board.setColor(QPalette::Window, BoardColour);
    boardPanel_->setPalette(board);

    QPalette holder = hintHolder_->palette();
    holder.setColor(QPalette::Window, WindowColour);
    hintHolder_->setPalette(holder);
}

void GameWindow::BuildToolbar()
{
    auto button = [](const char *glyph, int frames, const QString &hint, QRect place,
                     QWidget *parent) {
        auto *b = new SpeedButton(PictureForRatio(QLatin1String(glyph), ScreenRatio(), false),
                                  frames, hint, parent);
        b->setGeometry(place);
        return b;
    };
    startButton_ = button(":/glyphs/start.png", 4, tr("Start New Game Actual W x H (F2)"),
                          {4, 4, 39, 39}, this);
    sizeButton_ = button(":/glyphs/newsize.png", 4, tr("Generate New Puzzle Any W x H (F3)"),
                         {49, 3, 39, 39}, this);
    treasureCountButton_ =
        button(":/glyphs/numtreasures.png", 1, tr("Num Treasures (F4)"), {201, 3, 39, 39}, this);

    hintHolder_ = new QWidget(this);
    hintHolder_->setGeometry(260, 3, 36, 36);
    hintHolder_->setAutoFillBackground(true);
    hintButton_ =
        button(":/glyphs/hint.png", 1, tr("Подсказки вкл/откл (H)"), {0, 0, 36, 36}, hintHolder_);
    hintButton_->setCheckable(true);

    helpButton_ = button(":/glyphs/help.png", 4, tr("Help (F1)"), {560, 3, 39, 39}, this);
    stopButton_ =
        button(":/glyphs/stop.png", 1, tr("Остановить игру (F8)"), {736, 3, 36, 36}, this);
    exitButton_ = button(":/glyphs/exit.png", 4, tr("EXIT (Ctrl+Q)"), {778, 3, 39, 39}, this);

    // Names for screen readers: what each button does, in the game's language.
    const std::pair<QWidget *, QString> spoken[] = {
        {startButton_, tr("Новая игра")},           {sizeButton_, tr("Размер поля")},
        {treasureCountButton_, tr("Число кладов")}, {helpButton_, tr("Справка")},
        {stopButton_, tr("Остановить игру")},       {exitButton_, tr("Выход")},
    };
    for (const auto &[control, name] : spoken)
        control->setAccessibleName(name);
    SetHintMode(hintButton_->isChecked());
    connect(hintButton_, &QToolButton::toggled, this, &GameWindow::SetHintMode);

    connect(startButton_, &QToolButton::clicked, this, &GameWindow::StartNewGame);
    connect(sizeButton_, &QToolButton::clicked, this, &GameWindow::PopUpSizeMenu);
    connect(treasureCountButton_, &SpeedButton::WentDown, this, &GameWindow::OpenTreasureChooser);
    connect(helpButton_, &QToolButton::clicked, this, &GameWindow::ShowHelp);
    connect(stopButton_, &QToolButton::clicked, this, &GameWindow::StopGame);
    connect(exitButton_, &QToolButton::clicked, this, &GameWindow::Exit);
}

// The keys of the commands; the board's own keys are the board panel's. Each key
// does what a click on its button does.
void GameWindow::BindKeys()
{
    auto bind = [this](QKeySequence key, auto handler) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    bind(QKeySequence(Qt::Key_F2), [this] {
        StartNewGame();
        boardPanel_->TakeFocus(true);
    });
    bind(QKeySequence(Qt::Key_F3), [this] {
        PopUpSizeMenu();
        sizeMenu_->setActiveAction(checkedSize_);
    });
    bind(QKeySequence(Qt::Key_F4), &GameWindow::OpenTreasureChooser);
    // H, also where the Russian layout makes that key a Р.
    bind(QKeySequence(Qt::Key_H), [this] { hintButton_->toggle(); });
    bind(QKeySequence(0x0420), [this] { hintButton_->toggle(); });
    // Pause, P, and З where the Russian layout puts it on P's key.
    bind(QKeySequence(Qt::Key_Pause), &GameWindow::TogglePause);
    bind(QKeySequence(Qt::Key_P), &GameWindow::TogglePause);
    bind(QKeySequence(0x0417), &GameWindow::TogglePause);
    bind(QKeySequence(Qt::Key_F1), &GameWindow::ShowHelp);
    bind(QKeySequence(Qt::Key_F8), &GameWindow::StopGame);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Q), &GameWindow::Exit);
}

void GameWindow::BuildStatusColumn()
{
    const QColor yellow(0xFF, 0xFF, 0x00);
    boardSizeLabel_ = MakeLabel(this, QString(), 27, yellow, Qt::AlignLeft);
    boardSizeLabel_->setGeometry(98, 8, 0, 32);

    clockLabel_ = MakeLabel(this, QStringLiteral("00 : 00"), 21, yellow, Qt::AlignLeft);
    clockLabel_->setGeometry(618, 48, 83, 25);
    moveCountLabel_ =
        MakeLabel(this, tr("Ход %1").arg(0), 21, QColor(0x00, 0xFF, 0xFF), Qt::AlignLeft);
    moveCountLabel_->setGeometry(618, 87, 83, 25);

    // The counters are sized to their text and keep their right edge in place.
    hiddenCountLabel_ = MakeLabel(this, {}, 19, QColor(0xFF, 0x00, 0xFF), Qt::AlignRight);
    hiddenCountLabel_->setGeometry(618, 126, 193, 22);
    SetCounterText(hiddenCountLabel_, tr("Спрятано кладов:  1"));
    foundCountLabel_ = MakeLabel(this, {}, 19, QColor(0x00, 0x80, 0x00), Qt::AlignRight);
    foundCountLabel_->setGeometry(627, 154, 184, 22);
    SetCounterText(foundCountLabel_, tr("Найдено кладов:  0"));
    leftCountLabel_ = MakeLabel(this, {}, 19, yellow, Qt::AlignRight);
    leftCountLabel_->setGeometry(630, 182, 181, 22);
    SetCounterText(leftCountLabel_, tr("Осталось найти:  1"));
}

void GameWindow::BuildSizeMenu()
{
    sizeMenu_ = new QMenu(this);
    sizeGroup_ = new QActionGroup(sizeMenu_);
    sizeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const SizeItem &item : SizeItems) {
        QAction *action = sizeMenu_->addAction(QString::fromUtf8(item.Caption));
        action->setData(item.Tag);
        action->setCheckable(true);
        sizeGroup_->addAction(action);
    }
    checkedSize_ = sizeGroup_->actions().constFirst();
    checkedSize_->setChecked(true);
    connect(sizeGroup_, &QActionGroup::triggered, this, &GameWindow::ChooseBoardSize);
}

// The short names the window's parts are known by; the tests find them by these.
void GameWindow::NameControls()
{
    const std::pair<QObject *, const char *> names[] = {
        {this, "Form1"},
        {startButton_, "sbtStartNewGame"},
        {sizeButton_, "sbtCreateNewSizeGame"},
        {treasureCountButton_, "sbtNumTreasures"},
        {hintHolder_, "Panel3"},
        {hintButton_, "sbtHint"},
        {helpButton_, "sbtHelp"},
        {stopButton_, "sbtStop"},
        {exitButton_, "sbtExit"},
        {boardPanel_, "Panel1"},
        {boardSizeLabel_, "lblWH"},
        {clockLabel_, "lblTime"},
        {moveCountLabel_, "lblHod"},
        {hiddenCountLabel_, "lblNumTreasures"},
        {foundCountLabel_, "lblNumMyTreasures"},
        {leftCountLabel_, "lblRest"},
        {sizeMenu_, "PopupMenu1"},
        {clock_, "Timer1"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QLatin1String(name));
    const QList<QAction *> sizes = sizeGroup_->actions();
    for (qsizetype i = 0; i < sizes.size(); ++i)
        sizes[i]->setObjectName(QLatin1String(SizeItems[i].Name));
}

void GameWindow::SetCounterText(QLabel *label, const QString &text)
{
    label->setText(text);
    const int width = label->fontMetrics().horizontalAdvance(text);
    label->setGeometry(CountersRight - width, label->y(), width, label->height());
}

QString GameWindow::HelpFilePath()
{
    return DataFiles::OfThisProcess().HelpPagePath(desktop::UiLanguage());
}

// --- view operations

void GameWindow::ShowBoardSize(int width, int height)
{
    const QString text = QStringLiteral("%1 x %2").arg(width).arg(height);
    boardSizeLabel_->setText(text);
    boardPanel_->ShowBoard(width, height);
    boardSizeLabel_->resize(boardSizeLabel_->fontMetrics().horizontalAdvance(text),
                            boardSizeLabel_->height());
}

void GameWindow::ShowCellPicture(const Cell &cell, CellPicture picture)
{
    boardPanel_->ShowCellPicture(cell, picture);
}

void GameWindow::DrawLineCount(const Cell &cell)
{
    boardPanel_->DrawLineCount(cell);
}

void GameWindow::UpdateCounters(std::uint8_t mask, int treasureCount, int foundCount)
{
    if (mask & 1)
        SetCounterText(hiddenCountLabel_, tr("Спрятано кладов: %1").arg(treasureCount));
    if (mask & 2)
        SetCounterText(foundCountLabel_, tr("Найдено кладов: %1").arg(foundCount));
    if (mask & 4)
        SetCounterText(leftCountLabel_, tr("Осталось найти: %1").arg(treasureCount - foundCount));
}

void GameWindow::ShowMoveCount(int n)
{
    moveCountLabel_->setText(tr("Ход %1").arg(n));
}

void GameWindow::PlaySoundCue(const std::string &name)
{
    sounds_->Play(ToQString(name));
}

void GameWindow::StartClock()
{
    // QTimer::start would restart the period of a running timer.
    if (!clock_->isActive())
        clock_->start();
}

void GameWindow::StopClock()
{
    clock_->stop();
}

void GameWindow::ShowTime(const std::string &text)
{
    clockLabel_->setText(ToQString(text));
}

void GameWindow::ShowPause(bool paused)
{
    if (paused)
        // The key's name in words: a bare "З" reads as the digit 3.
        boardPanel_->Cover(tr("Пауза\n\nЧтобы продолжить игру,\nнажмите Pause или P (русская З)"));
    else
        boardPanel_->Uncover();
}

void GameWindow::ShowBox(BoxNumber number, const BoxText &text, const char *caption,
                         MessageButtons buttons)
{
    // The opening that wins is told before its box opens, to be heard before it
    // or, where the reader takes the box first, once it has closed.
    if (std::exchange(clickUnsaid_, false) && game_.LastMove())
        SayMove(*game_.LastMove(), true);
    QString shown = QCoreApplication::translate(RulesTextContext, text.Source);
    if (text.Number)
        shown = shown.arg(*text.Number);
    OpenBox(shown, buttons, QCoreApplication::translate(RulesTextContext, caption),
            [this, number] { game_.BoxClosed(number); });
}

void GameWindow::OpenBox(const QString &text, MessageButtons buttons, const QString &caption,
                         std::function<void()> closed)
{
    auto *box = new QMessageBox(
        QMessageBox::NoIcon, caption, text,
        buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel,
        this);
    if (QAbstractButton *cancel = box->button(QMessageBox::Cancel))
        cancel->setText(tr("Отмена"));  // the game's own word, whatever Qt's would be
    desktop::FitCaption(*box);
    desktop::TellBoxText(*box);
    connect(box, &QDialog::finished, this, [box, closed = std::move(closed)] {
        box->deleteLater();
        if (closed)
            closed();
    });
    box->open();
}

void GameWindow::closeEvent(QCloseEvent *event)
{
    for (QMessageBox *box : findChildren<QMessageBox *>(Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            box->reject();
    QWidget::closeEvent(event);
}

// --- handlers

void GameWindow::StartNewGame()
{
    // A count is chosen between games only: the chooser goes without accepting.
    chooser_->Dismiss();
    game_.StartNewGame(tickSource_());
    boardPanel_->TakeFocus(false);
}

// A blind player hears what the click did without moving on. A click that did
// nothing says nothing, except a Ctrl+click on a cell shown marked, which says
// that it is marked, in a game or not.
void GameWindow::ClickCell(int col, int row, bool ctrl)
{
    clickUnsaid_ = true;
    const CellWidget *cell = boardPanel_->CellAt(col, row);
    stateBeforeClick_ = cell != nullptr ? cell->StateText() : QString();
    const std::optional<Move> move = ctrl ? game_.MarkEmpty(col, row) : game_.OpenCell(col, row);
    if (!std::exchange(clickUnsaid_, false))
        return;  // said before the box the click opened
    if (move)
        SayMove(*move);
    else if (ctrl && game_.CellAt(col, row).Marked)
        announcer_->Say(BoardPanel::MarkedWords());
}

// The cell's new state as its name says it, the treasures found when the move
// found one, and how many cells the hints marked. The framed cell is the
// reader's focus: where the reader says its changed name itself, the state is
// not said again.
void GameWindow::SayMove(const Move &move, bool beforeBox)
{
    const CellWidget *cell = boardPanel_->CellAt(move.Clicked.Col, move.Clicked.Row);
    if (cell == nullptr)
        return;
    const bool renameSaid = desktop::ReaderSaysFocusRename && cell->HasFocusFrame()
                            && cell->StateText() != stateBeforeClick_;
    QStringList parts;
    if (!renameSaid)
        parts << cell->StateText();
    if (move.FoundTreasure)
        parts << tr("Найдено кладов: %1").arg(move.FoundCount);
    if (!move.HintMarks.empty())
        parts << tr("Подсказка отметила пустыми: %1").arg(move.HintMarks.size());
    const QString text = parts.join(QStringLiteral(". "));
    if (beforeBox)
        announcer_->SayBeforeBox(text);
    else
        announcer_->Say(text);
}

void GameWindow::SetHintMode(bool on)
{
    game_.SetHintMode(on);
    hintButton_->setAccessibleName(on ? tr("Подсказки: включены") : tr("Подсказки: выключены"));
}

void GameWindow::PopUpSizeMenu()
{
    sizeMenu_->popup(sizeButton_->mapToGlobal(QPoint(0, sizeButton_->height())));
}

void GameWindow::ChooseBoardSize(QAction *item)
{
    const int tag = item->data().toInt();
    if (game_.ChooseBoardSize(tag / 100, tag % 100))
        checkedSize_ = item;
    // The group has already moved the mark; a refused choice puts it back.
    checkedSize_->setChecked(true);
}

void GameWindow::OpenTreasureChooser()
{
    if (!game_.CanChooseTreasures())
        return;
    // Its place is given from the frame's top-left: the frame's own margins
    // take it into the window. A title bar taller than 28 pixels would put it
    // over the button's bottom: it stays just below the button then.
    const QRect button = treasureCountButton_->geometry();
    const QPoint margins = FrameMargins();
    const QPoint place = QPoint(button.x(), button.bottom() + 1 + 28) - margins;
    chooser_->OpenAt(QPoint(place.x(), std::max(place.y(), button.bottom() + 1)),
                     MaxTreasuresForWidth(game_.BoardWidth()));
}

QPoint GameWindow::FrameMargins() const
{
    // On X11 the window manager tells the frame it drew. A Wayland client
    // learns nothing of its frame: the compositor's (KWin's) is never told,
    // and what Qt reports is its own decoration, drawn inside the window's
    // surface with side borders of its own. There the chooser takes the place
    // that the desktops' frames give it on X11 (mutter's and KWin's alike):
    // no side border, a title bar of at least 28 pixels.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return {0, 28};
    return geometry().topLeft() - frameGeometry().topLeft();
}

void GameWindow::AcceptTreasureCount(int count)
{
    game_.AcceptTreasureCount(count);
}

void GameWindow::ClockTick()
{
    game_.ClockTick(tickSource_());
}

void GameWindow::TogglePause()
{
    game_.TogglePause(tickSource_());
}

void GameWindow::StopGame()
{
    game_.Stop();
}

void GameWindow::Exit()
{
    close();
}

void GameWindow::ShowHelp()
{
    const QString path = HelpFilePath();
    if (!QFileInfo(path).isFile()) {
        OpenBox(tr("Файл справки не найден:\n%1").arg(QDir::toNativeSeparators(path)),
                MessageButtons::Ok, QCoreApplication::translate(RulesTextContext, BoxCaption));
        return;
    }
    if (!helpWindow_) {
        helpWindow_ = std::make_unique<QTextBrowser>();
        helpWindow_->setObjectName(QStringLiteral("HelpWindow"));
        helpWindow_->setWindowTitle(tr("Златоход - справка"));
        helpWindow_->setAttribute(Qt::WA_QuitOnClose, false);
        helpWindow_->setOpenExternalLinks(true);
        helpWindow_->resize(640, 600);
        helpWindow_->setWindowIcon(windowIcon());
        helpWindow_->move(frameGeometry().center() - helpWindow_->rect().center());
        // Escape and Ctrl+W close it, as they close a document or a dialog.
        for (const QKeySequence &key :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
            connect(new QShortcut(key, helpWindow_.get()), &QShortcut::activated, helpWindow_.get(),
                    &QWidget::close);
    }
    helpWindow_->setSource(QUrl::fromLocalFile(path));
    helpWindow_->show();
    helpWindow_->raise();
    // On Wayland the compositor alone activates windows, and Qt warns at every
    // request.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        helpWindow_->activateWindow();
}

}  // namespace huntfield
