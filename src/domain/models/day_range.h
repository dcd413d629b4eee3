#pragma once

#include <QDate>

// The days from `first` to `last`, both included.
struct DayRange {
    QDate first;
    QDate last;

    bool contains(QDate day) const { return day >= first && day <= last; }
    bool operator==(const DayRange &other) const = default;
};
