/*
 * Converts dates, times and amounts between values and the texts shown or sent. The date methods
 * share reversedDate or fixed QDate patterns, and the total functions add up first and then pass
 * the sum to amountText. Number parsing treats empty text as zero and throws on text it cannot
 * read.
 */
#include "utility/helper.h"

#include "platform/platform.h"

#include <QLocale>
#include <QStringList>
#include <numeric>
#include <stdexcept>

namespace
{

QString twelveHourTime(const QTime &time)
{
    // Hours 0 and 12 both leave remainder 0 and are written 12; 13:05:09 becomes "01:05:09", with
    // no morning or afternoon mark.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("mm:ss")));
}

QString reversedDate(const QString &isoDate)
{
    const QStringList pieces = isoDate.split(QLatin1Char('-'));
    // Only the number of pieces is checked, not whether they are digits; pieces after the third
    // are dropped.
    if (pieces.size() < 3) throw std::invalid_argument("not a date: " + isoDate.toStdString());
    return pieces[2] + QLatin1Char('-') + pieces[1] + QLatin1Char('-') + pieces[0];
}

qint64 sum(const std::vector<qint64> &amounts)
{
    // The qint64 start value sets the type of the running sum; a plain 0 would add up in int.
    return std::accumulate(amounts.begin(), amounts.end(), qint64(0));
}

qint64 sumOfSums(const std::vector<std::vector<qint64>> &amounts)
{
    qint64 total = 0;
    for (const auto &inner : amounts)
        total += sum(inner);
    return total;
}

QString amountText(qint64 amount, bool withPrefix)
{
    // Without the prefix the locale writes the minus itself: -200 gives "-200".
    if (!withPrefix) return formatNumber(amount);
    // The minus sign goes before the prefix: -Rp. 200.
    const QString digits = formatNumber(amount < 0 ? -amount : amount);
    return (amount < 0 ? QStringLiteral("-Rp. ") : QStringLiteral("Rp. ")) + digits;
}

} // namespace

QString Helper::getTime()
{
    return twelveHourTime(Platform::clock().now().time());
}

QString Helper::getToday()
{
    return convertDateOnlyIndo(Platform::clock().now().date());
}

QString Helper::getTodayDetail()
{
    // The clock is read once, so date and time belong to the same moment even at midnight.
    const QDateTime now = Platform::clock().now();
    return QStringLiteral("Print on : ") + convertDateOnlyIndo(now.date()) + QStringLiteral(" : ") +
           twelveHourTime(now.time());
}

QString Helper::convertDate(const QString &isoDate)
{
    return reversedDate(isoDate);
}

QString Helper::convertDateIndo(const QString &isoDateTime)
{
    // Cuts at the "T" and does no time zone conversion; a text without "T" is used whole.
    return reversedDate(isoDateTime.section(QLatin1Char('T'), 0, 0));
}

QString Helper::convertDateOnly(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Helper::convertDateOnlyIndo(QDate date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}

QString Helper::formatCurrencyIDR(qint64 amount)
{
    // The leading :: is needed, because inside the class the plain name finds the member that
    // parses text.
    return ::formatNumber(amount);
}

qint64 Helper::formatNumber(const QString &text)
{
    if (text.isEmpty()) return 0;
    bool ok = false;
    // Grouped text such as "1,250" and values beyond the qint64 range fail here.
    const qint64 number = text.toLongLong(&ok);
    if (!ok) throw std::invalid_argument("not a whole number: " + text.toStdString());
    return number;
}

double Helper::formatDouble(const QString &text)
{
    if (text.isEmpty()) return 0;
    bool ok = false;
    // The decimal sign is a point whatever the system language, so "12,5" throws.
    const double number = text.toDouble(&ok);
    if (!ok) throw std::invalid_argument("not a number: " + text.toStdString());
    return number;
}

qint64 Helper::getNumberOnly(const QString &text)
{
    QString digits;
    // Signs and separators are dropped alike: "-Rp 500" gives 500 and "1,5" gives 15. Text without
    // digits gives 0.
    for (const QChar character : text)
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) digits += character;
    return formatNumber(digits);
}

QString formatNumber(qint64 amount)
{
    // A fixed locale keeps the comma grouping independent of the system settings.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(amount);
}

QString calculateTotalFromList(bool withPrefix, const std::vector<qint64> &amounts)
{
    return amountText(sum(amounts), withPrefix);
}

QString calculateGrandTotalFromList(bool withPrefix, const std::vector<std::vector<qint64>> &amounts)
{
    return amountText(sumOfSums(amounts), withPrefix);
}

QString calculateGrandTotalSubtractFromList(const std::vector<std::vector<qint64>> &amounts,
                                            const std::vector<qint64> &subtracted)
{
    // {{100, 200}, {300}} less {50} gives "Rp. 550"; a larger subtraction turns the result
    // negative, written "-Rp. ".
    return amountText(sumOfSums(amounts) - sum(subtracted), true);
}
