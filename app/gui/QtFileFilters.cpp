/*
 * Splits the filter at its bars and joins each name with the pattern after it; a last name without
 * one is dropped.
 */
#include "app/gui/QtFileFilters.h"

#include <QStringList>

#include "page/view/ViewText.h"

namespace korvel {

QString QtFileFilters(const std::string& filter) {
    QStringList parts = ToQt(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + parts[i + 1] + ")";
    return filters.join(";;");
}

}  // namespace korvel
