#include "core_text.h"

#include "russian_plural.h"

#include <utility>

namespace placecount {

namespace {

TextTranslation &Translation()
{
    static TextTranslation translation;
    return translation;
}

}  // namespace

void SetTextTranslation(TextTranslation translation)
{
    Translation() = std::move(translation);
}

std::string ShownText(const char *context, const char *source)
{
    return Translation() ? Translation()(context, source, -1) : std::string(source);
}

std::string ShownCountText(const char *context, std::int64_t count, const char *one,
                           const char *few, const char *many)
{
    // A translation knows the plural forms of its language from the many form's source.
    if (Translation())
        return Translation()(context, many, count);
    return RussianPlural<std::string>(count, one, few, many);
}

int PluralCount(std::int64_t count)
{
    if (count >= 0 && count <= 2'000'000'000)
        return static_cast<int>(count);
    return static_cast<int>(2'000'000'000 + count % 100);
}

std::string WithArgument(std::string text, const std::string &value)
{
    for (char digit = '1'; digit <= '9'; ++digit) {
        const std::string marker{'%', digit};
        if (text.find(marker) == std::string::npos)
            continue;
        for (auto at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
        break;
    }
    return text;
}

}  // namespace placecount
