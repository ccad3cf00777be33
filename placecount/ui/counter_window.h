// TForm1: the counter's one window. It keeps the counter's state, chooses field
// size and treasure count, runs the enumeration through PlacementView (boxes,
// progress with Cancel, the log and the grid) and shows the closed-form count.
// Closing it during a run or an open box stops the run and closes at once.
#pragma once

#include "placement_enumerator.h"
#include "placement_log.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QSlider;
class CountLabel;
class FieldGrid;
class LogView;
class ProgressDialog;

class CounterWindow : public QWidget, public placecount::PlacementView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 671;
    static constexpr int ClientHeight = 274;
    // A run without boxes shows its progress once it has taken this long...
    static constexpr int ProgressDelayMs = 300;
    // ...and lets the window handle its events at about this pace.
    static constexpr int EventsIntervalMs = 40;

    explicit CounterWindow(std::int64_t logCapacity = placecount::PlacementLog::DefaultCapacity,
                           QWidget *parent = nullptr);
    ~CounterWindow() override;

    const placecount::CounterState &State() const { return state_; }
    // Runs without boxes that take longer than this show their progress.
    void SetProgressDelay(int ms) { progressDelayMs_ = ms; }
    // Moves the window to the middle of its screen.
    void CentreOnScreen();

    // PlacementView
    bool AppendPlacement(const placecount::PlacementRef &placement) override;
    void RepaintField() override;
    bool OneAtATime() const override;
    placecount::BoxAnswer ShowModalBox(const std::string &text, const std::string &caption,
                                       bool offerStop) override;
    bool KeepGoing(std::int64_t done, std::int64_t total) override;
    void ShowError(const std::string &text) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildControls();
    void tbWHChange(int position);
    void tbNumTreasuresChange(int position);
    void Button3Click();
    void Button4Click();
    void btnRazmClick();
    void btnNumVarClick();
    void btnClearClick();

    // A box with one OK button, and "Остановить" when offerStop; true when
    // "Остановить" was chosen or the window is closing.
    bool ShowBox(const QString &text, bool offerStop);
    // While busy the controls take no input, but the window can still be closed.
    void BeginBusy();
    void EndBusy();
    bool StopRequested() const;
    // Brings the log view and the grid up to date with the log and Field.
    void FlushView();

    placecount::CounterState state_;
    placecount::PlacementLog log_;

    QWidget *client_;
    QPushButton *btnRazm;
    CountLabel *lblNumVar;
    FieldGrid *dgPole;
    QPushButton *btnNumVar;
    QSlider *tbWH;
    QLabel *Label1;
    QLabel *lblWH;
    QLabel *Label2;
    QLabel *lblNumTreasures;
    QSlider *tbNumTreasures;
    QLabel *lblNumVarFloat;
    QPushButton *Button3;
    QPushButton *Button4;
    LogView *lstProtokol;
    QPushButton *btnClear;
    QCheckBox *cbo1;
    ProgressDialog *progress_;

    bool busy_ = false;
    bool closeRequested_ = false;
    bool fieldDirty_ = false;
    QPointer<QMessageBox> openBox_;
    QPointer<QWidget> focusBeforeBusy_;
    QElapsedTimer runClock_;
    std::int64_t lastEventsMs_ = 0;
    int progressDelayMs_ = ProgressDelayMs;
};
