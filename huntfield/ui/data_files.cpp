/*
 * Turns a cue name or a language code into a file path by trying folders in a fixed order.
 * FirstHolding does the searching and gives an empty string on a miss; CuePath and HelpPagePath
 * replace that with a default path, while CueFile checks the disk again and stays empty. No result
 * is kept, so each call sees the files as they are then.
 */
#include "data_files.h"

#include "language_choice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

#ifndef HUNTFIELD_DATA_FROM_PROGRAM
#error "HUNTFIELD_DATA_FROM_PROGRAM: the data folder relative to the program's folder"
#endif

namespace huntfield {

DataFiles::DataFiles(QString workingFolder, QString programFolder)
    : workingFolder_(std::move(workingFolder)), programFolder_(std::move(programFolder))
{}

DataFiles DataFiles::OfThisProcess()
{
    return DataFiles(QDir::currentPath(), QCoreApplication::applicationDirPath());
}

QString DataFiles::DataFolder() const
{
    // cleanPath folds ".." in the text alone, so the folder need not exist: /opt/bin with
    // ../share/x gives /opt/share/x.
    return QDir::cleanPath(
        QDir(programFolder_).filePath(QStringLiteral(HUNTFIELD_DATA_FROM_PROGRAM)));
}

QString DataFiles::FirstHolding(std::initializer_list<QString> folders, const QString &relative)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(relative);
        // A folder of that name does not count, and the search goes on.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString DataFiles::CuePath(const QString &name) const
{
    const QString relative = QStringLiteral("wav/%1.wav").arg(name);
    const QString inWorkingFolder = QDir(workingFolder_).filePath(relative);
    // A wav/ folder where the game is started is the player's own set of cues:
    // a cue missing from it stays silent rather than coming from another set.
    if (QFileInfo(QDir(workingFolder_).filePath(QStringLiteral("wav"))).isDir())
        return inWorkingFolder;
    const QString found = FirstHolding({programFolder_, DataFolder()}, relative);
    return found.isEmpty() ? inWorkingFolder : found;
}

QString DataFiles::CueFile(const QString &name) const
{
    const QFileInfo file(CuePath(name));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

QString DataFiles::CueFileOfThisProcess(const QString &name)
{
    return OfThisProcess().CueFile(name);
}

QString DataFiles::HelpPagePath(const QString &language) const
{
    // A translation in either folder wins over Help.htm: for "de", Help_de.htm in the data folder
    // is taken even when Help.htm lies beside the program.
    if (language != desktop::SourceLanguage) {
        const QString translated = FirstHolding({programFolder_, DataFolder()},
                                                QStringLiteral("Help_%1.htm").arg(language));
        if (!translated.isEmpty())
            return translated;
    }
    const QString relative = QStringLiteral("Help.htm");
    const QString found = FirstHolding({programFolder_, DataFolder()}, relative);
    return found.isEmpty() ? QDir(programFolder_).filePath(relative) : found;
}

}  // namespace huntfield
