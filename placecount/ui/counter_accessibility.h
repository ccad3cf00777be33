// What a screen reader reads of the counter through Qt's accessibility (AT-SPI
// on Linux): the grid as a 12 x 12 table of cells named by column, row and mark;
// the log as a list of the rows in sight and the current row, each named by its
// line, with the log's line count in its description, following the keyboard
// and the scrolling; the counts chart as a table of a row per treasure count
// (the count, its placements, the time of a run). The log never hands over more rows than fit on
// its screen, however many it holds, as a row index of the bus is an int.
#pragma once

#include "accessible_factory.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>

namespace placecount {

// The makers of these interfaces (and of the window's, a window), for the
// counter's start to install.
std::span<const desktop::AccessibleMaker> CounterAccessibles();

// Gives widget this accessible name and announces it, also when it is the
// name it had: a count worked out again is news even when it is the same.
void AnnounceName(QWidget *widget, const QString &name);

// What the log's description says of its lines: "В журнале 23 строки".
QString LogLinesText(std::int64_t lines);

// What a screen reader says as a run of "Разместить клады" ends: the count of
// a run that went to its end, else how many lines the run logged; then the
// log's line total. "Число вариантов: 4. В журнале 23 строки".
QString RunEndText(std::optional<std::int64_t> count, std::int64_t linesLogged,
                   std::int64_t linesTotal);

// What a screen reader says of "Число вариантов": both counts, then the log's
// line total.
QString ClosedFormText(const QString &exact, const QString &approx, std::int64_t linesTotal);

}  // namespace placecount
