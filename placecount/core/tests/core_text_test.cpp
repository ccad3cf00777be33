// The core's texts: what the window is handed to translate (context, source,
// count and arguments), the text as written without a translation, and the
// place markers and plural counts they are filled with.
#include "core_text.h"
#include "log_entry.h"
#include "progress_text.h"
#include "text_marking.h"

#include <gtest/gtest.h>

#include <string>

namespace placecount::test {
namespace {

TEST(CoreText, AsWritten)
{
    const auto years = [](std::int64_t count) {
        return CountMarked("c", count, "%1 год", "%1 года", "%1 лет", {std::to_string(count)})
            .Written();
    };
    EXPECT_EQ(years(1), "1 год");
    EXPECT_EQ(years(22), "22 года");
    EXPECT_EQ(years(111), "111 лет");
    EXPECT_EQ(Marked("c", "%1 из %2", {"3", "5"}).Written(), "3 из 5");
    EXPECT_EQ(Marked("c", "Вариант: ").Written(), "Вариант: ");
    EXPECT_EQ(NumberLine(7).Written(), "Вариант: 7");
    EXPECT_EQ(CoreText{}.Written(), "");
}

// Every word goes to the window marked, with the source a translation knows it
// by; numbers go as they are, or as arguments of the marked text they fill.
TEST(CoreText, WordsGoMarkedAndNumbersAsTheyAre)
{
    EXPECT_EQ(Marking(NumberLine(7)), "{placecount::LogEntry|Вариант: }7");
    EXPECT_EQ(Marking(TimeLeftText(1, 2, 30'000, {" ", ","})),
              "{placecount::Progress|Осталось около }30{placecount::Progress| с}");
    EXPECT_EQ(Marking(PlacedText(4096, 12870, {" ", ","})),
              "{placecount::Progress|Размещено %1 из %2|4 096|12 870}");
    // The many form is the source a translation knows the count's text by.
    EXPECT_EQ(Marking(TimeLeftText(1, 31'557'600 * 2 + 1, 1000, {" ", ","})),
              "{placecount::Progress|Осталось около }{placecount::Progress|%1 лет|n=2|2}");
    EXPECT_EQ(Marking(TimeLeftText(1'000'000, BigInt("1480212998448786189993816895482588794876100"),
                                   1000, {" ", ","})),
              "{placecount::Progress|Осталось около }"
              "{placecount::Progress|%1 лет|n=1000000|4,7E28}");
    EXPECT_TRUE(TimeLeftText(0, 10, 1000, {" ", ","}).Empty());
}

TEST(CoreText, PlaceMarkersAndPluralCounts)
{
    EXPECT_EQ(WithArgument("%1 из %2", "3"), "3 из %2");
    EXPECT_EQ(WithArgument(WithArgument("%1 из %2", "3"), "5"), "3 из 5");
    EXPECT_EQ(WithArgument("%2 после %1", "a"), "%2 после a");
    EXPECT_EQ(WithArgument("%1 и %1", "x"), "x и x");
    EXPECT_EQ(WithArgument("без меток", "x"), "без меток");
    EXPECT_EQ(WithArgument("%1", "%1%2"), "%1%2");

    EXPECT_EQ(PluralCount(0), 0);
    EXPECT_EQ(PluralCount(2'000'000'000), 2'000'000'000);
    // Past an int: the last two digits kept, so 21 stays "one" and 12 "many" in Russian.
    EXPECT_EQ(PluralCount(86'213'785'321) % 100, 21);
    EXPECT_EQ(PluralCount(86'213'785'312) % 100, 12);
    EXPECT_GT(PluralCount(86'213'785'312), 1'000'000'000);
}

}  // namespace
}  // namespace placecount::test
