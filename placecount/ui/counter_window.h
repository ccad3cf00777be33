// The counter's one window. It maps its controls' events to the Counter and
// shows what the counter says: the field size and treasure count, the run of
// "Разместить клады" through PlacementView (boxes, progress with Cancel, the log
// and the grid) and the closed-form count. Closing it during a run or an open
// box stops the run and closes at once.
#pragma once

#include "counter.h"
#include "placement_log.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QSlider;

namespace desktop {
class FrameCentring;
}

namespace placecount {

class CountLabel;
class FieldGrid;
class LogView;
class ProgressDialog;

class CounterWindow : public QWidget, public PlacementView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 671;
    static constexpr int ClientHeight = 274;
    // A run without boxes shows its progress once it has taken this long...
    static constexpr int ProgressDelayMs = 300;
    // ...and lets the window handle its events at about this pace; the grid is
    // repainted then too, but never more often than the screen's frame rate.
    static constexpr int EventsIntervalMs = 40;

    // logLineLimit bounds the log's lines, for a log that fills sooner.
    explicit CounterWindow(std::int64_t logLineLimit = PlacementLog::MostLines,
                           QWidget *parent = nullptr);
    ~CounterWindow() override;

    const CounterState &State() const { return counter_.State(); }
    // Runs without boxes that take longer than this show their progress.
    void SetProgressDelay(int ms) { progressDelayMs_ = ms; }
    // Moves the window's whole frame to the middle of its screen's available
    // area, and again once a window manager has given it its frame.
    void CentreOnScreen();

    // PlacementView
    std::int64_t AppendPlacements(const PlacementRun &run) override;
    void RepaintField() override;
    bool OneAtATime() const override;
    BoxAnswer ShowModalBox(const std::string &text, const std::string &caption,
                           bool offerStop) override;
    bool KeepGoing(std::int64_t done, std::int64_t total) override;
    void ShowError(const std::string &text) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The frame interval when the screen gives no refresh rate: about 60 frames
    // a second.
    static constexpr int FallbackFrameIntervalMs = 17;

    void BuildControls();
    void OnSideChanged(int side);
    void OnTreasureCountChanged(int count);
    void OnMoreTreasuresClicked();
    void OnFewerTreasuresClicked();
    void OnPlaceClicked();
    void OnClosedFormClicked();
    void OnClearClicked();

    // A box with one OK button, and "Остановить" when offerStop; true when
    // "Остановить" was chosen or the window is closing.
    bool ShowBox(const QString &text, bool offerStop);
    // While busy the controls take no input, but the window can still be closed.
    void BeginBusy();
    void EndBusy();
    bool StopRequested() const;
    // Brings the log view and the grid up to date with the log and Field.
    void FlushView();
    // Milliseconds between two frames of the window's screen.
    int FrameIntervalMs() const;

    Counter counter_;
    PlacementLog log_;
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
    QPushButton *moreTreasuresButton_ = nullptr;
    QPushButton *fewerTreasuresButton_ = nullptr;
    LogView *logView_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QCheckBox *oneAtATimeBox_ = nullptr;
    ProgressDialog *progressDialog_;

    bool busy_ = false;
    bool closeRequested_ = false;
    bool fieldDirty_ = false;
    QPointer<QMessageBox> openBox_;
    QPointer<QWidget> focusBeforeBusy_;
    QElapsedTimer runClock_;
    std::int64_t lastEventsMs_ = 0;
    std::int64_t lastGridMs_ = 0;
    int gridIntervalMs_ = FallbackFrameIntervalMs;
    int progressDelayMs_ = ProgressDelayMs;
};

} // namespace placecount
