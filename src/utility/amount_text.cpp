/*
 * Formats amounts, counts, dates and comparisons with one fixed Indonesian locale, whatever the
 * system language is. The rupiah forms format the magnitude first and let signedRupiah add the
 * sign. The short form and the percentages share oneDecimal for their rounding.
 */
#include "utility/amount_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace
{

const QLocale &indonesian()
{
    static const QLocale locale(QLocale::Indonesian, QLocale::Indonesia);
    return locale;
}

// One decimal with a comma, without a trailing ",0".
QString oneDecimal(double value)
{
    // Rounding comes before the test for a whole number: 1.96 becomes 2.0 and is written "2", not
    // "2,0".
    const double rounded = std::round(value * 10) / 10;
    const bool whole = std::fmod(rounded, 1.0) == 0.0;
    return indonesian().toString(rounded, 'f', whole ? 0 : 1);
}

// The digits must come without a sign, since the minus is written here: -500 with "500" gives "-Rp
// 500".
QString signedRupiah(qint64 amount, const QString &digits)
{
    return (amount < 0 ? QStringLiteral("-Rp ") : QStringLiteral("Rp ")) + digits;
}

} // namespace

QString AmountText::shortRupiah(qint64 amount)
{
    struct Unit {
        double size;
        const char *name;
    };
    static constexpr std::array units = {Unit{1e12, "T"}, Unit{1e9, "M"}, Unit{1e6, "jt"}, Unit{1e3, "rb"}};
    const double magnitude = std::abs(double(amount));
    // The largest unit the amount reaches; one whose rounding reads "1.000" gives way to the next.
    const auto reached =
        std::ranges::find_if(units, [magnitude](const Unit &unit) { return magnitude >= unit.size; });
    if (reached != units.end()) {
        auto unit = reached;
        // For 999,960 the thousands would round to 1000, so the step back to millions gives "Rp 1
        // jt". Trillions come first in the list and have no larger unit to step to.
        if (unit != units.begin() && std::round(magnitude / unit->size * 10) / 10 >= 1000) --unit;
        return signedRupiah(amount, oneDecimal(magnitude / unit->size) + ' ' + QLatin1String(unit->name));
    }
    return signedRupiah(amount, QString::number(qint64(magnitude)));
}

QString AmountText::fullRupiah(qint64 amount)
{
    return signedRupiah(amount, count(std::abs(amount)));
}

QString AmountText::count(qint64 value)
{
    return indonesian().toString(value);
}

QString AmountText::dayName(QDate day)
{
    return indonesian().dayName(day.dayOfWeek(), QLocale::LongFormat);
}

QString AmountText::shortDayName(QDate day)
{
    return indonesian().dayName(day.dayOfWeek(), QLocale::ShortFormat);
}

QString AmountText::longDate(QDate day)
{
    return dayName(day) + QStringLiteral(", ") + indonesian().toString(day, QStringLiteral("d MMMM yyyy"));
}

QString AmountText::change(qint64 current, qint64 previous)
{
    // A previous value of zero has no percentage and would divide by zero below.
    if (previous == 0) {
        if (current == 0) return QStringLiteral("= 0%");
        return current > 0 ? QStringLiteral("↑ baru") : QStringLiteral("↓ baru");
    }
    // Dividing by the magnitude keeps the arrow true for negative values: from -100 to -50 is "↑
    // 50%".
    const double percent = (double(current) - double(previous)) / std::abs(double(previous)) * 100;
    const QString digits = oneDecimal(std::abs(percent)) + '%';
    // The rounded text decides: from 10000 to 10004 is 0.04%, which reads "0%" and so gets no
    // arrow.
    if (digits == QLatin1String("0%")) return QStringLiteral("= 0%");
    return (percent > 0 ? QStringLiteral("↑ ") : QStringLiteral("↓ ")) + digits;
}
