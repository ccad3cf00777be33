/*
 * Lays out two labels, a bar and a button, and refreshes them only when SetProgress is called; it
 * has no timer and does not touch the run, so whoever opens it must feed it figures and act on its
 * rejection.
 */
#include "progress_dialog.h"

#include "app_fonts.h"
#include "progress_text.h"
#include "run_view.h"
#include "translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace placecount {

namespace {

// The bar counts in int while the total may be far larger, so progress is scaled to a fixed range;
// one step is a tenth of a percent.
constexpr int BarSteps = 1000;

}  // namespace

ProgressDialog::ProgressDialog(QWidget *parent)
    : QDialog(parent), doneLabel_(new QLabel(this)), progressBar_(new QProgressBar(this)),
      timeLabel_(new QLabel(this)), cancelButton_(new QPushButton(tr("Отмена"), this))
{
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(QString::fromUtf8(BoxCaption));
    setFont(AppFonts::WindowFont());
    cancelButton_->setObjectName(QStringLiteral("btnCancel"));
    progressBar_->setRange(0, BarSteps);
    progressBar_->setTextVisible(false);
    progressBar_->setAccessibleName(tr("Ход перебора"));
    progressBar_->setMinimumWidth(260);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(doneLabel_);
    column->addWidget(progressBar_);
    column->addWidget(timeLabel_);
    column->addLayout(buttons);

    // The button takes the same path as Escape and the close box, so a caller has just one signal,
    // rejected, to handle.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ProgressDialog::SetProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs)
{
    const NumberFormat format = LocaleNumberFormat();
    doneLabel_->setText(Translated(PlacedText(done, total, format)));
    progressBar_->setValue(ProgressSteps(done, total, BarSteps));
    timeLabel_->setText(Translated(TimeLeftText(done, total, elapsedMs, format)));
}

}  // namespace placecount
