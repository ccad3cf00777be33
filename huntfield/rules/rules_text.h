// Marks a text of the rules that the window shows. For the rules the macro is
// the bare literal, as written; lupdate reads it as QT_TRANSLATE_NOOP(context,
// text), so the window can translate the text it is handed in that context.
// Every text of the rules is marked in the context named by RulesTextContext.
#pragma once

#define HUNTFIELD_TEXT(context, text) text

namespace huntfield {

inline constexpr const char *RulesTextContext = "huntfield::Game";

}  // namespace huntfield
