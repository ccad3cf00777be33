// A core text as the tests compare it: each marked piece as
// "{<context>|<source>[|n=<count>][|<argument>]...}", each literal as it is.
#pragma once

#include "core_text.h"

#include <string>

namespace placecount::test {

inline std::string Marking(const CoreText &text)
{
    std::string marking;
    for (const TextPiece &piece : text.Pieces) {
        if (const auto *literal = std::get_if<std::string>(&piece)) {
            marking += *literal;
            continue;
        }
        const auto &marked = std::get<MarkedText>(piece);
        marking += std::string("{") + marked.Context + "|" + marked.Source;
        if (marked.Count)
            marking += "|n=" + std::to_string(*marked.Count);
        for (const std::string &argument : marked.Arguments)
            marking += "|" + argument;
        marking += "}";
    }
    return marking;
}

}  // namespace placecount::test
