#include "progress_dialog.h"

#include "app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace placecount {

namespace {

constexpr int BarSteps = 1000;

} // namespace

ProgressDialog::ProgressDialog(QWidget *parent)
    : QDialog(parent), doneLabel_(new QLabel(this)), progressBar_(new QProgressBar(this)),
      timeLabel_(new QLabel(this)), cancelButton_(new QPushButton(QStringLiteral("Отмена"), this))
{
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(QStringLiteral("Variants"));
    setFont(AppFonts::WindowFont());
    cancelButton_->setObjectName(QStringLiteral("btnCancel"));
    progressBar_->setRange(0, BarSteps);
    progressBar_->setTextVisible(false);
    progressBar_->setMinimumWidth(260);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    auto *column = new QVBoxLayout(this);
    column->addWidget(doneLabel_);
    column->addWidget(progressBar_);
    column->addWidget(timeLabel_);
    column->addLayout(buttons);

    // reject() covers the button, Escape and the close box alike.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { cancelRequested_ = true; });
}

void ProgressDialog::Reset()
{
    cancelRequested_ = false;
    progressBar_->setValue(0);
    doneLabel_->clear();
    timeLabel_->clear();
}

void ProgressDialog::SetProgress(std::int64_t done, std::int64_t total, std::int64_t elapsedMs)
{
    const QLocale locale;
    doneLabel_->setText(QStringLiteral("Размещено %1 из %2")
                             .arg(locale.toString(static_cast<qlonglong>(done)),
                                  locale.toString(static_cast<qlonglong>(total))));
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    progressBar_->setValue(static_cast<int>(share * BarSteps));
    timeLabel_->setText(TimeLeftText(done, total, elapsedMs));
}

QString ProgressDialog::TimeLeftText(std::int64_t done, std::int64_t total, std::int64_t elapsedMs)
{
    if (done <= 0 || total <= done)
        return {};
    const double leftMs = static_cast<double>(elapsedMs) * static_cast<double>(total - done) /
                          static_cast<double>(done);
    const auto seconds = static_cast<std::int64_t>(leftMs / 1000.0 + 0.5);
    if (seconds < 1)
        return QStringLiteral("Осталось меньше секунды");
    if (seconds < 60)
        return QStringLiteral("Осталось около %1 с").arg(seconds);
    return QStringLiteral("Осталось около %1 мин %2 с")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace placecount
