#include "counter_window.h"

#include "app_fonts.h"
#include "closed_form.h"
#include "count_label.h"
#include "entry_width.h"
#include "field_grid.h"
#include "log_view.h"
#include "progress_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <string>

namespace {

const QString BoxCaption = QStringLiteral("Variants");

char32_t DecimalSeparator()
{
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.first());
}

// Decimal digits grouped in threes as the locale groups its numbers.
QString GroupDigits(const QString &digits)
{
    const QLocale locale;
    if (locale.numberOptions() & QLocale::OmitGroupSeparator)
        return digits;
    const QString separator = locale.groupSeparator();
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// The refusal of an enumeration whose log lines do not fit in the room left.
// The counts are exact even where they leave the 64-bit range.
QString RefusalText(std::int32_t side, std::int32_t k, const placecount::PlacementLog &log)
{
    const std::int32_t cells = side * side;
    const QString hint = placecount::EnumerationLineCount(side, k) <= log.Capacity()
                             ? QStringLiteral("Освободите протокол кнопкой «Стереть».")
                             : QStringLiteral("Выберите поле поменьше или меньше кладов.");
    return QStringLiteral("Этот перебор не поместится в протокол.\n\n"
                          "Размещений: %1\nСтрок протокола для них: %2\n"
                          "Свободных строк в протоколе: %3\n\n%4")
        .arg(GroupDigits(QString::fromStdString(placecount::ClosedFormCount(cells, k).Exact.str())),
             GroupDigits(QString::fromStdString(placecount::EnumerationLineCount(side, k).str())),
             GroupDigits(QString::number(log.Room())), hint);
}

} // namespace

CounterWindow::CounterWindow(std::int64_t logCapacity, QWidget *parent)
    : QWidget(parent), log_(logCapacity), client_(new QWidget(this)),
      progress_(new ProgressDialog(this))
{
    setWindowTitle(QStringLiteral(" Variants"));
    setFont(AppFonts::WindowFont());
    resize(ClientWidth, ClientHeight);
    client_->setGeometry(0, 0, ClientWidth, ClientHeight);
    BuildControls();
}

CounterWindow::~CounterWindow() = default;

void CounterWindow::BuildControls()
{
    const auto place = [](QWidget *control, const char *name, int x, int y, int w, int h) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(x, y, w, h);
    };
    const auto countLabel = [&place](QLabel *label, const char *name, int x, int y, int w) {
        place(label, name, x, y, w, 21);
        label->setFont(AppFonts::BoldLabelFont());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    const auto slider = [this, &place](const char *name, int y, int minimum, int maximum) {
        auto *bar = new QSlider(Qt::Horizontal, client_);
        place(bar, name, 259, y, 162, 33);
        bar->setRange(minimum, maximum);
        bar->setPageStep(2);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setTickInterval(1);
        return bar;
    };
    const auto button = [this, &place](const char *name, const QString &text, int x, int y,
                                       int w) {
        auto *push = new QPushButton(text, client_);
        place(push, name, x, y, w, 25);
        push->setAutoDefault(false);
        return push;
    };

    btnRazm = button("btnRazm", QStringLiteral("Разместить клады"), 4, 219, 207);
    lblNumVar = new CountLabel(client_);
    place(lblNumVar, "lblNumVar", 232, 8, 193, 21);
    lblNumVar->setFont(AppFonts::BoldLabelFont());
    dgPole = new FieldGrid(state_.Field, client_);
    place(dgPole, "dgPole", 4, 6, 207, 207);
    btnNumVar = button("btnNumVar", QStringLiteral("Число вариантов"), 312, 62, 113);
    tbWH = slider("tbWH", 124, 2, 12);
    Label1 = new QLabel(QStringLiteral("Размеры поля"), client_);
    place(Label1, "Label1", 264, 102, 70, 13);
    lblWH = new QLabel(QStringLiteral("2 x 2"), client_);
    countLabel(lblWH, "lblWH", 348, 97, 73);
    Label2 = new QLabel(QStringLiteral("Число кладов"), client_);
    place(Label2, "Label2", 264, 190, 70, 13);
    lblNumTreasures = new QLabel(QStringLiteral("1"), client_);
    countLabel(lblNumTreasures, "lblNumTreasures", 348, 185, 73);
    tbNumTreasures = slider("tbNumTreasures", 212, 1, 2);
    lblNumVarFloat = new QLabel(QStringLiteral("0"), client_);
    countLabel(lblNumVarFloat, "lblNumVarFloat", 232, 35, 193);
    Button3 = button("Button3", QStringLiteral(">"), 427, 212, 26);
    Button4 = button("Button4", QStringLiteral("<"), 231, 212, 26);
    lstProtokol = new LogView(log_, client_);
    place(lstProtokol, "lstProtokol", 456, 6, 213, 231);
    btnClear = button("btnClear", QStringLiteral("Стереть"), 459, 243, 210);
    cbo1 = new QCheckBox(QStringLiteral("Показывать по 1 размещению"), client_);
    place(cbo1, "cbo1", 4, 250, 201, 17);
    cbo1->setChecked(true);

    tbWH->setValue(state_.FieldWidth);
    tbNumTreasures->setValue(state_.TreasureCount);

    QWidget *const tabStops[] = {btnRazm, dgPole, btnNumVar, tbWH, tbNumTreasures,
                                 Button3, Button4, lstProtokol, btnClear, cbo1};
    for (QWidget *stop : tabStops)
        stop->setFocusPolicy(Qt::StrongFocus);
    for (std::size_t i = 1; i < std::size(tabStops); ++i)
        setTabOrder(tabStops[i - 1], tabStops[i]);

    connect(tbWH, &QSlider::valueChanged, this, &CounterWindow::tbWHChange);
    connect(tbNumTreasures, &QSlider::valueChanged, this, &CounterWindow::tbNumTreasuresChange);
    connect(Button3, &QPushButton::clicked, this, &CounterWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &CounterWindow::Button4Click);
    connect(btnRazm, &QPushButton::clicked, this, &CounterWindow::btnRazmClick);
    connect(btnNumVar, &QPushButton::clicked, this, &CounterWindow::btnNumVarClick);
    connect(btnClear, &QPushButton::clicked, this, &CounterWindow::btnClearClick);
}

void CounterWindow::CentreOnScreen()
{
    const QRect area = screen()->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CounterWindow::tbWHChange(int position)
{
    state_.FieldWidth = position;
    state_.FieldHeight = position;
    state_.CellCount = state_.FieldHeight * state_.FieldWidth;
    lblWH->setText(QStringLiteral("%1 x %2").arg(state_.FieldWidth).arg(state_.FieldHeight));
    // A lower maximum pulls the position down and fires its change itself.
    tbNumTreasures->setMaximum(state_.CellCount / 2);
}

void CounterWindow::tbNumTreasuresChange(int position)
{
    state_.TreasureCount = position;
    lblNumTreasures->setText(QString::number(position));
}

void CounterWindow::Button3Click()
{
    if (tbNumTreasures->value() < tbNumTreasures->maximum())
        tbNumTreasures->setValue(tbNumTreasures->value() + 1);
}

void CounterWindow::Button4Click()
{
    if (tbNumTreasures->value() > tbNumTreasures->minimum())
        tbNumTreasures->setValue(tbNumTreasures->value() - 1);
}

void CounterWindow::btnRazmClick()
{
    if (busy_)
        return;
    const std::int32_t side = state_.FieldWidth;
    const std::int32_t cells = state_.FieldWidth * state_.FieldHeight;
    const std::int32_t k = state_.TreasureCount;
    BeginBusy();
    if (placecount::EnumerationLineCount(side, k) > log_.Room()) {
        ShowBox(RefusalText(side, k, log_), false);
    } else {
        state_.ClearField();
        fieldDirty_ = true;
        // The lines fit in the log, so the count fits in 64 bits.
        const std::int64_t placements = std::stoll(placecount::ClosedFormCount(cells, k).Exact.str());
        lstProtokol->WidenTo(WidestEntryLine(side, k, placements));
        progress_->Reset();
        lastEventsMs_ = 0;
        runClock_.start();
        const placecount::EnumerationResult result =
            placecount::EnumeratePlacements(state_, *this, k, cells);
        progress_->hide();
        if (result.End == placecount::EnumerationEnd::Finished)
            lblNumVar->SetValue(QString::number(result.PlacementCount));
    }
    EndBusy();
}

void CounterWindow::btnNumVarClick()
{
    const placecount::ClosedForm form =
        placecount::ClosedFormCount(state_.CellCount, state_.TreasureCount);
    lblNumVar->SetValue(QString::fromStdString(form.Exact.str()));
    lblNumVarFloat->setText(
        QString::fromStdString(placecount::FormatGeneral(form.Approx, DecimalSeparator())));
}

void CounterWindow::btnClearClick()
{
    log_.Clear();
    lstProtokol->RowsChanged();
}

bool CounterWindow::AppendPlacement(const placecount::PlacementRef &placement)
{
    return log_.Append(placement);
}

void CounterWindow::RepaintField()
{
    // Called for every placement: only remember it; FlushView asks for the paint
    // before the window next handles its events.
    fieldDirty_ = true;
}

bool CounterWindow::OneAtATime() const
{
    return cbo1->isChecked();
}

placecount::BoxAnswer CounterWindow::ShowModalBox(const std::string &text, const std::string &,
                                                  bool offerStop)
{
    return ShowBox(QString::fromStdString(text), offerStop) ? placecount::BoxAnswer::Stop
                                                            : placecount::BoxAnswer::Ok;
}

void CounterWindow::ShowError(const std::string &text)
{
    ShowBox(QString::fromStdString(text), false);
}

bool CounterWindow::KeepGoing(std::int64_t done, std::int64_t total)
{
    if (StopRequested())
        return false;
    const std::int64_t now = runClock_.elapsed();
    if (now - lastEventsMs_ < EventsIntervalMs)
        return true;
    lastEventsMs_ = now;
    if (now >= progressDelayMs_) {
        progress_->SetProgress(done, total, now);
        if (!progress_->isVisible()) {
            progress_->show();
            progress_->activateWindow();
        }
    }
    FlushView();
    QCoreApplication::processEvents();
    return !StopRequested();
}

bool CounterWindow::StopRequested() const
{
    return closeRequested_ || progress_->CancelRequested();
}

bool CounterWindow::ShowBox(const QString &text, bool offerStop)
{
    if (closeRequested_)
        return true;
    FlushView();
    // Not modal in Qt's sense: the controls are disabled while busy, and the
    // window's close box must still reach closeEvent.
    QMessageBox box(this);
    box.setWindowModality(Qt::NonModal);
    box.setWindowTitle(BoxCaption);
    box.setFont(AppFonts::WindowFont());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    QPushButton *stop =
        offerStop ? box.addButton(QStringLiteral("Остановить"), QMessageBox::ActionRole) : nullptr;
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    QEventLoop loop;
    connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    openBox_ = &box;
    box.show();
    box.activateWindow();  // Enter and Escape reach the box at once
    loop.exec();
    openBox_ = nullptr;
    return closeRequested_ || (stop != nullptr && box.clickedButton() == stop);
}

void CounterWindow::BeginBusy()
{
    busy_ = true;
    focusBeforeBusy_ = QApplication::focusWidget();
    client_->setEnabled(false);
}

void CounterWindow::EndBusy()
{
    FlushView();
    client_->setEnabled(true);
    if (focusBeforeBusy_ != nullptr)
        focusBeforeBusy_->setFocus();
    busy_ = false;
    if (closeRequested_) {
        closeRequested_ = false;
        close();
    }
}

void CounterWindow::FlushView()
{
    lstProtokol->RowsChanged();
    if (fieldDirty_) {
        dgPole->update();
        fieldDirty_ = false;
    }
}

void CounterWindow::closeEvent(QCloseEvent *event)
{
    if (!busy_) {
        event->accept();
        return;
    }
    // Let the run or the box unwind first; EndBusy closes the window then.
    closeRequested_ = true;
    event->ignore();
    if (openBox_ != nullptr)
        openBox_->done(QDialog::Rejected);
}
