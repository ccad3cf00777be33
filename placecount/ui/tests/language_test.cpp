// The counter in the desktop's language, started as the program starts it.
// ctest runs it once per desktop language (LANG), and EXPECTED_LANGUAGE says
// which language must show: "en" (English, and not one Russian letter in any
// window) or "ru" (the counter's own texts, as written).
#include "count_label.h"
#include "counter_window.h"
#include "language_choice.h"
#include "log_view.h"
#include "offscreen_test_support.h"
#include "progress_text.h"
#include "translated_text.h"
#include "try_support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using namespace placecount;
using desktop::test::CollectTexts;
using desktop::test::ExpectedLanguage;
using desktop::test::Find;

namespace {

// Reads what a screen reader would be given for the widget: its name unless the caller asks for
// another kind of text. The widget must have an accessible interface, since the result is used
// directly.
QString Spoken(QWidget *widget, QAccessible::Text text = QAccessible::Name)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

}  // namespace

// One run of the window, made in initTestCase, supplies the texts for the other tests, which only
// read them. A new stated text therefore needs both an entry in shown_ and a row under the same
// key in StatedTexts_data.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void StatedTexts_data();
    void StatedTexts();
    void NoRussianLetterInEnglish();

private:
    // Text by place, under the keys that the rows of StatedTexts_data name.
    QMap<QString, QString> shown_;
    // Filled by CollectTexts at several moments of the run, because boxes come and go and the log
    // and labels change.
    QMap<QString, QString> everything_;
};

void LanguageTest::initTestCase()
{
    QVERIFY2(!ExpectedLanguage().isEmpty(), "EXPECTED_LANGUAGE names the language to show");
    // Chosen as the application was set up, as in the program.
    QCOMPARE(desktop::UiLanguage(), ExpectedLanguage());

    // Declared before the window, so it is destroyed after it.
    const desktop::test::QuietOffscreenPlatform quiet;
    CounterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    shown_[QStringLiteral("title")] = window.windowTitle();
    shown_[QStringLiteral("place button")] = Find<QPushButton>(window, "btnRazm")->text();
    shown_[QStringLiteral("more button")] = Spoken(Find<QPushButton>(window, "Button3"));
    shown_[QStringLiteral("check box")] = Find<QCheckBox>(window, "cbo1")->text();
    CollectTexts(&window, everything_);

    // A 2 x 2 field with one treasure, one placement at a time: a box for
    // each, then the box of all of them.
    Find<QSlider>(window, "tbWH")->setValue(2);
    Find<QSlider>(window, "tbNumTreasures")->setValue(1);
    QList<QStringList> boxes;
    // The timer also ticks inside a message box's own event loop, so boxes are read and closed
    // even if the click below does not return until the run ends.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                // Title, text and buttons in this order; joined with '|' below, they give strings
                // such as "Variants|Placement: 1|OK|Stop".
                QStringList seen{box->windowTitle(), box->text()};
                for (QAbstractButton *button : box->buttons())
                    seen << button->text();
                boxes << seen;
                CollectTexts(box, everything_);
                // The texts are taken before the key closes the box. Return must let the run go
                // on, not stop it, or the fifth box would never come.
                QTest::keyClick(box, Qt::Key_Return);
            }
    });
    closer.start(5);
    QTest::mouseClick(Find<QPushButton>(window, "btnRazm"), Qt::LeftButton);
    // One treasure in 2 x 2 = 4 cells has 4 placements, so 4 boxes and the closing one make 5.
    // Waiting for them also makes first() and last() below valid.
    TRY_COMPARE(boxes.size(), 5);
    closer.stop();
    shown_[QStringLiteral("first box")] = boxes.first().join(QLatin1Char('|'));
    shown_[QStringLiteral("last box")] = boxes.last().join(QLatin1Char('|'));
    auto *log = Find<LogView>(window, "lstProtokol");
    shown_[QStringLiteral("log")] =
        Spoken(log) + QLatin1Char('|') + Spoken(log, QAccessible::Description);
    shown_[QStringLiteral("log line")] = log->RowText(0);
    QAccessibleInterface *grid =
        QAccessible::queryAccessibleInterface(Find<QWidget>(window, "dgPole"));
    // The children run along the first row. With a field 2 wide, the third cell lies outside it,
    // so both kinds of cell text are covered.
    shown_[QStringLiteral("grid cells")] =
        grid->child(0)->text(QAccessible::Name) + QLatin1Char('|')
        + grid->child(1)->text(QAccessible::Name) + QLatin1Char('|')
        + grid->child(2)->text(QAccessible::Name);
    CollectTexts(&window, everything_);

    // The largest field's count does not fit its label: its digits are counted.
    Find<QSlider>(window, "tbWH")->setValue(12);
    // 72 treasures in 12 x 12 = 144 cells give about 1.48e42 placements, a number of 43 digits.
    Find<QSlider>(window, "tbNumTreasures")->setValue(72);
    QTest::mouseClick(Find<QPushButton>(window, "btnNumVar"), Qt::LeftButton);
    // The last two space-separated parts are kept, "(43" and "digits)", which leaves out the shown
    // part of the number itself.
    shown_[QStringLiteral("long count")] =
        Find<CountLabel>(window, "lblNumVar")->ShownText().section(QLatin1Char(' '), -2);
    CollectTexts(&window, everything_);

    // The progress words, as the window's progress dialog is handed them.
    const NumberFormat plain{"", "."};
    shown_[QStringLiteral("placed")] = Translated(PlacedText(4096, 12870, plain));
    // One of 3 placements took 1000 ms, so the 2 left need about 2 s.
    shown_[QStringLiteral("seconds left")] = Translated(TimeLeftText(1, 3, 1000, plain));
    const std::int64_t year = 31'557'600;  // seconds, at one placement a second
    // The one added is the placement already done, which leaves exactly 2 * year seconds.
    shown_[QStringLiteral("2 years left")] = Translated(TimeLeftText(1, 2 * year + 1, 1000, plain));
    // Russian words 21 years differently from 2 ("год", "года"), while English has "years" for
    // both, so the two rows check the choice of plural form.
    shown_[QStringLiteral("21 years left")] =
        Translated(TimeLeftText(1, 21 * year + 1, 1000, plain));
}

void LanguageTest::StatedTexts_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // The place serves twice, as the row's name in the test output and as the key that StatedTexts
    // looks up.
    auto row = [](const char *place, const char *russian, const char *english) {
        QTest::newRow(place) << QString::fromUtf8(place) << QString::fromUtf8(russian)
                             << QString::fromUtf8(english);
    };
    row("title", " Variants", " Variants");
    row("place button", "Разместить клады", "Place treasures");
    row("more button", "На один клад больше", "One treasure more");
    row("check box", "Показывать по 1 размещению", "Show placements one by one");
    row("first box", "Variants|Вариант: 1|OK|Остановить", "Variants|Placement: 1|OK|Stop");
    row("last box", "Variants|Все варианты: 4|OK", "Variants|All placements: 4|OK");
    row("log", "Журнал|В журнале 23 строки", "Log|The log has 23 lines");
    row("log line", "Вариант: 1", "Placement: 1");
    row("grid cells",
        "Столбец 1, строка 1, пусто|Столбец 2, строка 1, пусто|Столбец 3, строка 1, вне поля",
        "Column 1, row 1, empty|Column 2, row 1, empty|Column 3, row 1, outside the field");
    row("long count", "(43 цифры)", "(43 digits)");
    row("placed", "Размещено 4096 из 12870", "Placed 4096 of 12870");
    row("seconds left", "Осталось около 2 с", "Time left: about 2 s");
    row("2 years left", "Осталось около 2 года", "Time left: about 2 years");
    row("21 years left", "Осталось около 21 год", "Time left: about 21 years");
}

void LanguageTest::StatedTexts()
{
    QFETCH(QString, place);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    // Checked first, because value() would return an empty string for a missing key and hide that
    // the text was never recorded.
    QVERIFY2(shown_.contains(place), "the counter showed it");
    // Any expected language other than "en" is compared with the Russian column.
    QCOMPARE(shown_.value(place), ExpectedLanguage() == QLatin1String("en") ? english : russian);
}

void LanguageTest::NoRussianLetterInEnglish()
{
    // Covers texts that have no row of their own, since everything_ was gathered from whole
    // windows and boxes.
    desktop::test::CheckLanguageOfEveryText(everything_, 50);
}

DESKTOP_TEST_MAIN(LanguageTest, placecount::CounterStart())
#include "language_test.moc"
