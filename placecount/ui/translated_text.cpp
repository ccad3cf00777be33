/*
 * Translation goes piece by piece, joined in order, with numbers already formatted as strings; the
 * locale's separators are supplied separately for that formatting.
 */
#include "translated_text.h"

#include <QCoreApplication>
#include <QLocale>

namespace placecount {

QString Translated(const CoreText &text)
{
    QString shown;
    for (const TextPiece &piece : text.Pieces) {
        if (const auto *literal = std::get_if<std::string>(&piece)) {
            shown += QString::fromStdString(*literal);
            continue;
        }
        const auto &marked = std::get<MarkedText>(piece);
        // A count of -1 tells Qt that the text has no plural form.
        QString part = QCoreApplication::translate(marked.Context, marked.Source, nullptr,
                                                   marked.Count ? PluralCount(*marked.Count) : -1);
        // Each arg call fills the lowest-numbered marker left, so arguments must stand in marker
        // order, whatever order the translation puts the markers in.
        for (const std::string &argument : marked.Arguments)
            part = part.arg(QString::fromStdString(argument));
        shown += part;
    }
    return shown;
}

NumberFormat LocaleNumberFormat()
{
    const QLocale locale;
    const bool grouped = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    return {grouped ? locale.groupSeparator().toStdString() : std::string(),
            locale.decimalPoint().toStdString()};
}

}  // namespace placecount
