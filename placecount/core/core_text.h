// The texts of the core that the window shows, and how they reach another
// language. A text is written as PLACECOUNT_TEXT(context, text), or
// PLACECOUNT_N_TEXT(context, text) for one whose words follow a count: for the
// core each is the bare literal, as written; lupdate reads them as Qt's
// QT_TRANSLATE_NOOP and QT_TRANSLATE_N_NOOP, so that the window can translate
// them. Until the window sets a translation, every text shows as written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#define PLACECOUNT_TEXT(context, text) text
#define PLACECOUNT_N_TEXT(context, text) text

namespace placecount {

// The translation of a marked text (context and source as marked); for a
// PLACECOUNT_N_TEXT the count its words follow, else -1.
using TextTranslation =
    std::function<std::string(const char *context, const char *source, std::int64_t count)>;

// Every text of the core goes through translation from now on; an empty one
// shows them as written again. Set it before any run starts.
void SetTextTranslation(TextTranslation translation);

// The text, translated if a translation is set.
std::string ShownText(const char *context, const char *source);

// A text whose words follow count: translated with count if a translation is
// set; as written, the form of the Russian plural rule among one, few and many.
std::string ShownCountText(const char *context, std::int64_t count, const char *one,
                           const char *few, const char *many);

// A count within the range of an int (what a translation takes) that has the
// plural form of count in every language's plural rule, which looks at small
// counts and the last two digits: count itself where it fits, else a count of
// a thousand million and more with count's last two digits.
int PluralCount(std::int64_t count);

// text with value in place of its lowest-numbered place marker ("%1" to "%9"),
// as QString::arg does: "%1 из %2" takes the first value for %1, the next for %2.
std::string WithArgument(std::string text, const std::string &value);

}  // namespace placecount
