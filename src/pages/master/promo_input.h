#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Reading the promotion pages' fields. Quantities and quotas are whole numbers above 0 (a 0 would
// make a promotion trigger on nothing or never), and the last valid date is a real day, today or
// later.
namespace promoinput
{

// The number in a digits field ("1,500" -> 1500); nothing when empty, 0, or not a whole number.
std::optional<qint64> positiveNumber(const QString &text);

// Whether a promotion's kind as stored ("Potongan", whatever its case) is `kind`.
bool isKind(const QString &type, const QString &kind);

// The day of a "dd-MM-yyyy" text that is today (Platform::clock()) or later; nothing otherwise.
std::optional<QDate> validLastDay(const QString &text);

} // namespace promoinput
