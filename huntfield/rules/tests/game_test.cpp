// The rules of huntfield driven through a recording view: board layout, new game,
// openings and marks, the win, hint marking, the clock tick and the commands.
#include "game.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <utility>

namespace huntfield {

// A move as a failing comparison shows it: "opened (1,2) found 1: (0,0) (3,3)".
void PrintTo(const Move &move, std::ostream *os)
{
    *os << (move.State == CellState::Opened ? "opened (" : "marked (") << move.Clicked.Col << ","
        << move.Clicked.Row << ")" << (move.FoundTreasure ? " treasure" : "") << " found "
        << move.FoundCount << ":";
    for (const CellPos &cell : move.HintMarks)
        *os << " (" << cell.Col << "," << cell.Row << ")";
}

namespace test {
namespace {

using Calls = std::vector<std::string>;
using Picture = std::vector<std::string>;

class GameTest : public ::testing::Test {
protected:
    RecordingView view_;
    ScriptedRandom random_;
    Game game_{view_, random_};
    Calls startCalls_;
    std::uint64_t now_ = 1000;  // the time the games start at

    void SetUp() override
    {
        game_.ResetBoard();
        startCalls_ = view_.Take();
    }

    // Starts a game on a square board with treasures where the picture has 'T'.
    // During a game the picture must hold as many treasures as the running one.
    void StartGame(const Picture &rows)
    {
        const int side = static_cast<int>(rows.size());
        if (side != game_.BoardWidth()) {
            ASSERT_TRUE(game_.ChooseBoardSize(side, side));
        }
        int count = 0;
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                if (rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == 'T') {
                    random_.Next.insert(random_.Next.end(), {c, r});
                    ++count;
                }
        // A count is accepted between games; a start during a game keeps its count.
        if (game_.Playing())
            ASSERT_EQ(game_.TreasureCount(), count);
        else
            ASSERT_TRUE(game_.AcceptTreasureCount(count));
        game_.StartNewGame(now_);
        ASSERT_TRUE(random_.Next.empty());
        view_.Take();
    }

    std::optional<Move> Click(int c, int r, bool ctrl = false)
    {
        return ctrl ? game_.MarkEmpty(c, r) : game_.OpenCell(c, r);
    }

    // What the board shows: "#" closed, "." empty without a number, a number on
    // an empty cell, "T" and its number on a treasure.
    Picture Screen() const
    {
        Picture rows;
        for (int r = 0; r < game_.BoardHeight(); ++r) {
            std::string row;
            for (int c = 0; c < game_.BoardWidth(); ++c) {
                const auto &shown = view_.ShownAt(c, r);
                std::string token = shown.Picture == CellPicture::NoKnow  ? "#"
                                    : shown.Picture == CellPicture::Empty ? ""
                                                                          : "T";
                if (shown.Number >= 0)
                    token += std::to_string(shown.Number);
                else if (token.empty())
                    token = ".";
                row += (c ? " " : "") + token;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Cells repainted by the hint passes of a click on (c, r): "x" repainted.
    Picture HintRepaints(const Calls &calls, int c, int r) const
    {
        Picture rows(static_cast<size_t>(game_.BoardHeight()),
                     std::string(static_cast<size_t>(game_.BoardWidth()), '.'));
        for (const Repaint &repaint : RepaintsAfterOwnNumber(calls, c, r))
            rows[static_cast<size_t>(repaint.Row)][static_cast<size_t>(repaint.Col)] = 'x';
        return rows;
    }
};

TEST_F(GameTest, ProgramStartShowsClosedFourByFourBoardAndNoGame)
{
    Calls expected{"size 4 x 4"};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            expected.push_back("picture (" + std::to_string(c) + "," + std::to_string(r)
                               + ") closed");
    EXPECT_EQ(startCalls_, expected);
    EXPECT_FALSE(game_.Playing());
    EXPECT_FALSE(game_.HintModeOn());
    EXPECT_EQ(game_.TreasureCount(), 1);
    EXPECT_EQ(game_.CellAt(2, 3).LineCount, -1);

    EXPECT_EQ(Click(0, 0), std::nullopt);
    EXPECT_EQ(Click(1, 1, true), std::nullopt);
    EXPECT_TRUE(view_.Take().empty());
}

TEST_F(GameTest, SizeChangeShowsAFreshBoardAndIsRefusedDuringAGame)
{
    ASSERT_TRUE(game_.ChooseBoardSize(5, 5));
    const Calls calls = view_.Take();
    ASSERT_EQ(calls.size(), 26u);
    EXPECT_EQ(calls[0], "size 5 x 5");
    EXPECT_EQ(calls[25], "picture (4,4) closed");
    ASSERT_TRUE(game_.ChooseBoardSize(4, 4));  // the fifth column and row go
    EXPECT_FALSE(view_.ShownAt(4, 0).Exists);
    EXPECT_FALSE(view_.ShownAt(0, 4).Exists);
    ASSERT_TRUE(game_.ChooseBoardSize(5, 5));
    view_.Take();

    StartGame({"T....", ".....", ".....", ".....", "....."});
    EXPECT_FALSE(game_.ChooseBoardSize(12, 12));
    EXPECT_EQ(game_.BoardWidth(), 5);
    EXPECT_TRUE(view_.Take().empty());
    EXPECT_FALSE(game_.ChooseBoardSize(3, 3));
    EXPECT_FALSE(game_.ChooseBoardSize(13, 13));
}

TEST_F(GameTest, NewGameResetsCountersHidesTreasuresColumnFirstAndStartsTheClock)
{
    StartGame({"T...", "....", "....", "...."});
    Click(3, 3);
    Click(2, 1);
    ASSERT_EQ(game_.MoveCount(), 2);
    game_.Stop();
    ASSERT_TRUE(game_.AcceptTreasureCount(2));
    view_.Take();
    const std::uint64_t now = (std::uint64_t{1} << 40) + 123;  // far beyond single precision
    // (1, 2), then (1, 2) again, which is discarded, then (3, 0).
    random_.Next = {1, 2, 1, 2, 3, 0};
    game_.StartNewGame(now);

    const Calls calls = view_.Take();
    const Calls tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Calls{"moves 0", "counters 7 2/0", "cue newgame", "clock on"}));
    EXPECT_EQ(calls[0], "size 4 x 4");
    EXPECT_TRUE(random_.Next.empty());
    EXPECT_TRUE(game_.CellAt(1, 2).HasTreasure);
    EXPECT_TRUE(game_.CellAt(3, 0).HasTreasure);
    EXPECT_FALSE(game_.CellAt(2, 1).HasTreasure);
    EXPECT_FALSE(game_.CellAt(0, 0).HasTreasure);  // the last game's treasure is gone
    EXPECT_FALSE(game_.CellAt(3, 3).Revealed);
    EXPECT_TRUE(game_.Playing());
    EXPECT_EQ(game_.MoveCount(), 0);
    EXPECT_EQ(game_.FoundCount(), 0);
    EXPECT_EQ(game_.StartTick(), now);
}

struct ClampCase {
    int Side;
    int Count;
    int Expected;
};

TEST(SeededGameTest, NewGameBringsACountAboveTheCellsWithinTheBoard)
{
    RecordingView own;
    SeededRandom seeded(7);
    Game real(own, seeded);
    real.ResetBoard();
    const ClampCase cases[] = {{4, 36, 4}, {4, 17, 4}, {4, 16, 16}, {6, 36, 36}, {12, 36, 36}};
    for (const ClampCase &c : cases) {
        ASSERT_TRUE(real.ChooseBoardSize(c.Side, c.Side));
        real.AcceptTreasureCount(c.Count);
        own.Take();
        real.StartNewGame(1000);
        EXPECT_EQ(real.TreasureCount(), c.Expected) << c.Side << " " << c.Count;
        int hidden = 0;
        for (int x = 0; x < c.Side; ++x)
            for (int y = 0; y < c.Side; ++y)
                hidden += real.CellAt(x, y).HasTreasure;
        EXPECT_EQ(hidden, c.Expected);
        const Calls calls = own.Take();
        EXPECT_NE(std::find(calls.begin(), calls.end(),
                            "counters 7 " + std::to_string(c.Expected) + "/0"),
                  calls.end());
        real.Stop();
    }
}

TEST(SeededGameTest, EveryOpeningFindsATreasureWhenTheyFillTheBoard)
{
    RecordingView own;
    SeededRandom seeded(11);
    Game real(own, seeded);
    real.ResetBoard();
    ASSERT_TRUE(real.ChooseBoardSize(6, 6));
    real.AcceptTreasureCount(36);
    real.StartNewGame(1000);
    for (int i = 0; i < 35; ++i) {
        real.OpenCell(i % 6, i / 6);
        EXPECT_EQ(real.FoundCount(), i + 1);
    }
    EXPECT_TRUE(real.Playing());
    real.OpenCell(5, 5);
    EXPECT_FALSE(real.Playing());
}

struct LineCase {
    int Col, Row;
    int Expected;
};

TEST_F(GameTest, LineCountCountsTreasuresOnRowColumnAndDiagonalsOnly)
{
    StartGame({"T...", "....", "....", "...."});
    const LineCase cases[] = {{3, 3, 1}, {0, 3, 1}, {3, 0, 1}, {1, 2, 0}, {2, 1, 0}};
    for (const LineCase &c : cases) {
        Click(c.Col, c.Row);
        EXPECT_EQ(game_.CellAt(c.Col, c.Row).LineCount, c.Expected) << c.Col << "," << c.Row;
    }
    EXPECT_EQ(Screen(), (Picture{"# # # 1", "# # 0 #", "# 0 # #", "1 # # 1"}));
    EXPECT_TRUE(game_.Playing());
}

TEST_F(GameTest, TwoTreasuresOnOneDiagonalCountEachOtherNeverThemselves)
{
    StartGame({"T...", "....", "..T.", "...."});
    game_.SetHintMode(true);
    const Picture untouched{"....", "....", "....", "...."};
    // Each treasure sees the other; its own treasure neither counts in its number
    // nor satisfies it, so its lines stay unmarked.
    Click(0, 0);
    EXPECT_EQ(game_.CellAt(0, 0).LineCount, 1);
    EXPECT_EQ(HintRepaints(view_.Take(), 0, 0), untouched);
    Click(1, 1);  // both on its diagonal, one found: not satisfied
    EXPECT_EQ(game_.CellAt(1, 1).LineCount, 2);
    EXPECT_EQ(HintRepaints(view_.Take(), 1, 1), untouched);
    Click(3, 1);  // only (2, 2), still hidden
    EXPECT_EQ(game_.CellAt(3, 1).LineCount, 1);
    EXPECT_EQ(HintRepaints(view_.Take(), 3, 1), untouched);
    Click(2, 2);
    EXPECT_EQ(game_.CellAt(2, 2).LineCount, 1);
    EXPECT_FALSE(game_.Playing());
}

TEST_F(GameTest, OpeningsCallTheViewInOrderAndTheLastTreasureWins)
{
    StartGame({"T...", "....", "...T", "...."});
    game_.SetHintMode(true);

    Click(2, 0);  // row of (0, 0): a 1; (3, 2) lies on no line of it
    EXPECT_EQ(view_.Take(),
              (Calls{"cue click2", "moves 1", "picture (2,0) empty", "number (2,0) 1 blue"}));

    Click(3, 2);  // a treasure that sees no other: 0, and the zero pass follows
    const Calls treasure = view_.Take();
    EXPECT_EQ(Calls(treasure.begin(), treasure.begin() + 6),
              (Calls{"cue click2", "moves 2", "cue buljk", "counters 6 2/1",
                     "picture (3,2) treasure", "number (3,2) 0 yellow"}));

    int boxesSeen = 0;
    std::optional<Move> moveDuringBox;
    view_.DuringBox = [&] {
        ++boxesSeen;
        EXPECT_FALSE(game_.Playing());  // a clock tick during the box finds no game
        moveDuringBox = game_.LastMove();
    };
    const std::optional<Move> win = Click(0, 0);  // the last treasure: no hint pass after the win
    EXPECT_EQ(win, (Move{{0, 0}, CellState::Opened, true, 2, {}}));
    EXPECT_EQ(moveDuringBox, win);  // the box may tell the move first
    EXPECT_EQ(view_.Take(), (Calls{"cue click2", "moves 3", "cue buljk", "counters 6 2/2",
                                   "picture (0,0) treasure", "number (0,0) 0 yellow", "cue Quest",
                                   "box Вы нашли все клады! (2) | ЗЛАТОХОД 2007 | ok"}));
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_FALSE(game_.Playing());
    EXPECT_EQ(game_.MoveCount(), 3);
}

TEST_F(GameTest, OpeningTheOnlyTreasureWinsAtOnce)
{
    StartGame({"T...", "....", "....", "...."});
    Click(0, 0);
    const Calls calls = view_.Take();
    EXPECT_EQ(calls.back(), "box Вы нашли все клады! (1) | ЗЛАТОХОД 2007 | ok");
    EXPECT_EQ(game_.CellAt(0, 0).LineCount, 0);
    EXPECT_FALSE(game_.Playing());
}

TEST_F(GameTest, CtrlClickMarksAClosedCellWithoutOpeningIt)
{
    StartGame({"....", ".T..", "....", "...."});
    Click(1, 1, true);
    EXPECT_EQ(view_.Take(), Calls{"picture (1,1) empty"});
    EXPECT_FALSE(game_.CellAt(1, 1).Revealed);
    EXPECT_EQ(game_.CellAt(1, 1).LineCount, -1);
    EXPECT_EQ(game_.MoveCount(), 0);

    Click(1, 1);  // a later plain click opens it, and finds the treasure
    EXPECT_TRUE(game_.CellAt(1, 1).Revealed);
    EXPECT_EQ(game_.FoundCount(), 1);
    EXPECT_EQ(game_.MoveCount(), 1);
}

TEST_F(GameTest, ClicksOnOpenedCellsAndOutsideAGameChangeNothing)
{
    StartGame({"....", "....", "..T.", "...."});
    Click(0, 0);
    Click(1, 0, true);
    view_.Take();
    ASSERT_NE(game_.LastMove(), std::nullopt);
    EXPECT_EQ(Click(0, 0), std::nullopt);
    EXPECT_EQ(game_.LastMove(), std::nullopt);
    EXPECT_EQ(Click(0, 0, true), std::nullopt);
    EXPECT_TRUE(view_.Take().empty());
    EXPECT_EQ(game_.MoveCount(), 1);

    game_.Stop();
    view_.Take();
    EXPECT_EQ(Click(1, 0), std::nullopt);
    EXPECT_EQ(Click(1, 0, true), std::nullopt);  // marked before the stop
    EXPECT_EQ(Click(2, 0, true), std::nullopt);
    EXPECT_TRUE(view_.Take().empty());
    EXPECT_FALSE(game_.CellAt(1, 0).Revealed);
}

TEST_F(GameTest, ClicksOutsideTheBoardChangeNothing)
{
    // The cells beyond 4 x 4 keep what the 12 x 12 board left in them.
    ASSERT_TRUE(game_.ChooseBoardSize(12, 12));
    StartGame({"T...", "....", "....", "...."});
    const std::pair<int, int> outside[] = {{4, 0},  {0, 4},  {11, 11}, {-1, 0},
                                           {0, -1}, {12, 3}, {3, 12},  {INT_MIN, INT_MAX}};
    for (const auto &[c, r] : outside) {
        EXPECT_EQ(Click(c, r), std::nullopt) << c << "," << r;
        EXPECT_EQ(Click(c, r, true), std::nullopt) << c << "," << r;
    }
    EXPECT_TRUE(view_.Take().empty());
    EXPECT_EQ(game_.MoveCount(), 0);
    EXPECT_TRUE(game_.Playing());
}

TEST_F(GameTest, StartDuringAGameGivesAFreshBoard)
{
    StartGame({"T...", "....", "....", "...."});
    Click(3, 3);
    Click(2, 2, true);
    StartGame({"....", "....", "....", "...T"});
    EXPECT_EQ(Screen(), (Picture{"# # # #", "# # # #", "# # # #", "# # # #"}));
    EXPECT_EQ(game_.MoveCount(), 0);
    EXPECT_EQ(game_.FoundCount(), 0);
    EXPECT_FALSE(game_.CellAt(0, 0).HasTreasure);
    EXPECT_EQ(game_.CellAt(3, 3).LineCount, -1);
}

// --- hint marking

struct ZeroCase {
    const char *Name;
    Picture Board;
    int Col, Row;
    Picture Repainted;
};

TEST_F(GameTest, ZeroPassRepaintsEveryCellOnTheLinesOfTheZero)
{
    const ZeroCase cases[] = {
        {"corner", {"....", "..T.", "....", "...."}, 0, 0, {"xxxx", "xx..", "x.x.", "x..x"}},
        {"inner", {"....", "....", "...T", "...."}, 1, 1, {"xxx.", "xxxx", "xxx.", ".x.x"}},
    };
    for (const ZeroCase &z : cases) {
        StartGame(z.Board);
        game_.SetHintMode(true);
        Click(z.Col, z.Row);
        EXPECT_EQ(HintRepaints(view_.Take(), z.Col, z.Row), z.Repainted) << z.Name;
        game_.SetHintMode(false);
    }
}

TEST_F(GameTest, ZeroOnATreasureKeepsItsPictureAndMarksItsLines)
{
    StartGame({"T...", "....", "....", ".T.."});
    game_.SetHintMode(true);
    Click(0, 0);
    EXPECT_EQ(Screen(), (Picture{"T0 . . .", ". . # #", ". # . #", ". # # ."}));
}

TEST_F(GameTest, SatisfiedNumbersMarkTheirLinesButHiddenTreasuresAreNeverTouched)
{
    StartGame({"T...", "....", "...T", "...."});
    game_.SetHintMode(true);
    Click(2, 0);
    EXPECT_EQ(HintRepaints(view_.Take(), 2, 0), (Picture{"....", "....", "....", "...."}));
    Click(0, 0);
    EXPECT_EQ(HintRepaints(view_.Take(), 0, 0), (Picture{"xxxx", "xxxx", "x.x.", "x.xx"}));
    EXPECT_EQ(Screen(), (Picture{"T0 . 1 .", ". . . .", ". # . #", ". # . ."}));
}

TEST_F(GameTest, HintModeIsReadAtEachOpeningAndOldZerosStayUnmarked)
{
    StartGame({"T...", "....", "...T", "...."});
    Click(2, 0);
    Click(0, 0);
    EXPECT_EQ(Screen(), (Picture{"T0 # 1 #", "# # # #", "# # # #", "# # # #"}));
    view_.Take();
    game_.SetHintMode(true);
    EXPECT_TRUE(view_.Take().empty());  // the button alone repaints nothing
    Click(3, 0);                        // shows 2, not satisfied; the 1 at (2, 0) is
    EXPECT_EQ(game_.CellAt(3, 0).LineCount, 2);
    EXPECT_EQ(Screen(), (Picture{"T0 . 1 2", "# . . .", ". # . #", "# # . #"}));

    // The mode belongs to the button, not to a game: it outlasts both.
    game_.Stop();
    ASSERT_TRUE(game_.ChooseBoardSize(5, 5));
    StartGame({"T....", ".....", ".....", ".....", "....."});
    EXPECT_TRUE(game_.HintModeOn());
}

TEST_F(GameTest, ANumberSatisfiedAtItsOwnOpeningMarksAtOnce)
{
    StartGame({"T...", "....", "....", "..T."});
    game_.SetHintMode(true);
    Click(0, 0);  // treasure showing 0
    view_.Take();
    Click(3, 0);  // a 1 in the row of the found treasure, no other treasure on its lines
    EXPECT_EQ(HintRepaints(view_.Take(), 3, 0), (Picture{"xxxx", "..xx", ".x.x", "x..x"}));
}

TEST_F(GameTest, MarkedCellOpensLikeAnyClosedCell)
{
    StartGame({"....", "..T.", "....", "...."});
    game_.SetHintMode(true);
    Click(0, 0);
    ASSERT_EQ(Screen()[1], ". . # #");
    view_.Take();
    Click(1, 0);
    EXPECT_EQ(game_.MoveCount(), 2);
    const Calls calls = view_.Take();
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 4),
              (Calls{"cue click2", "moves 2", "picture (1,0) empty", "number (1,0) 1 blue"}));
}

// --- what a move tells

struct At {
    int Col = 0;
    int Row = 0;
    bool Ctrl = false;
};

// A click's expected move; HintMarks is the board with the cells the hints
// marked lettered in the order they were marked ('a' first), none when empty.
struct MoveCase {
    const char *Name;
    Picture Board;
    bool Hints;
    std::vector<At> Before;
    At Clicked;
    CellState State;
    bool FoundTreasure;
    int FoundCount;
    Picture HintMarks;
};

std::vector<CellPos> LetteredCells(const Picture &rows)
{
    std::vector<std::pair<char, CellPos>> lettered;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] >= 'a' && rows[r][c] <= 'z')
                lettered.push_back({rows[r][c], {static_cast<int>(c), static_cast<int>(r)}});
    std::sort(lettered.begin(), lettered.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<CellPos> cells;
    for (const auto &[letter, cell] : lettered)
        cells.push_back(cell);
    return cells;
}

TEST_F(GameTest, EachClickReturnsWhatItDid)
{
    using enum CellState;
    const Picture one{"T...", "....", "....", "...."};
    const Picture two{"T...", "....", "....", "...T"};
    const Picture zeroAtCorner{"....", "..T.", "....", "...."};
    const MoveCase cases[] = {
        {"a zero opens, hints off", one, false, {}, {1, 2}, Opened, false, 0, {}},
        {"a treasure is found", two, false, {}, {3, 3}, Opened, true, 1, {}},
        {"the last treasure wins", two, true, {{0, 0}}, {3, 3}, Opened, true, 2, {}},
        {"mark after a find", two, false, {{0, 0}}, {1, 2, true}, MarkedEmpty, false, 1, {}},
        {"mark a marked cell", two, false, {{1, 2, true}}, {1, 2, true}, MarkedEmpty, false, 0, {}},
        {"a zero's lines are marked row by row",
         zeroAtCorner,
         true,
         {},
         {0, 0},
         Opened,
         false,
         0,
         {".abc", "de..", "f.g.", "h..i"}},
        {"a cell marked before is no hint mark",
         zeroAtCorner,
         true,
         {{2, 2, true}},
         {0, 0},
         Opened,
         false,
         0,
         {".abc", "de..", "f...", "g..h"}},
        {"a hint-marked cell opens and marks nothing",
         zeroAtCorner,
         true,
         {{0, 0}},
         {1, 0},
         Opened,
         false,
         0,
         {}},
        // The zero pass of the treasure at (0, 0), then the 1 at (2, 0) it satisfies.
        {"the satisfied pass follows the zero pass",
         {"T...", "....", "...T", "...."},
         true,
         {{2, 0}},
         {0, 0},
         Opened,
         true,
         1,
         {".a.b", "cdij", "e.f.", "g.kh"}},
    };
    for (const MoveCase &m : cases) {
        SCOPED_TRACE(m.Name);
        StartGame(m.Board);
        game_.SetHintMode(m.Hints);
        for (const At &before : m.Before)
            ASSERT_NE(Click(before.Col, before.Row, before.Ctrl), std::nullopt);
        const Move expected{{m.Clicked.Col, m.Clicked.Row},
                            m.State,
                            m.FoundTreasure,
                            m.FoundCount,
                            LetteredCells(m.HintMarks)};
        EXPECT_EQ(Click(m.Clicked.Col, m.Clicked.Row, m.Clicked.Ctrl), expected);
        EXPECT_EQ(game_.LastMove(), expected);
        game_.Stop();
    }
}

// --- the clock and the commands

struct ClockCase {
    std::uint64_t Ms;
    const char *Text;  // nullptr: the time limit
};

TEST(ReadClockTest, RoundsHalfToEvenAndReachesTheLimitAtTheHour)
{
    const ClockCase cases[] = {
        {0, "00 : 00"},       {499, "00 : 00"},    {500, "00 : 00"},    {1000, "00 : 01"},
        {1500, "00 : 02"},    {2500, "00 : 02"},   {3500, "00 : 04"},   {59500, "01 : 00"},
        {65000, "01 : 05"},   {599400, "09 : 59"}, {600000, "10 : 00"}, {3599000, "59 : 59"},
        {3599499, "59 : 59"}, {3599500, nullptr},  {3600000, nullptr},  {86400000, nullptr},
    };
    // The start tick is kept exact: far from zero it must read the same.
    for (std::uint64_t start : {std::uint64_t{0}, std::uint64_t{1} << 24,
                                (std::uint64_t{1} << 32) - 7, std::uint64_t{1} << 52}) {
        for (const ClockCase &c : cases) {
            const ClockReading reading = ReadClock(start + c.Ms, start);
            EXPECT_EQ(reading.LimitReached, c.Text == nullptr) << c.Ms << " from " << start;
            EXPECT_EQ(reading.Text, c.Text ? c.Text : "") << c.Ms << " from " << start;
        }
    }
    EXPECT_EQ(ReadClock(5, 10).Text, "00 : 00");
}

// The time-out box opens and the command returns: the game runs on, its clock
// off, until the box is closed, and a tick or a pause meanwhile does nothing.
TEST_F(GameTest, ClockTickShowsTheTimeAndEndsTheGameWhenTheTimeOutBoxCloses)
{
    now_ = 5'000'000'000;  // past the 32-bit wrap of a millisecond counter
    StartGame({"T...", "....", "....", "...."});
    game_.ClockTick(now_ + 1000);
    EXPECT_EQ(view_.Take(), Calls{"time 00 : 01"});

    game_.ClockTick(now_ + 3'599'499);
    EXPECT_EQ(view_.Take(), Calls{"time 59 : 59"});

    bool playingDuringBox = false;
    view_.DuringBox = [&] { playingDuringBox = game_.Playing(); };
    game_.ClockTick(now_ + 3'599'500);
    EXPECT_EQ(view_.Take(),
              (Calls{"clock off", "cue gameover", "box Время вышло! | ЗЛАТОХОД 2007 | ok cancel"}));
    EXPECT_TRUE(playingDuringBox);
    EXPECT_TRUE(game_.Playing());
    EXPECT_TRUE(game_.TimedOut());
    EXPECT_FALSE(view_.ClockOn);

    game_.ClockTick(now_ + 3'600'500);  // a tick on its way: no second box
    game_.TogglePause(now_ + 3'600'600);
    EXPECT_EQ(view_.Take(), Calls{});
    EXPECT_FALSE(game_.Paused());

    view_.CloseLastBox(game_);
    EXPECT_EQ(view_.Take(), Calls{});  // the label keeps its last time
    EXPECT_FALSE(game_.Playing());
    EXPECT_FALSE(game_.TimedOut());
    EXPECT_EQ(Click(1, 1), std::nullopt);
    game_.ClockTick(now_ + 3'601'000);
    EXPECT_EQ(view_.Take(), Calls{"clock off"});
}

// Under the win and the stop box no game runs: a tick switches the clock off,
// and the box's closing changes nothing.
TEST_F(GameTest, ClockTickUnderTheWinOrTheStopBoxSwitchesTheClockOff)
{
    for (const bool win : {true, false}) {
        StartGame({"T...", "....", "....", "...."});
        if (win)
            Click(0, 0);
        else
            game_.Stop();
        ASSERT_EQ(view_.OpenBoxes.size(), 1u) << win;
        view_.Take();
        game_.ClockTick(now_ + 1000);
        EXPECT_EQ(view_.Take(), Calls{"clock off"}) << win;
        view_.CloseLastBox(game_);
        EXPECT_EQ(view_.Take(), Calls{}) << win;
        EXPECT_FALSE(game_.Playing()) << win;
    }
}

struct BoxCase {
    const char *Name;
    std::function<void(Game &, std::uint64_t now)> Open;
};

// A start asked for while a box is up (a screen reader's "start", queued before
// the box came) begins a game that the box's closing leaves as it is: the new
// board takes clicks, its clock counts from the new start, and it can be won.
TEST_F(GameTest, StartWhileABoxIsUpGivesAGameThatStaysPlayable)
{
    const BoxCase cases[] = {
        {"time-out", [](Game &game, std::uint64_t now) { game.ClockTick(now + 3'599'500); }},
        {"win", [](Game &game, std::uint64_t) { game.OpenCell(0, 0); }},
        {"stop", [](Game &game, std::uint64_t) { game.Stop(); }},
    };
    for (const BoxCase &box : cases) {
        StartGame({"T...", "....", "....", "...."});
        box.Open(game_, now_);
        ASSERT_EQ(view_.OpenBoxes.size(), 1u) << box.Name;
        now_ += 3'600'000;
        StartGame({"....", "....", "....", "...T"});
        view_.CloseLastBox(game_);
        EXPECT_EQ(view_.Take(), Calls{}) << box.Name;
        EXPECT_TRUE(game_.Playing()) << box.Name;
        EXPECT_TRUE(view_.ClockOn) << box.Name;
        game_.ClockTick(now_ + 1000);
        EXPECT_EQ(view_.Take(), Calls{"time 00 : 01"}) << box.Name;
        EXPECT_NE(Click(1, 2), std::nullopt) << box.Name;
        Click(3, 3);
        EXPECT_FALSE(game_.Playing()) << box.Name;  // won
        EXPECT_EQ(game_.FoundCount(), 1) << box.Name;
        view_.OpenBoxes.clear();
    }
}

// Each time-out box ends its own game: the first game's box, closed after the
// second game has timed out too, leaves the second to its own box.
TEST_F(GameTest, ATimeOutBoxEndsOnlyItsOwnGame)
{
    StartGame({"T...", "....", "....", "...."});
    game_.ClockTick(now_ + 3'599'500);
    now_ += 3'600'000;
    StartGame({"T...", "....", "....", "...."});
    game_.ClockTick(now_ + 3'599'500);
    ASSERT_EQ(view_.OpenBoxes.size(), 2u);
    game_.BoxClosed(view_.OpenBoxes.front());
    EXPECT_TRUE(game_.Playing());
    EXPECT_TRUE(game_.TimedOut());
    view_.CloseLastBox(game_);
    EXPECT_FALSE(game_.Playing());
    game_.BoxClosed(view_.OpenBoxes.front());  // reported again: nothing
    EXPECT_FALSE(game_.Playing());
}

TEST_F(GameTest, ClockTickWithoutAGameSwitchesTheClockOff)
{
    StartGame({"T...", "....", "....", "...."});
    Click(0, 0);  // the win
    view_.Take();
    game_.ClockTick(now_ + 1000);
    EXPECT_EQ(view_.Take(), Calls{"clock off"});
}

TEST_F(GameTest, StopEndsTheGameWithItsCueAndBoxRunningOrNot)
{
    const Calls expected{"cue end", "box Игра остановлена! | ЗЛАТОХОД 2007 | ok"};
    game_.Stop();
    EXPECT_EQ(view_.Take(), expected);

    StartGame({"T...", "....", "....", "...."});
    Click(3, 3);
    view_.Take();
    game_.Stop();
    EXPECT_EQ(view_.Take(), expected);
    EXPECT_FALSE(game_.Playing());
    EXPECT_EQ(Screen()[3], "# # # 1");  // the board stays as it was
}

TEST_F(GameTest, AcceptedCountReplacesTheCountAndRewritesAllCountersBetweenGames)
{
    StartGame({"T...", "....", "....", "...."});
    Click(0, 0);  // the win ends the game; the board stays
    view_.Take();
    EXPECT_TRUE(game_.CanChooseTreasures());
    EXPECT_TRUE(game_.AcceptTreasureCount(3));
    EXPECT_EQ(view_.Take(), Calls{"counters 7 3/0"});
    EXPECT_EQ(game_.TreasureCount(), 3);
    EXPECT_EQ(game_.FoundCount(), 0);
    EXPECT_TRUE(game_.CellAt(0, 0).Revealed);  // the board is not touched

    for (const int senseless : {0, -2}) {
        EXPECT_FALSE(game_.AcceptTreasureCount(senseless)) << senseless;
        EXPECT_EQ(game_.TreasureCount(), 3);
    }
    EXPECT_TRUE(view_.Take().empty());
}

// With 4 hidden and 3 found, accepting 4 would leave the game unwinnable and
// accepting 1 would win it with a treasure still hidden: a count is taken only
// between games.
TEST_F(GameTest, CountAcceptedDuringAGameIsRefusedAndTheGameCanStillBeWon)
{
    for (const int count : {4, 1}) {
        StartGame({"T..T", "....", "....", "T..T"});
        Click(0, 0);
        Click(3, 0);
        Click(0, 3);
        view_.Take();
        EXPECT_FALSE(game_.CanChooseTreasures());
        EXPECT_FALSE(game_.AcceptTreasureCount(count)) << count;
        EXPECT_EQ(view_.Take(), Calls{}) << count;
        EXPECT_EQ(game_.TreasureCount(), 4);
        EXPECT_EQ(game_.FoundCount(), 3);
        EXPECT_TRUE(game_.Playing());
        Click(3, 3);
        EXPECT_FALSE(game_.Playing()) << count;  // the last treasure wins the game
        EXPECT_EQ(game_.FoundCount(), 4);
    }
}

// --- the pause

// Two pauses, of 50 minutes and of 2.5 s: the clock stands through each, a
// tick on its way changes nothing, openings and marks do nothing, and the
// limit comes exactly the paused time later.
TEST_F(GameTest, PauseStopsTheClockAndTheLimitCountsOnlyTimeNotPaused)
{
    StartGame({"T...", "....", "....", "...T"});
    Click(1, 0);
    game_.ClockTick(now_ + 10'400);
    view_.Take();
    const Picture board = Screen();

    game_.TogglePause(now_ + 10'600);
    EXPECT_EQ(view_.Take(), (Calls{"clock off", "paused"}));
    EXPECT_TRUE(game_.Paused());
    EXPECT_FALSE(view_.ClockOn);
    game_.ClockTick(now_ + 11'400);
    EXPECT_EQ(Click(2, 2), std::nullopt);
    EXPECT_EQ(Click(3, 3), std::nullopt);
    EXPECT_EQ(Click(2, 1, true), std::nullopt);
    EXPECT_EQ(view_.Take(), Calls{});
    EXPECT_EQ(Screen(), board);
    EXPECT_EQ(game_.MoveCount(), 1);
    EXPECT_TRUE(game_.Playing());
    EXPECT_FALSE(game_.CanChooseTreasures());

    const std::uint64_t firstPause = 3'000'000;
    game_.TogglePause(now_ + 10'600 + firstPause);
    EXPECT_EQ(view_.Take(), (Calls{"unpaused", "clock on"}));
    EXPECT_FALSE(game_.Paused());
    // The clock goes on from where it stood: 10.6 s played and one more second.
    game_.ClockTick(now_ + 10'600 + firstPause + 1000);
    EXPECT_EQ(view_.Take(), Calls{"time 00 : 12"});
    Click(3, 3);
    EXPECT_EQ(game_.MoveCount(), 2);

    const std::uint64_t secondPause = 2'500;
    game_.TogglePause(now_ + 20'000 + firstPause);
    game_.TogglePause(now_ + 20'000 + firstPause + secondPause);
    view_.Take();
    const std::uint64_t limit = now_ + 3'599'500 + firstPause + secondPause;
    game_.ClockTick(limit - 1);
    EXPECT_EQ(view_.Take(), Calls{"time 59 : 59"});
    game_.ClockTick(limit);
    EXPECT_EQ(view_.Take(),
              (Calls{"clock off", "cue gameover", "box Время вышло! | ЗЛАТОХОД 2007 | ok cancel"}));
    view_.CloseLastBox(game_);
    EXPECT_FALSE(game_.Playing());
}

TEST_F(GameTest, PauseOutsideAGameDoesNothing)
{
    game_.TogglePause(now_);  // before the first game
    EXPECT_EQ(view_.Take(), Calls{});
    EXPECT_FALSE(game_.Paused());

    StartGame({"T...", "....", "....", "...."});
    Click(0, 0);  // the win: the clock still runs until its next tick
    view_.Take();
    game_.TogglePause(now_ + 500);
    EXPECT_EQ(view_.Take(), Calls{});
    EXPECT_FALSE(game_.Paused());

    StartGame({"T...", "....", "....", "...."});
    game_.Stop();
    view_.Take();
    game_.TogglePause(now_ + 500);
    EXPECT_EQ(view_.Take(), Calls{});
    EXPECT_FALSE(game_.Paused());
}

// The stop and the start button work during a pause, and each ends it first,
// so that its box or its new board is seen; the clock of a new game counts
// from its own start, whatever the game before spent paused.
TEST_F(GameTest, StopOrNewGameDuringAPauseEndsThePause)
{
    StartGame({"T...", "....", "....", "...T"});
    game_.TogglePause(now_ + 5'000);
    view_.Take();
    game_.Stop();
    EXPECT_EQ(view_.Take(),
              (Calls{"unpaused", "cue end", "box Игра остановлена! | ЗЛАТОХОД 2007 | ok"}));
    EXPECT_FALSE(game_.Paused());
    EXPECT_FALSE(game_.Playing());
    EXPECT_FALSE(view_.ClockOn);  // the clock stands at its last time
    game_.TogglePause(now_ + 6'000);
    EXPECT_EQ(view_.Take(), Calls{});

    StartGame({"T...", "....", "....", "...T"});
    game_.TogglePause(now_ + 5'000);
    view_.Take();
    now_ += 60'000;
    random_.Next = {0, 0, 3, 3};
    game_.StartNewGame(now_);
    const Calls calls = view_.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "unpaused");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "unpaused"), 1);
    EXPECT_EQ(calls.back(), "clock on");
    EXPECT_FALSE(game_.Paused());
    EXPECT_TRUE(game_.Playing());
    game_.ClockTick(now_ + 1000);
    EXPECT_EQ(view_.Take(), Calls{"time 00 : 01"});
    Click(0, 0);
    EXPECT_EQ(game_.MoveCount(), 1);
}

}  // namespace
}  // namespace test
}  // namespace huntfield
