// The counter's one window. It maps its controls' events to the Counter and to
// the CounterRun of "Разместить клады", and shows what they report: the field
// size and treasure count, the run's boxes, progress with Cancel, log and grid,
// and the closed-form count. The run goes on from the event loop: the window's
// frame timer and the workers' wake-up give it its turns, each box's answer its
// next step. While a run goes only its commands are blocked; everything it
// shows stays readable. Closing it during a run stops the run and closes at
// once.
#pragma once

#include "application_start.h"
#include "counter.h"
#include "counter_run.h"
#include "placement_log.h"
#include "run_estimate.h"
#include "run_view.h"
#include "thread_wake.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <atomic>
#include <optional>
#include <thread>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QSlider;
class QTimer;

namespace desktop {
class Announcer;
class FrameCentring;
}  // namespace desktop

namespace placecount {

class CountChart;
class CountLabel;
class FieldGrid;
class LogView;
class ProgressDialog;

class CounterWindow : public QWidget, private RunView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 671;
    static constexpr int ClientHeight = 274;

    // logLineLimit bounds the log's lines, for a log that fills sooner.
    explicit CounterWindow(std::int64_t logLineLimit = PlacementLog::MostLines,
                           QWidget *parent = nullptr);
    ~CounterWindow() override;

    const CounterState &State() const { return counter_.State(); }
    // Runs without boxes that take longer than this show their progress.
    void SetProgressDelay(int ms) { run_.SetProgressDelay(ms); }
    // Worker threads of the runs without boxes (1 to CounterRun::MostWorkers).
    void SetWorkerCount(int workers) { run_.SetWorkerCount(workers); }
    // Whether a run of "Разместить клады" is going.
    bool RunGoing() const { return run_.Running(); }
    // The rate the chart's and the tooltip's times use; nullopt until the
    // first measurement has come back.
    std::optional<Rate> RunRate() const { return estimate_.Current(); }
    // The chart's width and the window's height when Ctrl+G shows it, where
    // the screen has room.
    static constexpr int ChartWidth = 560;
    static constexpr int ChartHeight = 480;
    // Ctrl+G: widens the window by the chart, or brings it back to its own
    // size when the chart shows.
    void ToggleChart();

signals:
    // A run of "Разместить клады" has ended, its box and progress closed.
    void RunEnded();

public:
    // Moves the window's whole frame to the middle of its screen's available
    // area, and again once a window manager has given it its frame.
    void CentreOnScreen();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The frame interval when the screen gives no refresh rate: about 60 frames
    // a second.
    static constexpr int FallbackFrameIntervalMs = 17;
    // What the two counts are, for a screen reader.
    static QString ExactCountCaption() { return tr("Число вариантов"); }
    static QString ApproxCountCaption() { return tr("Число вариантов приближённо"); }

    void BuildControls();
    // The counts chart right of the window's own area, Ctrl+G, and the rate
    // measurement, which starts once the event loop runs.
    void BuildChart();
    // The chart takes the area right of the window's own, when there is one.
    void PlaceChart();
    // The chart's figures and the place button's tooltip, for the current
    // field, treasure count and rate.
    void ShowEstimates();
    // Measures the rate on a thread of its own, with the run's workers; the
    // rate comes back through the event loop.
    void StartMeasuring();
    // A run that ends gives the rate when it went long enough without boxes.
    void TakeRunForEstimate();
    void OnSideChanged(int side);
    void OnTreasureCountChanged(int count);
    void OnMoreTreasuresClicked();
    void OnFewerTreasuresClicked();
    void OnPlaceClicked();
    void OnClosedFormClicked();
    void OnClearClicked();
    // Tells, in a modal box, that a copy of that many lines was refused.
    void OnCopyRefused(std::int64_t selectedLines);
    // A box as the counter shows them: captioned BoxCaption, the window's font,
    // plain text, no icon, an OK button that Enter and Escape press.
    QMessageBox *NewBox(const QString &text);
    // A button of the run's open box: the run takes the answer, and the box
    // shows the run's next text, if any, or closes.
    void AnswerBox(QMessageBox &box, QAbstractButton *button);
    void ShowNextText(QMessageBox &box, const QString &text, bool offerStop);
    // The controls that give commands: the ones a run blocks.
    std::array<QWidget *, 8> Commands() const;
    // Milliseconds between two frames of the window's screen.
    int FrameIntervalMs() const;

    // RunView
    void ShowRunStarted(const WidestLines &widest) override;
    void ShowRunEnded() override;
    void ShowBox(const CoreText &text, bool offerStop) override;
    void ShowLog() override;
    void ShowField() override;
    void ShowProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs) override;
    void ShowCount(std::int64_t count) override;

    Counter counter_;
    PlacementLog log_;
    // From the last worker of a run: the run's last step, on the window's thread.
    ThreadWake runWake_;
    CounterRun run_;
    desktop::FrameCentring *frameCentring_ = nullptr;

    QWidget *client_;
    QPushButton *placeButton_ = nullptr;
    CountLabel *countLabel_ = nullptr;
    FieldGrid *fieldGrid_ = nullptr;
    QPushButton *closedFormButton_ = nullptr;
    QSlider *sideSlider_ = nullptr;
    QLabel *sideCaption_ = nullptr;
    QLabel *sideLabel_ = nullptr;
    QLabel *treasureCaption_ = nullptr;
    QLabel *treasureLabel_ = nullptr;
    QSlider *treasureSlider_ = nullptr;
    QLabel *approxCountLabel_ = nullptr;
    // The exact count of the float label's, which its copy takes.
    QString approxExact_ = QStringLiteral("0");
    QPushButton *moreTreasuresButton_ = nullptr;
    QPushButton *fewerTreasuresButton_ = nullptr;
    LogView *logView_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QCheckBox *oneAtATimeBox_ = nullptr;
    ProgressDialog *progressDialog_;
    // Gives a run without boxes its turns, once a frame.
    QTimer *stepTimer_;

    // What the window shows of a run: the box up, and where the focus goes back to.
    QPointer<QMessageBox> openBox_;
    // The box whose button the run is taking: the box of the run's next text.
    QMessageBox *answering_ = nullptr;
    QPointer<QWidget> focusBeforeRun_;
    // What a screen reader is told as a run or a count ends: the lines the log
    // had as the run began, and the count of a run that went to its end.
    desktop::Announcer *announcer_;
    std::int64_t linesBeforeRun_ = 0;
    std::optional<std::int64_t> runCount_;

    // The counts chart and the rate its times and the tooltip's use, from the
    // runs and the measurement.
    CountChart *chart_ = nullptr;
    RateEstimate estimate_;
    std::atomic<bool> stopMeasuring_{false};
    double measuredRate_ = 0;  // written by the measurement before it wakes the window
    ThreadWake measurementDone_;
    std::jthread measurement_;
};

// How the counter's application comes up, in the program and in the tests of
// its window: its name, what a screen reader sees of its widgets, and its
// core's texts in the chosen language.
desktop::ProgramStart CounterStart();

}  // namespace placecount
