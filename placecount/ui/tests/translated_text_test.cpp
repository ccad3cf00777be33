// The core's texts as the window shows them: in Russian exactly as the core
// writes them, plural forms past an int's range too; in English with every word
// translated and the numbers in place.
#include "log_entry.h"
#include "progress_text.h"
#include "translated_text.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace placecount;

namespace {

const NumberFormat Spaced{" ", ","};
const std::int64_t Year = 31'557'600;  // seconds, at one placement a second

struct Case {
    CoreText Text;
    const char *English;
};

// A text with count years, marked as the progress marks them.
CoreText Years(std::int64_t count)
{
    return {{CountMarked("placecount::Progress", count, "%1 год", "%1 года", "%1 лет",
                         {std::to_string(count)})}};
}

// The core's texts at every unit and plural form, and literal pieces alone.
QList<Case> Cases()
{
    return {
        {NumberLine(7), "Placement: 7"},
        {PlacedText(4096, 12870, Spaced), "Placed 4 096 of 12 870"},
        {CoreText{{"4 = 1+3"}}, "4 = 1+3"},
        {CoreText{}, ""},
        {TimeLeftText(1, 2, 400, Spaced), "Time left: less than a second"},
        {TimeLeftText(1, 3, 1000, Spaced), "Time left: about 2 s"},
        {TimeLeftText(1, 121, 1000, Spaced), "Time left: about 2 min 00 s"},
        {TimeLeftText(1, 3601, 1000, Spaced), "Time left: about 1 h 00 min"},
        {TimeLeftText(1, 86'371, 1000, Spaced), "Time left: about 1 d 0 h"},
        {TimeLeftText(1, Year + 1, 1000, Spaced), "Time left: about 1 year"},
        {TimeLeftText(1, 2 * Year + 1, 1000, Spaced), "Time left: about 2 years"},
        {TimeLeftText(1, 5 * Year + 1, 1000, Spaced), "Time left: about 5 years"},
        {TimeLeftText(1, 11 * Year + 1, 1000, Spaced), "Time left: about 11 years"},
        {TimeLeftText(1, 21 * Year + 1, 1000, Spaced), "Time left: about 21 years"},
        {TimeLeftText(1, 111 * Year + 1, 1000, Spaced), "Time left: about 111 years"},
        {TimeLeftText(1, 1234 * Year + 1, 1000, Spaced), "Time left: about 1 234 years"},
        {TimeLeftText(1, 1'000'000 * Year + 1, 1000, Spaced), "Time left: about 1,0E6 years"},
        // Counts past an int keep the form of their last two digits.
        {Years(86'213'785'321), "86213785321 years"},
        {Years(86'213'785'312), "86213785312 years"},
        {Years(86'213'785'302), "86213785302 years"},
    };
}

}  // namespace

class TranslatedTextTest : public QObject {
    Q_OBJECT
private slots:
    // Qt picks a plural form only through a translation: the Russian one too.
    void RussianIsAsWritten()
    {
        QTranslator plurals;
        QVERIFY(plurals.load(QStringLiteral(":/i18n/placecount_ru.qm")));
        QCoreApplication::installTranslator(&plurals);
        for (const Case &c : Cases())
            QCOMPARE(Translated(c.Text), QString::fromStdString(c.Text.Written()));
        QCoreApplication::removeTranslator(&plurals);
    }

    void English()
    {
        QTranslator translation;
        QVERIFY(translation.load(QStringLiteral(":/i18n/placecount_en.qm")));
        QCoreApplication::installTranslator(&translation);
        for (const Case &c : Cases())
            QCOMPARE(Translated(c.Text), QString::fromUtf8(c.English));
        QCoreApplication::removeTranslator(&translation);
    }
};

QTEST_GUILESS_MAIN(TranslatedTextTest)
#include "translated_text_test.moc"
