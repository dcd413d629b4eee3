#pragma once

#include <QDate>
#include <QString>

// Amounts and days as the summary page shows them, in Indonesian.
namespace AmountText
{
// The short form of chart axes: "Rp 850", "Rp 850 rb", "Rp 1,2 jt", "Rp 3,4 M" (miliar),
// "Rp 1,5 T" (triliun); one decimal where it is not ",0"; a minus before "Rp".
QString shortRupiah(qint64 amount);
// The full form of tooltips and tiles: "Rp 1.234.567", "-Rp 500".
QString fullRupiah(qint64 amount);
// A whole number with Indonesian grouping: 12345 -> "12.345".
QString count(qint64 value);
// "Senin" … "Minggu".
QString dayName(QDate day);
// "Sen" … "Min".
QString shortDayName(QDate day);
// "Senin, 14 Desember 2026".
QString longDate(QDate day);
// How `current` compares with `previous`: "↑ 12,5%", "↓ 3%", "= 0%"; "↑ baru" when there was
// nothing before and is something now.
QString change(qint64 current, qint64 previous);
} // namespace AmountText
