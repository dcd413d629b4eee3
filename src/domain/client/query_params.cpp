/*
 * Joins the encoded pairs in list order: a with value "1&2", then b without one, gives
 * "a=1%262&b"; a present but empty value keeps its "=".
 */
#include "domain/client/query_params.h"

#include <QStringList>
#include <QUrl>

QString encodeQuery(const QueryParams &params)
{
    QStringList pairs;
    for (const auto &[key, value] : params) {
        QString pair = QString::fromLatin1(QUrl::toPercentEncoding(key));
        if (value) pair += QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(*value));
        pairs << pair;
    }
    return pairs.join(QLatin1Char('&'));
}
