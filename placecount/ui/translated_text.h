// The core's texts in the user's language: each marked piece translated in its
// context through the application's translators (its plural form by its
// count), its arguments put in place as QString::arg does; literal pieces as
// they are; and the user's locale's separators for the core's numbers.
#pragma once

#include "core_text.h"
#include "progress_text.h"

#include <QString>

namespace placecount {

// The text as the window shows it. Russian needs the program's Russian plural
// forms installed, as for every plural text: without, Qt picks no plural form.
QString Translated(const CoreText &text);

// The digit group and decimal separators of the user's locale; no group
// separator where the locale omits it.
NumberFormat LocaleNumberFormat();

}  // namespace placecount
