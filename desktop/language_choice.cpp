/*
 * Picks one language from the desktop's ordered preferences and the translation files embedded for
 * a program, then loads that language's translators into the application. InstallUiLanguage drives
 * the steps: TranslatedLanguages lists what is embedded, ChooseUiLanguage decides, Install loads
 * each file. The result stays in a static that UiLanguage reads.
 */
#include "language_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace desktop {

namespace {

QString &Installed()
{
    static QString language = SourceLanguage;
    return language;
}

// The translators live as long as the application; the application only refers to them.
void Install(const QString &file, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // A file that can't be loaded is simply skipped, so its texts appear untranslated.
    if (translator->load(file, directory))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

QString ChooseUiLanguage(const QStringList &uiLanguages, const QStringList &translated)
{
    for (const QString &entry : uiLanguages) {
        // "en-US", "en_US.UTF-8" and "en" are all English; "C.UTF-8" is C.
        const QString language = entry.section(QLatin1Char('-'), 0, 0)
                                     .section(QLatin1Char('_'), 0, 0)
                                     .section(QLatin1Char('.'), 0, 0)
                                     .toLower();
        // Tested before translated, so these entries end the walk at once. "C.UTF-8" is cut at the
        // dash to "C.UTF", then at the dot to "C", and lowered to "c".
        if (language == SourceLanguage || language == QLatin1String("c")
            || language == QLatin1String("posix"))
            return SourceLanguage;
        if (translated.contains(language))
            return language;
    }
    return SourceLanguage;
}

QStringList TranslatedLanguages(const QString &program)
{
    const QString prefix = program + QLatin1Char('_');
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":/i18n")).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString &file : files) {
        // With program "app", "app_en.qm" loses the four-character prefix and then ".qm", leaving
        // "en".
        const QString language = file.mid(prefix.size()).chopped(3);
        if (language != SourceLanguage)
            languages << language;
    }
    return languages;
}

QString InstallUiLanguage(const QString &program)
{
    const QString language =
        ChooseUiLanguage(QLocale::system().uiLanguages(), TranslatedLanguages(program));
    // Runs for SourceLanguage as well, since its file carries the plural forms.
    Install(program + QLatin1Char('_') + language, QStringLiteral(":/i18n"));
    Install(SharedTexts + QLatin1Char('_') + language, QStringLiteral(":/i18n"));
    Install(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Installed() = language;
    return language;
}

QString UiLanguage()
{
    return Installed();
}

}  // namespace desktop
