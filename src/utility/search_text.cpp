/*
 * Lower-cases both sides, so case is ignored; a query may span two values, as "g, k" does in "[kg,
 * kilogram]".
 */
#include "utility/search_text.h"

namespace searchtext
{

QString of(const QStringList &values)
{
    return (QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']')).toLower();
}

bool matches(const QStringList &values, const QString &query)
{
    return query.isEmpty() || of(values).contains(query.toLower());
}

} // namespace searchtext
