/*
 * Holds texts with their counts and arguments still separate and writes them out in Russian on
 * request. CoreText joins its pieces in order; each marked piece first picks its plural form, then
 * feeds its arguments one at a time to WithArgument, so their order must follow the marker
 * numbers. PluralCount takes no part in that writing.
 */
#include "core_text.h"

#include "russian_plural.h"

#include <utility>

namespace placecount {

std::string MarkedText::Written() const
{
    std::string text = Count && One != nullptr && Few != nullptr
                           ? RussianPlural<std::string>(*Count, One, Few, Source)
                           : std::string(Source);
    for (const std::string &argument : Arguments)
        text = WithArgument(std::move(text), argument);
    return text;
}

std::string CoreText::Written() const
{
    std::string text;
    for (const TextPiece &piece : Pieces) {
        if (const auto *literal = std::get_if<std::string>(&piece))
            text += *literal;
        else
            text += std::get<MarkedText>(piece).Written();
    }
    return text;
}

MarkedText Marked(const char *context, const char *source, std::vector<std::string> arguments)
{
    return {context, source, std::move(arguments), std::nullopt, nullptr, nullptr};
}

MarkedText CountMarked(const char *context, std::int64_t count, const char *one, const char *few,
                       const char *many, std::vector<std::string> arguments)
{
    return {context, many, std::move(arguments), count, one, few};
}

int PluralCount(std::int64_t count)
{
    if (count >= 0 && count <= 2'000'000'000)
        return static_cast<int>(count);
    // The base ends in 00, so adding the remainder keeps the last two digits: 5000000021 gives
    // 2000000021. The largest result, 2000000099, still fits a 32-bit int.
    return static_cast<int>(2'000'000'000 + count % 100);
}

std::string WithArgument(std::string text, const std::string &value)
{
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string marker{'%', digit};
        if (text.find(marker) == std::string::npos)
            continue;
        // Replaces every occurrence of this marker. The search resumes after the inserted value,
        // so a value that contains the marker itself cannot make the loop endless.
        for (auto at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
        break;
    }
    return text;
}

}  // namespace placecount
