// The game in the desktop's language, started as the program starts it. ctest
// runs it once per desktop language (LANG), and EXPECTED_LANGUAGE says which
// language must show: "en" (English, and not one Russian letter in any window,
// the help page included) or "ru" (the game's own texts, as written).
#include "language_choice.h"
#include "treasure_chooser.h"
#include "try_support.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QMap>
#include <QTextBrowser>

using namespace huntfield;
using namespace huntfield::test;
using desktop::test::ExpectedLanguage;

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void StatedTexts_data();
    void StatedTexts();
    void NoRussianLetterInEnglish();

private:
    // What each place shows, gathered over one game by the table's rows.
    QMap<QString, QString> shown_;
    // Every text of every window over the same game.
    QMap<QString, QString> everything_;
};

void LanguageTest::initTestCase()
{
    QVERIFY2(!ExpectedLanguage().isEmpty(), "EXPECTED_LANGUAGE names the language to show");
    // Chosen as the application was set up, as in the program.
    QCOMPARE(desktop::UiLanguage(), ExpectedLanguage());

    // One game through every window: the main window before and during a game,
    // the size menu, the chooser, each box and the help page.
    // Two games of two treasures: the first's on the top row, the second's below.
    WindowFixture t({"T..T", "....", "....", "T..T"});
    auto gather = [this](QWidget *window) { desktop::test::CollectTexts(window, everything_); };
    shown_[QStringLiteral("title")] = t.Window.windowTitle();
    shown_[QStringLiteral("hidden, at start")] = t.Label("lblNumTreasures");
    shown_[QStringLiteral("found, at start")] = t.Label("lblNumMyTreasures");
    shown_[QStringLiteral("left, at start")] = t.Label("lblRest");
    shown_[QStringLiteral("start button")] = t.Widget("sbtStartNewGame")->accessibleName();
    shown_[QStringLiteral("hint button")] = t.Widget("sbtHint")->accessibleName();
    gather(&t.Window);

    QTest::keyClick(&t.Window, Qt::Key_F4);
    auto *chooser = Find<TreasureChooser>(t.Window, "frmNumTreasures");
    QVERIFY(chooser->isVisible());
    shown_[QStringLiteral("chooser")] = chooser->windowTitle();
    gather(&t.Window);
    chooser->Slider()->setValue(2);
    chooser->Accept();
    QVERIFY(!chooser->isVisible());

    auto *menu = Find<QMenu>(t.Window, "PopupMenu1");
    t.Press("sbtCreateNewSizeGame");
    TRY_VERIFY(menu->isVisible());
    gather(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    TRY_VERIFY(!menu->isVisible());

    t.Press("sbtStartNewGame");
    t.Click(1, 0);
    t.Click(2, 0, Qt::ControlModifier);
    shown_[QStringLiteral("move")] = t.Label("lblHod");
    shown_[QStringLiteral("found")] = t.Label("lblNumMyTreasures");
    auto spoken = [&t](int c, int r) {
        return QAccessible::queryAccessibleInterface(t.CellAt(c, r))->text(QAccessible::Name);
    };
    shown_[QStringLiteral("open cell")] = spoken(1, 0);
    shown_[QStringLiteral("marked cell")] = spoken(2, 0);
    shown_[QStringLiteral("closed cell")] = spoken(3, 0);
    gather(&t.Window);

    auto boxTexts = [&](const QString &what) {
        return [&, what] {
            QMessageBox *box = MessageBoxUp();
            QStringList buttons;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            shown_[what] = box->windowTitle() + QStringLiteral(" | ") + box->text()
                           + QStringLiteral(" | ") + buttons.join(QLatin1Char(' '));
            gather(box);
        };
    };
    // Both treasures: the win box.
    CloseBoxesDuring(
        [&] {
            t.Click(0, 0);
            t.Click(3, 0);
        },
        BoxAnswer::FirstButton, boxTexts(QStringLiteral("won")));
    CloseBoxesDuring([&] { t.Press("sbtStop"); }, BoxAnswer::FirstButton,
                     boxTexts(QStringLiteral("stopped")));
    t.Press("sbtStartNewGame");
    t.Now += 3'601'000;
    CloseBoxesDuring([&] { t.Window.ClockTick(); }, BoxAnswer::FirstButton,
                     boxTexts(QStringLiteral("time up")));

    // The help page, as the game finds it beside its program.
    t.Press("sbtHelp");
    QTextBrowser *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QTextBrowser *>(w); b && b->isVisible())
            help = b;
    QVERIFY2(help != nullptr, "the help page is beside the program");
    shown_[QStringLiteral("help title")] = help->windowTitle();
    shown_[QStringLiteral("help page")] = help->documentTitle();
    gather(help);
    help->close();
}

void LanguageTest::StatedTexts_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    auto row = [](const char *place, const char *russian, const char *english) {
        QTest::newRow(place) << QString::fromUtf8(place) << QString::fromUtf8(russian)
                             << QString::fromUtf8(english);
    };
    row("title", "  Златоход 2007.0", "  Zlatokhod 2007.0");
    row("hidden, at start", "Спрятано кладов:  1", "Treasures hidden:  1");
    row("found, at start", "Найдено кладов:  0", "Treasures found:  0");
    row("left, at start", "Осталось найти:  1", "Left to find:  1");
    row("start button", "Новая игра", "New game");
    row("hint button", "Подсказки: выключены", "Hints: off");
    row("chooser", "  Выберите число кладов на поле",
        "  Choose the number of treasures on the board");
    row("move", "Ход 1", "Try 1");
    row("found", "Найдено кладов: 0", "Treasures found: 0");
    row("open cell", "Столбец 2, строка 1, открыта, число 2", "Column 2, row 1, open, number 2");
    row("marked cell", "Столбец 3, строка 1, отмечена пустой", "Column 3, row 1, marked empty");
    row("closed cell", "Столбец 4, строка 1, закрыта", "Column 4, row 1, closed");
    row("won", "ЗЛАТОХОД 2007 | Вы нашли все клады! (2) | OK",
        "ZLATOKHOD 2007 | You have found all the treasures! (2) | OK");
    row("stopped", "ЗЛАТОХОД 2007 | Игра остановлена! | OK", "ZLATOKHOD 2007 | Game stopped! | OK");
    row("time up", "ЗЛАТОХОД 2007 | Время вышло! | OK Отмена",
        "ZLATOKHOD 2007 | Time is up! | OK Cancel");
    row("help title", "Златоход - справка", "Zlatokhod - help");
    row("help page", "Златоход — помощь", "Zlatokhod — help");
}

void LanguageTest::StatedTexts()
{
    QFETCH(QString, place);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    QVERIFY2(shown_.contains(place), "the game showed it");
    QCOMPARE(shown_.value(place), ExpectedLanguage() == QLatin1String("en") ? english : russian);
}

void LanguageTest::NoRussianLetterInEnglish()
{
    desktop::test::CheckLanguageOfEveryText(everything_, 100);
}

DESKTOP_TEST_MAIN(LanguageTest, huntfield::GameStart())
#include "language_test.moc"
