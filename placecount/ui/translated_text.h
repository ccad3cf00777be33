// The core's texts in the user's language: each marked piece translated in its
// context through the application's translators (its plural form by its
// count), its arguments put in place as QString::arg does; literal pieces as
// they are.
#pragma once

#include "core_text.h"

#include <QString>

namespace placecount {

// The text as the window shows it. Russian needs the program's Russian plural
// forms installed, as for every plural text: without, Qt picks no plural form.
QString Translated(const CoreText &text);

}  // namespace placecount
