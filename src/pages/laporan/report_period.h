#pragma once

#include <QDate>
#include <QString>

// The days a report covers, as the user picked them.
struct ReportPeriod {
    QDate first;
    QDate last;

    QString startDate() const; // "yyyy-MM-dd", as the server reads it
    QString endDate() const;
    QString text() const; // "dd-MM-yyyy s/d dd-MM-yyyy", as the documents print it
};
