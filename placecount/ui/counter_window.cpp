#include "counter_window.h"

#include "announcer.h"
#include "app_fonts.h"
#include "caption_room.h"
#include "count_chart.h"
#include "count_label.h"
#include "counter_accessibility.h"
#include "field_grid.h"
#include "frame_centring.h"
#include "log_view.h"
#include "progress_dialog.h"
#include "translated_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>

namespace placecount {

namespace {

// Reads whole code points rather than UTF-16 units, so a separator is never cut in half; a locale
// that gives none falls back to a point.
char32_t DecimalSeparator()
{
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.first());
}

// "12 x 12": the field's width and height.
QString SizeText(const CounterState &state)
{
    return QStringLiteral("%1 x %2").arg(state.FieldWidth).arg(state.FieldHeight());
}

QString Decimal(const BigInt &value)
{
    return QString::fromStdString(value.str());
}

}  // namespace

desktop::ProgramStart CounterStart()
{
    return {QStringLiteral("placecount"), QStringLiteral(PLACECOUNT_APP_ID), CounterAccessibles()};
}

// Members are built in the order the header declares them, whatever the order here. The wake-up's
// lambda names run_ before run_ exists, which holds because it is called later, from a wake.
CounterWindow::CounterWindow(std::int64_t logLineLimit, QWidget *parent)
    : QWidget(parent), log_(logLineLimit), runWake_([this] { run_.Step(); }),
      run_(counter_, log_, *this, &CounterRun::SteadyMilliseconds, [this] { runWake_.Wake(); }),
      client_(new QWidget(this)), progressDialog_(new ProgressDialog(this)),
      stepTimer_(new QTimer(this)), announcer_(new desktop::Announcer(this)),
      measurementDone_([this] {
          // The thread wakes the window as its last act, so this join is short. It also makes the
          // plain double measuredRate_ sound to read, and leaves measurement_ not joinable, which
          // StartMeasuring tests before it begins another.
          measurement_.join();
          estimate_.TakeMeasurement(measuredRate_);
          ShowEstimates();
      })
{
    // Qt's default coarse timer may be off by about 5 percent, which would let the steps drift
    // against the screen's frames.
    stepTimer_->setTimerType(Qt::PreciseTimer);
    connect(stepTimer_, &QTimer::timeout, this, [this] { run_.Step(); });
    setWindowTitle(tr(" Variants"));
    setFont(AppFonts::WindowFont());
    resize(ClientWidth, ClientHeight);
    client_->setGeometry(0, 0, ClientWidth, ClientHeight);
    // The controls come first: BuildChart connects to the sliders, and its ShowEstimates writes to
    // the place button.
    BuildControls();
    BuildChart();
}

// The run, a member, stops its workers as it goes, before the widgets; the
// measurement stops first, its rate to nowhere.
CounterWindow::~CounterWindow()
{
    // The flag goes up before the assignment below, which joins a thread still running. Without it
    // the window would wait out the rest of the measurement.
    stopMeasuring_ = true;
    measurement_ = {};
}

void CounterWindow::BuildControls()
{
    const auto button = [this](const QString &text) {
        auto *push = new QPushButton(text, client_);
        push->setAutoDefault(false);
        return push;
    };
    // The range is set before the value, as a slider clamps its value to the range it has at that
    // moment. Nothing is connected yet, so these settings fire no handler.
    const auto slider = [this](int minimum, int maximum, int value) {
        auto *bar = new QSlider(Qt::Horizontal, client_);
        bar->setRange(minimum, maximum);
        bar->setValue(value);
        bar->setPageStep(2);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setTickInterval(1);
        return bar;
    };
    const auto caption = [this](const QString &text) { return new QLabel(text, client_); };
    const auto figure = [this](const QString &text) {
        auto *label = new QLabel(text, client_);
        label->setFont(AppFonts::BoldLabelFont());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    placeButton_ = button(tr("Разместить клады"));
    countLabel_ = new CountLabel(ExactCountCaption(), client_);
    countLabel_->setFont(AppFonts::BoldLabelFont());
    fieldGrid_ = new FieldGrid(counter_.State().Field, client_);
    // The button's own words: in English a command short enough for its 113 pixels.
    closedFormButton_ = button(tr("Число вариантов", "button"));
    sideSlider_ = slider(Counter::SmallestSide, Counter::LargestSide, counter_.Side());
    sideCaption_ = caption(tr("Размеры поля"));
    sideLabel_ = figure(SizeText(counter_.State()));
    treasureCaption_ = caption(tr("Число кладов"));
    treasureLabel_ = figure(QString::number(counter_.TreasureCount()));
    // The upper end depends on the side, so OnSideChanged must renew it at each change of side.
    treasureSlider_ =
        slider(Counter::FewestTreasures, counter_.MostTreasures(), counter_.TreasureCount());
    approxCountLabel_ = figure(QStringLiteral("0"));
    // The float label copies the exact count it shows short.
    approxCountLabel_->setFocusPolicy(Qt::ClickFocus);
    OfferCopy(approxCountLabel_, [this] { return approxExact_; });
    approxCountLabel_->setAccessibleName(
        CountLabel::AccessibleText(ApproxCountCaption(), approxCountLabel_->text()));
    moreTreasuresButton_ = button(QStringLiteral(">"));
    fewerTreasuresButton_ = button(QStringLiteral("<"));
    logView_ = new LogView(log_, client_);
    clearButton_ = button(tr("Стереть"));
    oneAtATimeBox_ = new QCheckBox(tr("Показывать по 1 размещению"), client_);
    oneAtATimeBox_->setChecked(true);

    // Each control's object name, by which the tests find it, its place in the
    // client area, and the name a screen reader gives it where its text does
    // not say what it does (the counts name themselves with their values).
    const struct {
        QWidget *Control;
        const char *Name;
        QRect Geometry;
        const char *AccessibleName;
    } controls[] = {
        {placeButton_, "btnRazm", {4, 219, 207, 25}, nullptr},
        {countLabel_, "lblNumVar", {232, 8, 193, 21}, nullptr},
        {fieldGrid_, "dgPole", {4, 6, 207, 207}, QT_TR_NOOP("Последнее размещение")},
        {closedFormButton_, "btnNumVar", {312, 62, 113, 25}, nullptr},
        {sideSlider_, "tbWH", {259, 124, 162, 33}, QT_TR_NOOP("Размеры поля")},
        // "Размеры поля" is 71 pixels wide: its label reaches the size's figure.
        {sideCaption_, "Label1", {264, 102, 84, 13}, nullptr},
        {sideLabel_, "lblWH", {348, 97, 73, 21}, nullptr},
        {treasureCaption_, "Label2", {264, 190, 70, 13}, nullptr},
        {treasureLabel_, "lblNumTreasures", {348, 185, 73, 21}, nullptr},
        {treasureSlider_, "tbNumTreasures", {259, 212, 162, 33}, QT_TR_NOOP("Число кладов")},
        {approxCountLabel_, "lblNumVarFloat", {232, 35, 193, 21}, nullptr},
        {moreTreasuresButton_, "Button3", {427, 212, 26, 25}, QT_TR_NOOP("На один клад больше")},
        {fewerTreasuresButton_, "Button4", {231, 212, 26, 25}, QT_TR_NOOP("На один клад меньше")},
        {logView_, "lstProtokol", {456, 6, 213, 231}, QT_TR_NOOP("Журнал")},
        {clearButton_, "btnClear", {459, 243, 210, 25}, nullptr},
        {oneAtATimeBox_, "cbo1", {4, 250, 201, 17}, nullptr},
    };
    // Each rectangle is x, y, width and height in client_'s pixels. QT_TR_NOOP merely marks a name
    // for the translation files and leaves the source text in the table; the tr call in this loop
    // looks up the translation.
    for (const auto &control : controls) {
        control.Control->setObjectName(QString::fromLatin1(control.Name));
        control.Control->setGeometry(control.Geometry);
        if (control.AccessibleName != nullptr)
            control.Control->setAccessibleName(tr(control.AccessibleName));
    }
    // The captions label the track bars for a screen reader too.
    sideCaption_->setBuddy(sideSlider_);
    treasureCaption_->setBuddy(treasureSlider_);

    QWidget *const tabStops[] = {placeButton_,          fieldGrid_,      closedFormButton_,
                                 sideSlider_,           treasureSlider_, moreTreasuresButton_,
                                 fewerTreasuresButton_, logView_,        clearButton_,
                                 oneAtATimeBox_};
    for (QWidget *stop : tabStops)
        stop->setFocusPolicy(Qt::StrongFocus);
    // Links each stop to the one before it, ten stops by nine links, so the array's order is the
    // Tab order. A control added to the array takes its place in the chain from its position
    // there.
    for (std::size_t i = 1; i < std::size(tabStops); ++i)
        setTabOrder(tabStops[i - 1], tabStops[i]);

    connect(sideSlider_, &QSlider::valueChanged, this, &CounterWindow::OnSideChanged);
    connect(treasureSlider_, &QSlider::valueChanged, this, &CounterWindow::OnTreasureCountChanged);
    connect(moreTreasuresButton_, &QPushButton::clicked, this,
            &CounterWindow::OnMoreTreasuresClicked);
    connect(fewerTreasuresButton_, &QPushButton::clicked, this,
            &CounterWindow::OnFewerTreasuresClicked);
    connect(placeButton_, &QPushButton::clicked, this, &CounterWindow::OnPlaceClicked);
    connect(closedFormButton_, &QPushButton::clicked, this, &CounterWindow::OnClosedFormClicked);
    connect(clearButton_, &QPushButton::clicked, this, &CounterWindow::OnClearClicked);
    connect(logView_, &LogView::CopyRefused, this, &CounterWindow::OnCopyRefused);
    // Cancel, Escape and the progress's close box.
    connect(progressDialog_, &QDialog::rejected, this, [this] { run_.Stop(); });
}

void CounterWindow::CentreOnScreen()
{
    // Made at the first call and kept for later ones; the window owns it as its parent.
    if (frameCentring_ == nullptr)
        frameCentring_ = new desktop::FrameCentring(this);
    frameCentring_->Centre();
}

// The counter takes the side first, since MostTreasures answers for the side it holds. Say the
// treasure slider stands at 9 and the new maximum is 6: setMaximum moves it to 6, and
// OnTreasureCountChanged(6) runs before this function returns. A higher maximum leaves the
// position alone.
void CounterWindow::OnSideChanged(int side)
{
    counter_.SetSide(side);
    sideLabel_->setText(SizeText(counter_.State()));
    // A lower maximum pulls the position down and fires its change itself.
    treasureSlider_->setMaximum(counter_.MostTreasures());
}

void CounterWindow::OnTreasureCountChanged(int count)
{
    counter_.SetTreasureCount(count);
    // Shows the count the counter holds, not the argument, so label and counter cannot disagree.
    treasureLabel_->setText(QString::number(counter_.TreasureCount()));
}

// The arrows move the track bar, whose change sets the count and its label; at
// the end of the range they change nothing and fire nothing.
void CounterWindow::OnMoreTreasuresClicked()
{
    if (counter_.MoreTreasures())
        treasureSlider_->setValue(counter_.TreasureCount());
}

void CounterWindow::OnFewerTreasuresClicked()
{
    if (counter_.FewerTreasures())
        treasureSlider_->setValue(counter_.TreasureCount());
}

void CounterWindow::OnPlaceClicked()
{
    const bool oneAtATime = oneAtATimeBox_->isChecked();
    const int frameMs = FrameIntervalMs();
    // The timer serves runs without boxes; a run with boxes moves on by their answers. Running()
    // is asked again because a run may be over when Start returns: ShowRunEnded, which stops the
    // timer, would then have come too early, and the timer would tick on with no run.
    if (run_.Start(oneAtATime, frameMs) && !oneAtATime && run_.Running())
        stepTimer_->start(frameMs);
}

void CounterWindow::OnClosedFormClicked()
{
    const ClosedForm form = counter_.CountInClosedForm();
    countLabel_->SetValue(Decimal(form.Exact));
    // Kept apart from the label's text, which is the rounded figure; the copy offered in
    // BuildControls reads this string when it is asked for.
    approxExact_ = Decimal(form.Exact);
    const QString approx = QString::fromStdString(FormatGeneral(form.Approx, DecimalSeparator()));
    approxCountLabel_->setText(approx);
    AnnounceName(approxCountLabel_, CountLabel::AccessibleText(ApproxCountCaption(), approx));
    announcer_->Say(ClosedFormText(Decimal(form.Exact), approx, log_.LineCount()));
}

void CounterWindow::OnClearClicked()
{
    // This button is blocked during a run, so the line count taken in ShowRunStarted stays a valid
    // base for the lines the run logged.
    log_.Clear();
    logView_->RowsChanged();
}

// ShowRunStarted and ShowRunEnded both go through this one list, so whatever is disabled is
// enabled again. A new control that could change the counter or clear the log during a run belongs
// here too.
std::array<QWidget *, 8> CounterWindow::Commands() const
{
    return {placeButton_,         closedFormButton_,     sideSlider_,  treasureSlider_,
            moreTreasuresButton_, fewerTreasuresButton_, clearButton_, oneAtATimeBox_};
}

int CounterWindow::FrameIntervalMs() const
{
    const qreal rate = screen() != nullptr ? screen()->refreshRate() : 0.0;
    // Rounded up, so a step never comes more often than a frame: 60 Hz gives 16.7, so 17 ms; 144
    // Hz gives 6.9, so 7 ms. No screen, or a rate below 1, takes the fallback and keeps the
    // division away from zero.
    return rate >= 1.0 ? static_cast<int>(std::ceil(1000.0 / rate)) : FallbackFrameIntervalMs;
}

void CounterWindow::ShowRunStarted(const WidestLines &widest)
{
    // Must be read before the commands are disabled, as Qt takes the focus away from a widget that
    // is disabled.
    focusBeforeRun_ = QApplication::focusWidget();
    linesBeforeRun_ = log_.LineCount();
    // Otherwise a run that is stopped would be announced with the count of the run before it.
    runCount_.reset();
    // Only the commands are disabled: the labels, counts, log and grid keep their
    // look and stay readable, and the log can be scrolled, while the run goes.
    for (QWidget *command : Commands())
        command->setEnabled(false);
    // The worded line's length is known once it is translated, so the comparison is made here: 30
    // characters plain against 34 translated widens the log to 34.
    logView_->WidenTo(std::max(widest.Plain, static_cast<int>(Translated(widest.Worded).size())));
}

void CounterWindow::ShowRunEnded()
{
    stepTimer_->stop();
    if (openBox_ != nullptr) {
        // openBox_ is cleared before done(), which emits finished at once: the handler in ShowBox
        // then sees that the box is no longer the open one and does not answer a run that has
        // ended.
        QMessageBox *box = openBox_;
        openBox_ = nullptr;
        box->done(QDialog::Rejected);
    }
    // Hiding, unlike rejecting, does not emit rejected, so this does not call Stop again.
    progressDialog_->hide();
    for (QWidget *command : Commands())
        command->setEnabled(true);
    // Comes after the commands are enabled, since a disabled widget cannot take the focus. The
    // pointer is null if nothing had the focus or the widget has gone since.
    if (focusBeforeRun_ != nullptr)
        focusBeforeRun_->setFocus();
    // With 19 lines before the run and 23 now, it says 4 logged and 23 in all; the count takes the
    // place of the 4 if ShowCount gave one.
    announcer_->Say(RunEndText(runCount_, log_.LineCount() - linesBeforeRun_, log_.LineCount()));
    TakeRunForEstimate();
    emit RunEnded();
}

QMessageBox *CounterWindow::NewBox(const QString &text)
{
    auto *box = new QMessageBox(this);
    box->setWindowTitle(QString::fromUtf8(BoxCaption));
    box->setFont(AppFonts::WindowFont());
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(QMessageBox::NoIcon);
    QPushButton *ok = box->addButton(QMessageBox::Ok);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    desktop::FitCaption(*box);
    desktop::TellBoxText(*box);
    return box;
}

void CounterWindow::OnCopyRefused(std::int64_t selectedLines)
{
    QMessageBox *box = NewBox(tr("Выделено строк: %1. Скопировать можно не больше %2 строк.")
                                  .arg(selectedLines)
                                  .arg(LineSelection::MostCopied));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so a run goes on behind this box. It is not kept in openBox_, so the
    // run's end leaves it up.
    box->open();
}

void CounterWindow::ShowBox(const CoreText &text, bool offerStop)
{
    if (answering_ != nullptr) {
        ShowNextText(*answering_, Translated(text), offerStop);
        return;
    }
    // Not modal in Qt's sense: the commands are disabled during a run, and the
    // window's close box must still reach closeEvent.
    QMessageBox *box = NewBox(Translated(text));
    box->setWindowModality(Qt::NonModal);
    if (offerStop)
        box->addButton(tr("Остановить"), QMessageBox::ActionRole);
    // A button answers the box without closing it, so that the run's next box
    // is this one with its next text: the keyboard stays in it, and a screen
    // reader says the new text. Between two windows, the main one back for a
    // moment, orca 51 may take the second box for the object it already had
    // and say its caption alone.
    auto *buttons = box->findChild<QDialogButtonBox *>();
    disconnect(buttons, &QDialogButtonBox::clicked, box, nullptr);
    connect(buttons, &QDialogButtonBox::clicked, this,
            [this, box](QAbstractButton *button) { AnswerBox(*box, button); });
    // Closed otherwise (its close box, or the run's end).
    connect(box, &QDialog::finished, this, [this, box] {
        box->deleteLater();
        if (openBox_ != box)
            return;  // closed by the run's end
        openBox_ = nullptr;
        run_.AnswerBox(BoxAnswer::Ok);
    });
    openBox_ = box;
    box->show();
    box->activateWindow();  // Enter and Escape reach the box at once
}

void CounterWindow::AnswerBox(QMessageBox &box, QAbstractButton *button)
{
    if (openBox_ != &box)
        return;
    const BoxAnswer answer =
        box.buttonRole(button) == QMessageBox::ActionRole ? BoxAnswer::Stop : BoxAnswer::Ok;
    // The run's next box, if any, takes this one up again.
    openBox_ = nullptr;
    answering_ = &box;
    run_.AnswerBox(answer);
    answering_ = nullptr;
    if (openBox_ != &box && box.isVisible())
        box.done(QDialog::Accepted);
}

void CounterWindow::ShowNextText(QMessageBox &box, const QString &text, bool offerStop)
{
    openBox_ = &box;
    box.setText(text);
    if (!offerStop)
        for (QAbstractButton *button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::ActionRole) {
                box.removeButton(button);
                button->deleteLater();
            }
    desktop::FitCaption(box);
    desktop::TellNewBoxText(box);
}

void CounterWindow::ShowLog()
{
    logView_->RowsChanged();
}

void CounterWindow::ShowField()
{
    fieldGrid_->ShowMarks();
}

void CounterWindow::ShowProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs)
{
    // The figures go in before the dialog first shows. It is activated just as it appears, so
    // later reports do not pull the focus back to it.
    progressDialog_->SetProgress(done, total, elapsedMs);
    if (!progressDialog_->isVisible()) {
        progressDialog_->show();
        progressDialog_->activateWindow();
    }
}

void CounterWindow::ShowCount(std::int64_t count)
{
    countLabel_->SetValue(QString::number(count));
    // ShowRunEnded reads this, so the count has to arrive before the run's end is reported.
    runCount_ = count;
}

void CounterWindow::BuildChart()
{
    chart_ = new CountChart(this);
    chart_->setObjectName(QStringLiteral("chtCounts"));
    chart_->setAccessibleName(tr("Число вариантов по числу кладов"));
    // The chart is a child of the window, not of client_, and would otherwise appear with it;
    // PlaceChart shows it once there is room.
    chart_->hide();
    // After the sliders' own handlers, which set the counter.
    connect(sideSlider_, &QSlider::valueChanged, this, &CounterWindow::ShowEstimates);
    connect(treasureSlider_, &QSlider::valueChanged, this, &CounterWindow::ShowEstimates);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this,
            &CounterWindow::ToggleChart);
    ShowEstimates();
    // Once the event loop runs: the workers are set by then.
    QTimer::singleShot(0, this, &CounterWindow::StartMeasuring);
}

void CounterWindow::ToggleChart()
{
    // A maximized or full-screen window has its size from the window manager, so it goes back to
    // normal before it is resized.
    if (isMaximized() || isFullScreen())
        showNormal();
    // The chart itself is not hidden here: the narrower size reaches resizeEvent, and PlaceChart
    // hides it.
    if (chart_->isVisible()) {
        resize(ClientWidth, ClientHeight);
        return;
    }
    // As large as the screen's room beside the window's own area, within
    // reason, and moved left and up as far as the screen needs.
    constexpr int NarrowestChart = 320;
    QSize size(ClientWidth + ChartWidth, ChartHeight);
    const QScreen *shown = screen();
    if (shown == nullptr) {
        resize(size);
        return;
    }
    const QRect room = shown->availableGeometry();
    const QSize frame = frameGeometry().size() - this->size();
    // The lower bound comes last and so wins over the screen. With a frame 2 pixels wide, a room
    // of 1100 gives 1098, leaving the chart 427; a room of 900 gives 898, which is raised to 671 +
    // 320 = 991.
    size = size.boundedTo(room.size() - frame)
               .expandedTo({ClientWidth + NarrowestChart, ClientHeight});
    resize(size);
    // Worked out from the size asked for, as the window manager may not have applied the resize
    // yet. A right edge at 2019 in a room ending at 1919 moves the window 100 to the left; one
    // that fits gives 0.
    const QRect wanted(frameGeometry().topLeft(), size + frame);
    move(pos()
         + QPoint(std::min(0, room.right() - wanted.right()),
                  std::min(0, room.bottom() - wanted.bottom())));
}

// The constructor calls resize before chart_ exists. Qt holds back the event of a hidden widget
// until it is shown, so chart_ is set by the time PlaceChart uses it.
void CounterWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PlaceChart();
}

void CounterWindow::PlaceChart()
{
    // Width alone decides, so dragging the window's edge shows the chart as Ctrl+G does: at 1231
    // pixels it starts at 671 and is 560 wide.
    if (width() <= ClientWidth) {
        chart_->hide();
        return;
    }
    chart_->setGeometry(ClientWidth, 0, width() - ClientWidth, height());
    chart_->show();
}

void CounterWindow::ShowEstimates()
{
    ChartFigures figures =
        ChartFiguresFor(counter_.Side(), counter_.TreasureCount(), estimate_.Current());
    // A negative index means no row for the present treasure count, and the button keeps the text
    // it had. The row is a reference into figures, so it must be used before figures is moved into
    // the chart below.
    if (figures.Current >= 0) {
        const ChartRow &row = figures.Rows[static_cast<std::size_t>(figures.Current)];
        const QString text = tr("Размещений: %1. Без показа по одному: %2")
                                 .arg(QString::fromStdString(GroupDigits(
                                     row.Count.str(), LocaleNumberFormat().GroupSeparator)))
                                 .arg(CountChart::TimeText(row.Seconds));
        placeButton_->setToolTip(text);
        placeButton_->setAccessibleDescription(text);
    }
    chart_->ShowFigures(std::move(figures));
}

void CounterWindow::StartMeasuring()
{
    // A thread is joinable until its result has been taken, so two measurements never write
    // measuredRate_ at once.
    if (!estimate_.NeedsMeasurement() || measurement_.joinable())
        return;
    // A fraction of a second: long enough for the processor to reach its pace.
    constexpr std::int64_t MeasureMs = 250;
    // The worker count is copied on the window's thread, so the measurement does not read run_
    // while the window uses it.
    measurement_ = std::jthread([this, workers = run_.WorkerCount()] {
        measuredRate_ = MeasureRate(workers, MeasureMs, stopMeasuring_);
        measurementDone_.Wake();
    });
}

void CounterWindow::TakeRunForEstimate()
{
    const std::optional<EnumerationResult> &result = run_.LastResult();
    // The figures are redrawn just when the run changed the estimate; a run with no result, or one
    // TakeRun turns down, leaves them as they are.
    if (result && estimate_.TakeRun(*result))
        ShowEstimates();
}

void CounterWindow::closeEvent(QCloseEvent *event)
{
    // The run ends here, its box and progress with it.
    run_.Stop();
    event->accept();
}

}  // namespace placecount
