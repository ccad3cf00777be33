// The window's fonts at fixed pixel sizes, so the layout does not depend on the
// screen's dots per inch. Tahoma where the desktop has it, else Carlito
// (narrow enough for the stated boxes), else the system's sans font.
#pragma once

#include <QFont>

namespace placecount {

class AppFonts {
public:
    // Tahoma, 11-pixel characters: every control unless it says otherwise.
    static QFont WindowFont();
    // Tahoma bold, 16-pixel characters: the count and size labels.
    static QFont BoldLabelFont();
    // Liberation Mono (metric twin of Courier New), 11-pixel characters: the log.
    static QFont LogFont();

private:
    static QString SansFamily();
};

}  // namespace placecount
