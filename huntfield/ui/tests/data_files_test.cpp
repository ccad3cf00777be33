// Where the cues and the help page are taken from, on folders laid out in a
// temporary directory: the working folder, the program's folder and the data
// folder installed with it.
#include "data_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using huntfield::DataFiles;

namespace {

// The three places of one run, under a fresh temporary directory.
struct Layout {
    // Deletes the whole tree when the Layout goes, so paths taken from it are good only while the
    // Layout lives.
    QTemporaryDir Root;
    QString Work, Program, Data;

    Layout()
    {
        Work = Root.filePath(QStringLiteral("work"));
        // INSTALL_BINDIR must be a string literal, since it is joined to the text before it. The
        // extra prefix level keeps the program's folder and the data folder inside Root.
        Program = Root.filePath(QStringLiteral("prefix/" INSTALL_BINDIR));
        // Asked from DataFiles itself, so the lookup tests follow whatever folder it computes;
        // DataFolderIsWhereTheInstallPutsIt alone ties that folder to the install layout. Work and
        // Program must be set before this.
        Data = DataFiles(Work, Program).DataFolder();
        // All three exist from the start, so a row that puts nothing in a place tests an empty
        // folder, not a missing one.
        for (const QString &dir : {Work, Program, Data})
            QDir().mkpath(dir);
    }
    DataFiles Files() const { return DataFiles(Work, Program); }

    // Any word but "work" and "program" means the data folder, so rows must spell the places
    // exactly.
    QString Folder(const QString &place) const
    {
        if (place == QLatin1String("work"))
            return Work;
        return place == QLatin1String("program") ? Program : Data;
    }
    // "program:wav/" makes the folder wav below the program's folder;
    // "data:Help.htm" makes the file Help.htm in the data folder.
    void Make(const QString &entry) const
    {
        // Splits at the first colon: "work:wav/end.wav" gives the place "work" and the relative
        // path "wav/end.wav".
        const QString place = entry.section(QLatin1Char(':'), 0, 0);
        const QString relative = entry.section(QLatin1Char(':'), 1);
        const QString path = QDir(Folder(place)).filePath(relative);
        if (relative.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            return;
        }
        // Opening a file does not create its folders, so they are made first. This also lets
        // "work:wav/click2.wav/x" produce a folder named click2.wav.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
};

}  // namespace

// Each row builds its own Layout, so no file made for one row can be found by the next.
class DataFilesTest : public QObject {
    Q_OBJECT

private slots:
    void DataFolderIsWhereTheInstallPutsIt();
    void CueLookupOrder_data();
    void CueLookupOrder();
    void CueFileOnlyWhereOneIs_data();
    void CueFileOnlyWhereOneIs();
    void CueFileFollowsTheWorkingFolder();
    void HelpPageLookupOrder_data();
    void HelpPageLookupOrder();
};

void DataFilesTest::DataFolderIsWhereTheInstallPutsIt()
{
    const Layout layout;
    QVERIFY(layout.Root.isValid());
    // The strings are compared exactly, so the expected path is reduced to the clean form without
    // doubled slashes or dot segments.
    QCOMPARE(layout.Data, QDir::cleanPath(layout.Root.filePath(
                              QStringLiteral("prefix/" INSTALL_DATADIR "/huntfield"))));
}

void DataFilesTest::CueLookupOrder_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");  // place whose wav/newgame.wav is returned

    const QString cue = QStringLiteral("wav/newgame.wav");
    QTest::newRow("working folder first")
        << QStringList{"work:" + cue, "program:" + cue, "data:" + cue} << "work";
    // The expected path names a file that does not exist: once the working folder has a wav
    // folder, the copies of the cue elsewhere are not considered.
    QTest::newRow("a wav folder without the cue decides: silence")
        << QStringList{"work:wav/", "work:wav/end.wav", "program:" + cue, "data:" + cue} << "work";
    QTest::newRow("a file named wav is no folder")
        << QStringList{"work:wav", "data:" + cue} << "data";
    QTest::newRow("no wav folder: the program's folder (build tree)")
        << QStringList{"program:" + cue, "data:" + cue} << "program";
    QTest::newRow("no wav folder: the installed data folder")
        << QStringList{"data:" + cue} << "data";
    // The program's folder is judged by the cue itself, not by having a wav folder as the working
    // folder is. Its wav folder here holds only end.wav, so the search goes on to the data folder.
    QTest::newRow("another cue in the program's folder does not count")
        << QStringList{"program:wav/end.wav", "data:" + cue} << "data";
    QTest::newRow("a help page in the working folder does not count")
        << QStringList{"work:Help.htm", "data:" + cue} << "data";
    QTest::newRow("nowhere: the working folder's path") << QStringList{"program:wav/"} << "work";
}

void DataFilesTest::CueLookupOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    const Layout layout;
    QVERIFY(layout.Root.isValid());
    for (const QString &entry : present)
        layout.Make(entry);
    // Only the path is compared; CuePath gives one even when no file is there.
    QCOMPARE(layout.Files().CuePath(QStringLiteral("newgame")),
             QDir(layout.Folder(expected)).filePath(QStringLiteral("wav/newgame.wav")));
}

void DataFilesTest::CueFileOnlyWhereOneIs_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("cue");
    QTest::addColumn<QString>("expected");  // the file below the working folder; empty: none

    const QStringList cues{"work:wav/click2.wav", "work:wav/Quest.wav"};
    QTest::newRow("present") << cues << "click2"
                             << "wav/click2.wav";
    QTest::newRow("name as given") << cues << "Quest"
                                   << "wav/Quest.wav";
    // The file on disk is Quest.wav. Where the file system ignores case, an existence check alone
    // would accept "quest", and this row would fail.
    QTest::newRow("name in other case") << cues << "quest"
                                        << "";
    QTest::newRow("missing file") << cues << "buljk"
                                  << "";
    QTest::newRow("no wav folder") << QStringList{"work:click2.wav"} << "click2"
                                   << "";
    // The entry makes wav/click2.wav a folder with a file x in it, so the path exists but is not a
    // file that could be played.
    QTest::newRow("folder in its place") << QStringList{"work:wav/click2.wav/x"} << "click2"
                                         << "";
}

void DataFilesTest::CueFileOnlyWhereOneIs()
{
    QFETCH(QStringList, present);
    QFETCH(QString, cue);
    QFETCH(QString, expected);
    const Layout layout;
    QVERIFY(layout.Root.isValid());
    for (const QString &entry : present)
        layout.Make(entry);
    // An empty result stands for no file. QCOMPARE treats a null and an empty QString as equal, so
    // either passes.
    QCOMPARE(layout.Files().CueFile(cue),
             expected.isEmpty() ? QString() : QDir(layout.Work).absoluteFilePath(expected));
}

void DataFilesTest::CueFileFollowsTheWorkingFolder()
{
    // The game's finder takes the folder current at each cue, not the one at
    // start-up.
    const Layout first;
    // Both layouts hold the same cue, so the two results can differ only by the folder current at
    // each call.
    const Layout second;
    QVERIFY(first.Root.isValid() && second.Root.isValid());
    first.Make("work:wav/end.wav");
    second.Make("work:wav/end.wav");
    const QString before = QDir::currentPath();
    QStringList found;
    for (const Layout *layout : {&first, &second}) {
        QDir::setCurrent(layout->Work);
        found << DataFiles::CueFileOfThisProcess(QStringLiteral("end"));
    }
    // The current folder belongs to the whole process. It is put back before the comparison
    // because a failing QCOMPARE returns at once, which would leave later tests in a temporary
    // folder that is being deleted.
    QDir::setCurrent(before);
    QCOMPARE(found, (QStringList{QDir(first.Work).absoluteFilePath("wav/end.wav"),
                                 QDir(second.Work).absoluteFilePath("wav/end.wav")}));
}

void DataFilesTest::HelpPageLookupOrder_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");  // "place:page" returned

    const QString ru = QStringLiteral("ru");
    const QString en = QStringLiteral("en");
    QTest::newRow("beside the program first")
        << QStringList{"program:Help.htm", "data:Help.htm"} << ru << "program:Help.htm";
    QTest::newRow("then the data folder") << QStringList{"data:Help.htm"} << ru << "data:Help.htm";
    QTest::newRow("a folder named Help.htm is no page")
        << QStringList{"program:Help.htm/", "data:Help.htm"} << ru << "data:Help.htm";
    QTest::newRow("never the working folder, nor its wav folder")
        << QStringList{"work:Help.htm", "work:wav/Help.htm"} << ru << "program:Help.htm";
    QTest::newRow("nowhere: the path beside the program")
        << QStringList{} << ru << "program:Help.htm";
    QTest::newRow("Russian takes the page itself")
        << QStringList{"program:Help.htm", "program:Help_en.htm"} << ru << "program:Help.htm";
    QTest::newRow("English takes its translation")
        << QStringList{"program:Help.htm", "program:Help_en.htm"} << en << "program:Help_en.htm";
    // For English the translation is sought in both places before the untranslated page is sought
    // in either: Help_en.htm beside the program, then in the data folder, then Help.htm in the
    // same order.
    QTest::newRow("the translation in the data folder before the page beside the program")
        << QStringList{"program:Help.htm", "data:Help_en.htm"} << en << "data:Help_en.htm";
    QTest::newRow("no translation: the page itself")
        << QStringList{"data:Help.htm"} << en << "data:Help.htm";
    QTest::newRow("nowhere in English: the page beside the program")
        << QStringList{} << en << "program:Help.htm";
}

void DataFilesTest::HelpPageLookupOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const Layout layout;
    QVERIFY(layout.Root.isValid());
    for (const QString &entry : present)
        layout.Make(entry);
    // The expected entry is split at its colon as Make does it: "data:Help_en.htm" becomes
    // Help_en.htm below the data folder.
    QCOMPARE(layout.Files().HelpPagePath(language),
             QDir(layout.Folder(expected.section(QLatin1Char(':'), 0, 0)))
                 .filePath(expected.section(QLatin1Char(':'), 1)));
}

// Only paths and files are involved, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(DataFilesTest)
#include "data_files_test.moc"
