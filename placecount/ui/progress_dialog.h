// The progress of a long enumeration: placements done of the total, a bar, the
// time left, and a Cancel button. Cancel, Escape and the close box all reject
// the dialog, which asks the run to stop.
#pragma once

#include "binomial.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace placecount {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget *parent = nullptr);

    // Shows done of total after elapsedMs of work; total may be past 64 bits.
    void SetProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs);

private:
    QLabel *doneLabel_;
    QProgressBar *progressBar_;
    QLabel *timeLabel_;
    QPushButton *cancelButton_;
};

}  // namespace placecount
