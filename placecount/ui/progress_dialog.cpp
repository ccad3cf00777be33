#include "progress_dialog.h"

#include "app_fonts.h"
#include "russian_plural.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace placecount {

namespace {

constexpr int BarSteps = 1000;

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

void ProgressDialog::SetProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs)
{
    doneLabel_->setText(QStringLiteral("Размещено %1 из %2")
                             .arg(GroupDigits(QString::number(done)),
                                  GroupDigits(QString::fromStdString(total.str()))));
    const auto all = total.convert_to<long double>();
    const long double share = all > 0 ? static_cast<long double>(done) / all : 0.0L;
    progressBar_->setValue(static_cast<int>(share * BarSteps));
    timeLabel_->setText(TimeLeftText(done, total, elapsedMs));
}

QString ProgressDialog::TimeLeftText(std::int64_t done, const BigInt &total, std::int64_t elapsedMs)
{
    if (done <= 0 || total <= done)
        return {};
    // In long double: the count left may be past any integer type, and the
    // estimate only needs its first digits.
    const long double left = (total - done).convert_to<long double>();
    const long double seconds =
        static_cast<long double>(elapsedMs) / 1000.0L * left / static_cast<long double>(done);
    constexpr long double Minute = 60.0L;
    constexpr long double Hour = 60.0L * Minute;
    constexpr long double Day = 24.0L * Hour;
    constexpr long double Year = 365.25L * Day;
    const auto whole = [](long double value) { return static_cast<std::int64_t>(value + 0.5L); };
    if (seconds < 0.5L)
        return QStringLiteral("Осталось меньше секунды");
    if (seconds < Minute - 0.5L)
        return QStringLiteral("Осталось около %1 с").arg(whole(seconds));
    if (seconds < Hour - 0.5L) {
        const std::int64_t s = whole(seconds);
        return QStringLiteral("Осталось около %1 мин %2 с")
            .arg(s / 60)
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    }
    if (seconds < Day - 30.0L) {
        const std::int64_t m = whole(seconds / Minute);
        return QStringLiteral("Осталось около %1 ч %2 мин").arg(m / 60).arg(m % 60, 2, 10, QLatin1Char('0'));
    }
    if (seconds < Year - 1800.0L) {
        const std::int64_t h = whole(seconds / Hour);
        return QStringLiteral("Осталось около %1 сут. %2 ч").arg(h / 24).arg(h % 24);
    }
    const long double years = seconds / Year;
    if (years < 999'999.5L) {
        const std::int64_t y = whole(years);
        const QString yearsWord =
            RussianPlural(y, QStringLiteral("год"), QStringLiteral("года"), QStringLiteral("лет"));
        return QStringLiteral("Осталось около %1 %2").arg(GroupDigits(QString::number(y)), yearsWord);
    }
    // 4.7E25: two digits and the order of magnitude, as the float label writes
    // large numbers.
    const int exponent = static_cast<int>(std::floor(std::log10(years)));
    long double mantissa = years / std::pow(10.0L, exponent);
    int shown = exponent;
    if (mantissa >= 9.95L) {
        mantissa /= 10.0L;
        ++shown;
    }
    const QString digits = QLocale().toString(static_cast<double>(mantissa), 'f', 1);
    return QStringLiteral("Осталось около %1E%2 лет").arg(digits).arg(shown);
}

} // namespace placecount
