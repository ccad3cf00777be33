// The closed-form count: exact digits and the float label's text.
#include "closed_form.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace placecount::test {
namespace {

using boost::multiprecision::cpp_int;

// The expected text for a comma separator; a text without a point, such as "12870", comes back
// unchanged, so one table serves both separators.
std::string WithComma(std::string text)
{
    for (auto &c : text)
        if (c == '.')
            c = ',';
    return text;
}

struct CountCase {
    std::int32_t Side;
    std::int32_t K;
    std::string Exact;  // empty: checked against Pascal's triangle only
    std::string Float;
};

TEST(ClosedForm, LabelTexts)
{
    const std::vector<CountCase> cases{
        {2, 1, "4", "4"},
        {4, 8, "12870", "12870"},
        {6, 18, "9075135300", "9075135300"},
        {7, 24, "63205303218876", "63205303218876"},
        {8, 24, "250649105469666120", "2.50649105469666E17"},
        {8, 32, "", "1.83262414094259E18"},
        {9, 29, "", "8.12878297875652E21"},
        {12, 12, "103619293824707388", "1.03619293824707E17"},
        {12, 72, "1480212998448786189993816895482588794876100", "1.48021299844879E42"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.Side) + " x " + std::to_string(c.Side)
                     + ", k = " + std::to_string(c.K));
        const ClosedForm count = ClosedFormCount(c.Side * c.Side, c.K);
        if (!c.Exact.empty()) {
            EXPECT_EQ(count.Exact.str(), c.Exact);
        }
        EXPECT_EQ(FormatGeneral(count.Approx, U'.'), c.Float);
        EXPECT_EQ(FormatGeneral(count.Approx, U','), WithComma(c.Float));
    }
}

// C(n, k) rounded half up to 15 significant digits, written as the label
// writes it, straight from the exact digits.
std::string RoundedText(const std::string &exact)
{
    // Up to 15 digits nothing is rounded and the number stays plain; past this line exact[15]
    // exists.
    if (exact.size() <= 15)
        return exact;
    std::string digits = exact.substr(0, 15);
    // Taken from the full length, before digits are cut: 18 digits give E17.
    int exponent = static_cast<int>(exact.size()) - 1;
    // The 16th digit alone decides rounding half up: C(144, 72) starts 148021299844878|6, so its
    // 15 digits end in 79.
    if (exact[15] >= '5') {
        int i = 14;
        // The carry runs left, turning each trailing 9 into 0 until a digit below 9 can take it.
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        // All 15 digits were 9 and are now 0: a leading 1 goes in, the last 0 drops out to keep 15
        // digits, and the exponent grows by one.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // Trailing zeros are not written, but the first digit stays, so 100000000000000 shrinks to "1"
    // and the point is left out below.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "E"
           + std::to_string(exponent);
}

// Every count the window offers, exact against Pascal's triangle and the float
// text against the exact value rounded.
TEST(ClosedForm, EveryOfferedCountIsExactAndItsFloatRoundsTheExactValue)
{
    // Rows 0 to 144, since a 12 x 12 field has 144 cells; each row starts as all 1 and only its
    // inner entries are summed from the row before.
    std::vector<std::vector<cpp_int>> pascal(145);
    for (std::size_t n = 0; n <= 144; ++n) {
        pascal[n].assign(n + 1, 1);
        for (std::size_t k = 1; k < n; ++k)
            pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
    }
    for (std::int32_t side = 2; side <= 12; ++side) {
        const std::int32_t cells = side * side;
        // Up to half the cells, rounded down: 4 on a 3 x 3 field, 72 on a 12 x 12 one.
        for (std::int32_t k = 1; k <= cells / 2; ++k) {
            const ClosedForm count = ClosedFormCount(cells, k);
            const std::string exact =
                pascal[static_cast<std::size_t>(cells)][static_cast<std::size_t>(k)].str();
            ASSERT_EQ(count.Exact.str(), exact) << side << " x " << side << ", k = " << k;
            ASSERT_EQ(FormatGeneral(count.Approx, U'.'), RoundedText(exact))
                << side << " x " << side << ", k = " << k;
        }
    }
}

TEST(FormatGeneral, PlainAndScientificForms)
{
    // The cases sit on both sides of each switch of form: 0.0001 is plain and 0.00001 scientific,
    // 15 whole digits are plain and 1e15 scientific.
    const std::vector<std::pair<long double, std::string>> cases{
        {0.0L, "0"},
        {0.5L, "0.5"},
        {123.25L, "123.25"},
        {-2.5L, "-2.5"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {0.000012345L, "1.2345E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {9999999999999999.0L, "1E16"},   // rounding carries into a new digit
        {99999.99999999999L, "100000"},  // and drops the fraction
        {1234567890123456789.0L, "1.23456789012346E18"},
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(FormatGeneral(value, U'.'), text);
        EXPECT_EQ(FormatGeneral(value, U','), WithComma(text));
    }
    EXPECT_EQ(FormatGeneral(1.5L, U'\u066B'), "1\u066B5");  // a separator beyond ASCII, as UTF-8
}

// The sweep over the offered counts starts at k = 1 and ends at half the cells, so k = 0, k = n
// and a k outside 0..n are checked here.
TEST(ClosedForm, TrivialAndSenselessArguments)
{
    EXPECT_EQ(ClosedFormCount(9, 0).Exact.str(), "1");
    EXPECT_EQ(ClosedFormCount(9, 9).Exact.str(), "1");
    EXPECT_EQ(ClosedFormCount(4, 5).Exact.str(), "0");
    EXPECT_EQ(ClosedFormCount(4, -1).Exact.str(), "0");
}

}  // namespace
}  // namespace placecount::test
