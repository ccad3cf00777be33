// The language walk over the desktop's languages: over given lists, and over
// the lists Qt makes of real environments, in a child process of this test.
#include "language_choice.h"

#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>

namespace {

// With this argument the test prints the choice for its own environment, as a
// program's start-up makes it, and exits.
const char *const PrintChoice = "--print-choice";

}  // namespace

// Checks the language choice at two levels: ChooseUiLanguage called directly with made-up lists,
// and the same function fed by QLocale in a child process whose environment each row sets.
class UiLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void ChooseFromList_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QString>("expected");
        const QStringList en{QStringLiteral("en")};
        const QStringList enDe{QStringLiteral("en"), QStringLiteral("de")};
        // One translated language is enough for the regional forms: "en-US" is reduced to "en",
        // which the list holds.
        QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << en << "en";
        QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB"} << en << "en";
        QTest::newRow("ru_RU") << QStringList{"ru-RU", "ru-Cyrl-RU", "ru"} << en << "ru";
        QTest::newRow("C") << QStringList{"C"} << en << "ru";
        QTest::newRow("C.UTF-8") << QStringList{"C.UTF-8"} << en << "ru";
        QTest::newRow("POSIX") << QStringList{"POSIX"} << en << "ru";
        QTest::newRow("empty") << QStringList{} << en << "ru";
        // The walk stops at "ru" although a translated "en" follows.
        QTest::newRow("ru:en") << QStringList{"ru", "ru-RU", "en", "en-US"} << en << "ru";
        QTest::newRow("de:en") << QStringList{"de", "de-DE", "en", "en-US"} << en << "en";
        // Same preferences as the row above, but with German translated the first entry already
        // decides.
        QTest::newRow("de:en with de") << QStringList{"de", "de-DE", "en", "en-US"} << enDe << "de";
        QTest::newRow("de only") << QStringList{"de-DE", "de"} << en << "ru";
        // "de" is passed over, then "C" ends the walk before "en" is reached.
        QTest::newRow("de:C:en") << QStringList{"de", "C", "en"} << en << "ru";
        // With no translations "en" is passed over like any other language, and the list's end
        // gives "ru".
        QTest::newRow("en, nothing translated") << QStringList{"en-US"} << QStringList{} << "ru";
        QTest::newRow("underscore form") << QStringList{"en_US.UTF-8"} << en << "en";
    }
    void ChooseFromList()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, translated);
        QFETCH(QString, expected);
        QCOMPARE(desktop::ChooseUiLanguage(uiLanguages, translated), expected);
    }

    // The desktop's language as the environment gives it to every program,
    // through Qt's own reading of it; English is the only translation here.
    void ChooseFromEnvironment_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << "en";
        QTest::newRow("ru_RU") << QStringList{"LANG=ru_RU.UTF-8"} << "ru";
        QTest::newRow("C") << QStringList{"LANG=C"} << "ru";
        QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << "ru";
        QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << "ru";
        QTest::newRow("nothing set") << QStringList{} << "ru";
        // LANGUAGE outranks LANG, so Russian comes first despite the English locale.
        QTest::newRow("ru:en") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=ru:en"} << "ru";
        QTest::newRow("de:en") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:en"} << "en";
        // German has no translation here and no second choice is named, so the source language
        // remains.
        QTest::newRow("de") << QStringList{"LANG=de_DE.UTF-8"} << "ru";
        QTest::newRow("LANGUAGE=en on ru")
            << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=en"} << "en";
        QTest::newRow("LC_MESSAGES=en")
            << QStringList{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_US.UTF-8"} << "en";
        // LC_ALL overrides LANG, and the C locale means the source language.
        QTest::newRow("LC_ALL=C over en") << QStringList{"LANG=en_US.UTF-8", "LC_ALL=C"} << "ru";
    }
    void ChooseFromEnvironment()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, expected);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Drops the language settings of whoever runs the test; otherwise they would leak into
        // rows that leave a variable out, "nothing set" above all.
        for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        // Splits at the first "=": "LANG=de_DE.UTF-8" gives the name "LANG" and the value
        // "de_DE.UTF-8".
        for (const QString &setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        QProcess child;
        child.setProcessEnvironment(env);
        // The child is this same executable; the single argument sends its main into the printing
        // branch. A fresh process makes Qt read the locale from the row's variables alone,
        // untouched by what this process has already read.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PrintChoice)});
        // Waits at most a minute; a child that fails to start fails here too, before its exit code
        // is looked at.
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        // Trimming removes the newline the child prints after the language.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), expected);
    }
};

// Written out instead of using QTEST_MAIN, because the child's argument has to be handled before
// QtTest parses the command line and refuses it.
int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], PrintChoice) == 0) {
        // The translated list is fixed to English, as the expected values assume, so the outcome
        // doesn't depend on which translations are embedded in the test.
        const QString choice =
            desktop::ChooseUiLanguage(QLocale::system().uiLanguages(), {QStringLiteral("en")});
        std::printf("%s\n", qPrintable(choice));
        return 0;
    }
    // Must exist before the tests run: applicationFilePath, used to start the child, needs it.
    QCoreApplication app(argc, argv);
    UiLanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "language_choice_test.moc"
