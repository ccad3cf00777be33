// The language both programs speak, picked from the desktop's languages, and
// the translators that make it show. The programs' texts are written in Russian;
// a translation is a Qt Linguist file "<program>_<language>.qm" embedded under
// ":/i18n/", and "<program>_ru.qm" holds only the plural forms of the Russian
// texts themselves. The texts of this shared code (the command line's) have
// their own, "desktop_<language>.qm", which goes with each program's.
#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// The language the programs' own texts are written in.
inline const QString SourceLanguage = QStringLiteral("ru");

// The name the translations of the shared texts go by, as a program's go by its.
inline const QString SharedTexts = QStringLiteral("desktop");

// Walks uiLanguages (as QLocale::uiLanguages gives them: "en-US", "ru", "C") in
// order: the first entry whose language is one of translated (language codes,
// "en") picks that language; an entry in SourceLanguage, "C" or "POSIX" ends the
// walk with SourceLanguage, as does the list's end. Other languages are passed over.
QString ChooseUiLanguage(const QStringList &uiLanguages, const QStringList &translated);

// The languages with a translation of program embedded, SourceLanguage excluded.
QStringList TranslatedLanguages(const QString &program);

// Picks the language for QLocale::system().uiLanguages() and installs into the
// application, which must exist, the program's translation and plural forms for
// it, the shared texts' translation (SharedTexts) and Qt's own translation of its
// dialogs. Call once, before any window is made, or before the command line
// answers. Returns the language; UiLanguage() gives it afterwards.
QString InstallUiLanguage(const QString &program);

// The language InstallUiLanguage installed; SourceLanguage before it ran.
QString UiLanguage();

}  // namespace desktop
