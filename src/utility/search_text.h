#pragma once

#include <QString>
#include <QStringList>

// The search of the list pages: a record's comparison values written as a bracketed, lower-case
// list ("[kg, kilogram]"), in which the lower-cased query must occur.
namespace searchtext
{

QString of(const QStringList &values);

// True for an empty query; otherwise whether the record's search text contains the query.
bool matches(const QStringList &values, const QString &query);

} // namespace searchtext
