// Where the game finds the files it reads: its sound cues and its help page.
//
// A cue "<name>" is "wav/<name>.wav" below the working folder whenever that
// folder has a wav/ folder, found or not. Only where it has none is the cue
// looked for in the program's own folder (the build tree keeps a copy of wav/
// beside the program) and then in the data folder installed with the program.
// The help page "Help.htm" is looked for beside the program file, then in the
// data folder; in a language other than the game's own, its translation
// "Help_<language>.htm" is looked for first. No other place is looked at.
#pragma once

#include <QString>

#include <initializer_list>

namespace huntfield {

class DataFiles {
public:
    // The folders of one process: its working folder and the folder of its
    // program file, both absolute.
    DataFiles(QString workingFolder, QString programFolder);
    // The working folder and program folder of this process (needs the
    // application object).
    static DataFiles OfThisProcess();
    // The cue's file for this process as it is at the call (its working folder
    // may change), as CueFile gives it.
    static QString CueFileOfThisProcess(const QString &name);

    // The data folder installed with a program in programFolder: the same
    // relative place as in the install rules (<bindir>/../share/huntfield).
    QString DataFolder() const;

    // The path of the cue's sound file. Where no place holds it, the path below
    // the working folder, which then names no file.
    QString CuePath(const QString &name) const;
    // The absolute path of the file CuePath names, or empty where no file is.
    QString CueFile(const QString &name) const;
    // The path of the help page in language (a code such as "en"): its
    // translation where a place holds one, else the page itself. Where no place
    // holds that, the path beside the program file, which then names no file.
    QString HelpPagePath(const QString &language) const;

private:
    // The first folder in `folders` that holds `relative` as a file, or empty.
    static QString FirstHolding(std::initializer_list<QString> folders, const QString &relative);

    QString workingFolder_;
    QString programFolder_;
};

}  // namespace huntfield
