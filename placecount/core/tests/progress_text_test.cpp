// The progress texts of a long run: grouped digits, placements done of the
// total, the bar's steps, the time left at each unit's ends, and the Russian
// plural they take.
#include "progress_text.h"
#include "russian_plural.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace placecount::test {
namespace {

// The first string goes between groups of three digits, the second is the decimal mark: 4096 is "4
// 096" here and "4096" with Plain, 4.7E28 has a comma here and a point there.
const NumberFormat Russian{" ", ","};
const NumberFormat Plain{"", "."};
// Far past 64 bits, so it has to be built from a string, and it shows that the texts work on the
// big integer itself.
const BigInt LargestTotal("1480212998448786189993816895482588794876100");  // 12 x 12 with 72

TEST(ProgressText, GroupDigitsAndPlacedText)
{
    // Groups are counted from the right, so a separator first appears at the fourth digit, and an
    // empty separator leaves the digits as they are.
    EXPECT_EQ(GroupDigits("", " "), "");
    EXPECT_EQ(GroupDigits("7", " "), "7");
    EXPECT_EQ(GroupDigits("123", " "), "123");
    EXPECT_EQ(GroupDigits("1234", " "), "1 234");
    EXPECT_EQ(GroupDigits("1234567", "."), "1.234.567");
    EXPECT_EQ(GroupDigits("1234567", ""), "1234567");
    EXPECT_EQ(PlacedText(4096, LargestTotal, Russian).Written(),
              "Размещено 4 096 из 1 480 212 998 448 786 189 993 816 895 482 588 794 876 100");
    EXPECT_EQ(PlacedText(4096, 12870, Plain).Written(), "Размещено 4096 из 12870");
}

TEST(ProgressText, ProgressSteps)
{
    struct Case {
        std::int64_t Done;
        BigInt Total;
        int Steps;
    };
    // Out of 1000 steps, 1 of 3 gives 333. Results stay within 0 to 1000: a negative count or a
    // zero total gives 0, 12 of 10 gives 1000.
    const Case cases[] = {
        {0, 10, 0},  {5, 10, 500}, {10, 10, 1000}, {1, 3, 333},
        {-1, 10, 0}, {1, 0, 0},    {12, 10, 1000}, {1'000'000, LargestTotal, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProgressSteps(c.Done, c.Total, 1000), c.Steps) << c.Done << " of " << c.Total;
}

struct TimeLeftCase {
    std::int64_t Done;
    BigInt Total;
    std::int64_t ElapsedMs;
    // Empty where there is nothing to estimate: no placement done yet, or all done.
    std::string Text;
};

// One placement a second unless said otherwise, so the seconds left are
// total - done; each unit is tried at its ends.
TEST(ProgressText, TimeLeftText)
{
    // The time left is elapsed * (total - done) / done, rounded to the smaller unit shown before
    // the larger one is chosen. So 2 of 121 in a second leaves 59.5 s, which reads 1 min 00 s, and
    // 86,370 s (23:59:30) already reads one day. A year is 365.25 days, 31,557,600 s; from a
    // million years on the text turns to an exponent, where 9.96E9 carries over to 1,0E10.
    const TimeLeftCase cases[] = {
        {0, 10, 1000, ""},
        {10, 10, 1000, ""},
        {1, 2, 400, "Осталось меньше секунды"},
        {1, 2, 500, "Осталось около 1 с"},
        {1, 60, 1000, "Осталось около 59 с"},
        {2, 121, 1000, "Осталось около 1 мин 00 с"},
        {1, 3600, 1000, "Осталось около 59 мин 59 с"},
        {1, 3601, 1000, "Осталось около 1 ч 00 мин"},
        {1, 86'370, 1000, "Осталось около 23 ч 59 мин"},
        {1, 86'371, 1000, "Осталось около 1 сут. 0 ч"},
        {1, 31'555'800, 1000, "Осталось около 365 сут. 5 ч"},
        {1, 31'555'801, 1000, "Осталось около 1 год"},
        {1, 63'115'201, 1000, "Осталось около 2 года"},
        {1, 157'788'001, 1000, "Осталось около 5 лет"},
        {1, 347'133'601, 1000, "Осталось около 11 лет"},
        {1, 662'709'601, 1000, "Осталось около 21 год"},
        {1, 38'942'078'401, 1000, "Осталось около 1 234 года"},
        {1, 31'557'568'442'401, 1000, "Осталось около 999 999 лет"},
        {1, 31'557'600'000'001, 1000, "Осталось около 1,0E6 лет"},
        {1, 314'313'696'000'000'001, 1000, "Осталось около 1,0E10 лет"},
        {1'000'000, LargestTotal, 1000, "Осталось около 4,7E28 лет"},
    };
    for (const TimeLeftCase &c : cases)
        EXPECT_EQ(TimeLeftText(c.Done, c.Total, c.ElapsedMs, Russian).Written(), c.Text)
            << c.Done << " of " << c.Total << " in " << c.ElapsedMs << " ms";
    EXPECT_EQ(TimeLeftText(1'000'000, LargestTotal, 1000, Plain).Written(),
              "Осталось около 4.7E28 лет");
    EXPECT_EQ(TimeLeftText(1, 38'942'078'401, 1000, Plain).Written(), "Осталось около 1234 года");
}

TEST(ProgressText, RussianPlural)
{
    // The last digit picks the word, except that 11, 12, 14 and 111 take the third form despite
    // their endings; so does -1.
    const struct {
        std::int64_t N;
        std::string_view Word;
    } cases[] = {
        {0, "лет"},   {1, "год"},   {2, "года"}, {4, "года"}, {5, "лет"},
        {11, "лет"},  {12, "лет"},  {14, "лет"}, {21, "год"}, {22, "года"},
        {101, "год"}, {111, "лет"}, {-1, "лет"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RussianPlural<std::string_view>(c.N, "год", "года", "лет"), c.Word) << c.N;
}

}  // namespace
}  // namespace placecount::test
