/*
 * Gives C(cells, k) both exactly, through Binomial, and as a long double from a loop of its own,
 * and writes a long double as label text. FormatGeneral rounds once, in to_chars; after that it
 * only rearranges the digits and exponent it got, so no later step can change the value shown. The
 * separator comes as a code point and goes into the text as UTF-8.
 */
#include "closed_form.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace placecount {

namespace {

constexpr int SignificantDigits = 15;

// The leading byte tells the length, and each byte after it carries six bits: U+066B becomes D9
// AB.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

ClosedForm ClosedFormCount(std::int32_t cells, std::int32_t k)
{
    if (cells < 0 || k < 0 || k > cells)
        return {0, 0.0L};
    // The float's last digit depends on the order of the roundings: the label
    // shows the value of this order, multiplying by m, then dividing by d.
    long double approx = 1.0L;
    std::int32_t d = 1;
    // Runs k times, with d counting up as m counts down: C(6, 3) goes 6, 15, 20. For k = 0 it does
    // not run, and the result stays 1.
    for (std::int32_t m = cells; m >= cells - k + 1; --m) {
        approx = approx * static_cast<long double>(m);
        approx = approx / static_cast<long double>(d);
        ++d;
    }
    return {Binomial(cells, k), approx};
}

std::string FormatGeneral(long double value, char32_t decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0L)
        return "0";

    // to_chars rounds correctly and ignores the C locale, which the window's
    // toolkit sets from the user's environment.
    char buffer[64];
    // The precision counts digits after the point, hence one less than SignificantDigits. Sign,
    // digits, point and exponent need far less than 64 characters, so the call cannot run out of
    // room.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string scientific(buffer, result.ptr);  // [-]d.ddddddddddddddde[+-]xx

    std::string out;
    std::size_t pos = 0;
    if (scientific[pos] == '-') {
        out += '-';
        ++pos;
    }
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (std::size_t i = pos; i < ePos; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);

    // The exponent is the one after rounding: 999999999999999.9 rounds up to 1e+15 and so takes
    // the E form.
    if (exponent < SignificantDigits && exponent >= -4) {
        if (exponent >= 0) {
            const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= integerDigits) {
                // 12870 arrives as digits 1287 with exponent 4, so integerDigits is 5 and one
                // dropped zero is put back.
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, integerDigits);
                AppendUtf8(out, decimalSeparator);
                out.append(digits, integerDigits);
            }
        } else {
            out += '0';
            AppendUtf8(out, decimalSeparator);
            // 0.00012 has exponent -4 and digits 12, so three zeros go between the separator and
            // the digits.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        AppendUtf8(out, decimalSeparator);
        out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

}  // namespace placecount
