// A log view shown on its own at the window's log size (or another), with its
// rows taken from its log, for tests that drive the view without the window.
#pragma once

#include "log_view.h"

#include <QSize>
#include <QTest>

namespace placecount::test {

// False if the view never came on screen.
inline bool Shown(LogView &view, QSize size = {213, 231})
{
    view.resize(size);
    view.RowsChanged();
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

}  // namespace placecount::test
