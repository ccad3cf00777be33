// The counter's state and rules as the window drives them: side, treasure
// count and its ends, the run's figures, and the run itself.
#include "counter.h"
#include "run_driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace placecount::test {
namespace {

// The picture is compared with that of a side 12 field though the side is 2, so the starting grid
// is not yet cut down to the chosen size; that waits for a run.
TEST(Counter, StartsOnTwoByTwoWithOneTreasureAndABlankField)
{
    const Counter counter;
    EXPECT_EQ(counter.Side(), 2);
    EXPECT_EQ(counter.State().FieldWidth, 2);
    EXPECT_EQ(counter.State().FieldHeight(), 2);
    EXPECT_EQ(counter.CellCount(), 4);
    EXPECT_EQ(counter.TreasureCount(), 1);
    EXPECT_EQ(counter.MostTreasures(), 2);
    EXPECT_EQ(FieldPicture(counter.State()), FieldPicture(FieldOfSide(12)));
}

// Odd cell counts round down: side 5 has 25 cells and offers 12. The static function and a counter
// set to that side must agree.
TEST(Counter, MostTreasuresIsHalfTheCells)
{
    const std::int32_t most[] = {2, 4, 8, 12, 18, 24, 32, 40, 50, 60, 72};
    for (std::int32_t side = 2; side <= 12; ++side) {
        EXPECT_EQ(Counter::MostTreasuresOn(side), most[side - 2]) << side;
        Counter counter;
        counter.SetSide(side);
        EXPECT_EQ(counter.MostTreasures(), most[side - 2]) << side;
        EXPECT_EQ(counter.CellCount(), side * side) << side;
    }
}

// Steps separated by spaces: "side=N", "k=N", ">" and "<"; each arrow's answer
// (changed or not) is recorded as '+' or '-'.
struct StepsCase {
    const char *Steps;
    std::int32_t Side;
    std::int32_t K;
    const char *Arrows;
};

TEST(Counter, SideTreasureCountAndArrows)
{
    // SetSide and SetTreasureCount pull values into range instead of refusing them: side 13
    // becomes 12, and k=100 there becomes 72. A smaller side lowers the count only if it no longer
    // fits: 72 drops to 2 on side 2, but 10 stays on side 5, where 12 is the most.
    const StepsCase cases[] = {
        {"> >", 2, 2, "+-"},
        {"<", 2, 1, "-"},
        {"side=12", 12, 1, ""},
        {"side=12 k=72 side=2", 2, 2, ""},
        {"side=12 k=10 side=5", 5, 10, ""},
        {"side=12 k=72 >", 12, 72, "-"},
        {"side=12 k=72 < >", 12, 72, "++"},
        {"side=4 k=5 < < >", 4, 4, "+++"},
        {"side=3 k=2 < < <", 3, 1, "+--"},
        {"side=1", 2, 1, ""},
        {"side=13 k=100", 12, 72, ""},
        {"k=0", 2, 1, ""},
        {"side=5 k=-3 >", 5, 2, "+"},
    };
    for (const StepsCase &c : cases) {
        SCOPED_TRACE(c.Steps);
        Counter counter;
        std::string arrows;
        std::istringstream steps(c.Steps);
        for (std::string step; steps >> step;) {
            // A step that is neither an arrow nor "side=" is read as "k=N". std::stoi throws if no
            // number follows, so most mistyped steps fail the test.
            if (step == ">")
                arrows += counter.MoreTreasures() ? '+' : '-';
            else if (step == "<")
                arrows += counter.FewerTreasures() ? '+' : '-';
            else if (step.rfind("side=", 0) == 0)
                counter.SetSide(std::stoi(step.substr(5)));
            else
                counter.SetTreasureCount(std::stoi(step.substr(2)));
        }
        EXPECT_EQ(counter.Side(), c.Side);
        EXPECT_EQ(counter.State().FieldHeight(), c.Side);
        EXPECT_EQ(counter.CellCount(), c.Side * c.Side);
        EXPECT_EQ(counter.TreasureCount(), c.K);
        EXPECT_EQ(arrows, c.Arrows);
    }
}

TEST(Counter, RunFiguresAreExact)
{
    Counter counter;
    EXPECT_EQ(counter.PlacementTotal(), 4);
    EXPECT_EQ(counter.RunLineCount(), 23);
    EXPECT_EQ(counter.WidestRunLine().Plain, 7);  // "4 = 1+3"
    EXPECT_EQ(counter.WidestRunLine().Worded.Written(), "Вариант: 4");

    // The side goes first: on side 2 a count of 12 would be cut to 2.
    counter.SetSide(5);
    counter.SetTreasureCount(12);
    EXPECT_EQ(counter.PlacementTotal(), 5200300);
    // An entry on side 5 takes 9 lines, or 8 when cell 0 holds a treasure, as it then has no
    // decomposition. C(24, 11) = 2496144 placements are of that kind.
    EXPECT_EQ(counter.RunLineCount(), 5200300LL * 9 - 2496144LL);

    // These totals don't fit in 64 bits, so they are compared as text. For the widest line, 73
    // parts of at least 1 leave 71 of the 144 to spread; a two-digit part takes 9 more, so seven
    // fit (63) and eight (72) do not.
    counter.SetSide(12);
    counter.SetTreasureCount(72);
    EXPECT_EQ(counter.PlacementTotal().str(), "1480212998448786189993816895482588794876100");
    EXPECT_EQ(counter.RunLineCount().str(), "22943301475956185944904161879980126320579550");
    // "144 = " and 73 parts joined by "+", seven of them with two digits.
    EXPECT_EQ(counter.WidestRunLine().Plain, 6 + 73 + 7 + 72);
    EXPECT_EQ(counter.WidestRunLine().Worded.Written(),
              "Вариант: 1480212998448786189993816895482588794876100");
}

TEST(Counter, ClosedFormCountOfTheCurrentRun)
{
    Counter counter;
    counter.SetSide(8);
    counter.SetTreasureCount(24);
    const ClosedForm form = counter.CountInClosedForm();
    EXPECT_EQ(form.Exact.str(), "250649105469666120");
    // The approximate form keeps 15 significant digits, so the final 120 of the exact value is
    // lost.
    EXPECT_EQ(FormatGeneral(form.Approx, U'.'), "2.50649105469666E17");
    EXPECT_EQ(form.Exact, counter.PlacementTotal());
}

// A run starts from a blank grid: what an earlier, larger run left outside the
// field is gone; a size change alone leaves the picture as it is.
TEST(Counter, ARunClearsTheFieldFirst)
{
    RunFixture f(3, 2);
    EnumerationResult result = f.RunToEnd(false);
    EXPECT_EQ(result.End, EnumerationEnd::Finished);
    EXPECT_EQ(result.PlacementCount, 36);
    const Lines threeByThree{"...-", "...-", ".XX-", "----"};
    EXPECT_EQ(FieldPicture(f.Settings.State(), 4, 4), threeByThree);

    // Only the settings change here. The grid must still show the 3 x 3 run's last placement,
    // cells 7 and 8, until the next run starts.
    f.Settings.SetSide(2);
    f.Settings.SetTreasureCount(1);
    EXPECT_EQ(FieldPicture(f.Settings.State(), 4, 4), threeByThree);

    result = f.RunToEnd(false);
    EXPECT_EQ(result.End, EnumerationEnd::Finished);
    EXPECT_EQ(result.PlacementCount, 4);
    EXPECT_EQ(FieldPicture(f.Settings.State(), 4, 4), (Lines{"..--", ".X--", "----", "----"}));
    // The log keeps both runs. The first gives 36 entries of 7 lines, less one for each of the 8
    // placements with a treasure in cell 0; the second adds 23.
    EXPECT_EQ(f.Log.LineCount(), 36 * 7 - 8 + 23);
}

}  // namespace
}  // namespace placecount::test
