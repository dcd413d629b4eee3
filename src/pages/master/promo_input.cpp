/*
 * Turns typed text into checked values, returning nothing for unusable input so that callers need
 * no separate error flag.
 */
#include "pages/master/promo_input.h"

#include "platform/platform.h"

#include <QDateTime>

namespace promoinput
{

std::optional<qint64> positiveNumber(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(','));
    // toLongLong() alone would accept a sign or surrounding spaces; it still has to reject empty
    // and overflowing text below.
    for (const QChar character : digits)
        if (!character.isDigit()) return std::nullopt;
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok || number <= 0) return std::nullopt;
    return number;
}

bool isKind(const QString &type, const QString &kind)
{
    return type.compare(kind, Qt::CaseInsensitive) == 0;
}

std::optional<QDate> validLastDay(const QString &text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    // Today itself passes, while an impossible date such as 31-02-2025 is already invalid.
    if (!day.isValid() || day < Platform::clock().now().date()) return std::nullopt;
    return day;
}

} // namespace promoinput
