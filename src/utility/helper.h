#pragma once

#include <QDate>
#include <QString>
#include <vector>

// Date and amount texts. Dates are written day-month-year with hyphens; amounts are whole numbers
// grouped by thousands with "," and a leading "-" when negative. The current time comes from
// Platform::clock(). Operations that cannot read their input throw std::invalid_argument.
class Helper
{
public:
    static QString getTime();        // "hh:mm:ss" on the 12-hour clock (00:30 -> 12:30:00)
    static QString getToday();       // "dd-MM-yyyy"
    static QString getTodayDetail(); // "Print on : dd-MM-yyyy : hh:mm:ss"

    static QString convertDate(const QString &isoDate);         // "2023-07-03" -> "03-07-2023"
    static QString convertDateIndo(const QString &isoDateTime); // date part of "2023-07-03T22:15:00.000Z"
    static QString convertDateOnly(QDate date);                 // "yyyy-MM-dd"
    static QString convertDateOnlyIndo(QDate date);             // "dd-MM-yyyy"

    static QString formatCurrencyIDR(qint64 amount);  // 1250000 -> "1,250,000"
    static qint64 formatNumber(const QString &text);  // "" -> 0, "0042" -> 42
    static double formatDouble(const QString &text);  // "" -> 0, "12.5" -> 12.5
    static qint64 getNumberOnly(const QString &text); // digits only: "Rp 1.250.000" -> 1250000
};

// An amount text without currency sign: 1250000 -> "1,250,000".
QString formatNumber(qint64 amount);

// The sum as an amount text, with "Rp. " after any minus sign when `withPrefix` is set. A sum over
// nothing is 0.
QString calculateTotalFromList(bool withPrefix, const std::vector<qint64> &amounts);
// The sum of the sums of the inner lists, written as calculateTotalFromList writes it.
QString calculateGrandTotalFromList(bool withPrefix, const std::vector<std::vector<qint64>> &amounts);
// The sum of the sums of `amounts` minus the sum of `subtracted`, always with "Rp. ".
QString calculateGrandTotalSubtractFromList(const std::vector<std::vector<qint64>> &amounts,
                                            const std::vector<qint64> &subtracted);
