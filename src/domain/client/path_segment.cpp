/*
 * Percent-encodes an id and then rejects dot segments, since encoding leaves dots as they are;
 * "a/b" becomes "a%2Fb".
 */
#include "domain/client/path_segment.h"

#include "domain/client/api_failure.h"

#include <QUrl>

QString pathSegment(const QString &id, const QString &failureMessage)
{
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(id));
    if (segment.isEmpty() || segment == QStringLiteral(".") || segment == QStringLiteral(".."))
        throw ApiFailure(failureMessage);
    return segment;
}
