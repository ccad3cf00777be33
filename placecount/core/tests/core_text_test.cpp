// The core's texts: as written without a translation, through the window's
// translation with one (a fake that marks what it was asked), and the place
// markers and plural counts they are filled with.
#include "core_text.h"
#include "log_entry.h"
#include "progress_text.h"

#include <gtest/gtest.h>

#include <string>

namespace placecount::test {
namespace {

// Sets a translation that answers "<context>|<source>|<count>" for as long as it lives.
struct MarkingTranslation {
    MarkingTranslation()
    {
        SetTextTranslation([](const char *context, const char *source, std::int64_t count) {
            return std::string(context) + "|" + source + "|" + std::to_string(count);
        });
    }
    ~MarkingTranslation() { SetTextTranslation({}); }
    MarkingTranslation(const MarkingTranslation &) = delete;
    MarkingTranslation &operator=(const MarkingTranslation &) = delete;
};

TEST(CoreText, AsWrittenWithoutTranslation)
{
    EXPECT_EQ(ShownText("c", "Вариант: "), "Вариант: ");
    EXPECT_EQ(ShownCountText("c", 1, "%1 год", "%1 года", "%1 лет"), "%1 год");
    EXPECT_EQ(ShownCountText("c", 22, "%1 год", "%1 года", "%1 лет"), "%1 года");
    EXPECT_EQ(ShownCountText("c", 111, "%1 год", "%1 года", "%1 лет"), "%1 лет");
    EXPECT_EQ(NumberLine(7), "Вариант: 7");
}

TEST(CoreText, EveryTextGoesThroughTheTranslation)
{
    const MarkingTranslation marking;
    EXPECT_EQ(ShownText("c", "Вариант: "), "c|Вариант: |-1");
    // The many form is the source a translation knows the count's text by.
    EXPECT_EQ(ShownCountText("c", 1, "%1 год", "%1 года", "%1 лет"), "c|%1 лет|1");
    EXPECT_EQ(NumberLine(7), "placecount::LogEntry|Вариант: |-17");
    EXPECT_EQ(TimeLeftText(1, 2, 30'000, {" ", ","}),
              "placecount::Progress|Осталось около |-130placecount::Progress| с|-1");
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
