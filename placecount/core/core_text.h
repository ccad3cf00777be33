// The texts of the core that the window shows, handed over untranslated. A text
// is written as PLACECOUNT_TEXT(context, text), or PLACECOUNT_N_TEXT(context,
// text) for one whose words follow a count: for the core each is the bare
// literal, as written; lupdate reads them as Qt's QT_TRANSLATE_NOOP and
// QT_TRANSLATE_N_NOOP. The core hands out a CoreText of such marked texts, with
// their counts and arguments, and literal pieces; the window translates it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#define PLACECOUNT_TEXT(context, text) text
#define PLACECOUNT_N_TEXT(context, text) text

namespace placecount {

// One marked text: the context and source it was marked with (string literals,
// the key of its translation), and the values of its place markers "%1" to "%9"
// from the lowest up.
struct MarkedText {
    const char *Context = "";
    const char *Source = "";
    std::vector<std::string> Arguments;
    // A PLACECOUNT_N_TEXT only: the count its words follow, and Source's other
    // Russian forms, after 1 (21, 101 ...) and after 2 to 4; Source is the form
    // after 5 to 20, the one marked.
    std::optional<std::int64_t> Count;
    const char *One = nullptr;
    const char *Few = nullptr;

    // As written: the Russian form of the count, with the arguments in place.
    std::string Written() const;
};

// A piece of a text: marked for translation, or shown as it is in every
// language (a number, a row of the field).
using TextPiece = std::variant<std::string, MarkedText>;

// A text the window shows: its pieces one after another. Empty for no text.
struct CoreText {
    std::vector<TextPiece> Pieces;

    bool Empty() const { return Pieces.empty(); }
    // The text as written, in Russian.
    std::string Written() const;
};

// A marked text with its arguments.
MarkedText Marked(const char *context, const char *source, std::vector<std::string> arguments = {});

// A marked text whose words follow count: `many` is marked with
// PLACECOUNT_N_TEXT; `one` and `few` are its other Russian forms.
MarkedText CountMarked(const char *context, std::int64_t count, const char *one, const char *few,
                       const char *many, std::vector<std::string> arguments = {});

// A count within the range of an int (what a translation takes) that has the
// plural form of count in every language's plural rule, which looks at small
// counts and the last two digits: count itself where it fits, else a count of
// a thousand million and more with count's last two digits.
int PluralCount(std::int64_t count);

// text with value in place of its lowest-numbered place marker ("%1" to "%9"),
// as QString::arg does: "%1 из %2" takes the first value for %1, the next for %2.
std::string WithArgument(std::string text, const std::string &value);

}  // namespace placecount
