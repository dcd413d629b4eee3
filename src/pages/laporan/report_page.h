#pragma once

#include "domain/services/pdf/document_printer.h"
#include "pages/laporan/report_period.h"
#include "platform/screen_util.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class CustomButton;
class DateRangePicker;
class QVBoxLayout;

// What a report prints: the file name, the orientation and the builder of its blocks, which
// holds its own copy of the records.
struct ReportDocument {
    QString name;
    bool landscape = false;
    DocumentBuilder build;

    // The document of `Document` (a class with `name`, `landscape` and `build`) over its own copy
    // of the records. The blocks are built when printing, at the window's size of that moment.
    template <class Document, class Record>
    static ReportDocument of(std::vector<Record> records, ReportPeriod period)
    {
        return {Document::name, Document::landscape, [records = std::move(records), text = period.text()] {
                    return Document::build(records, text, ScreenUtil::scaleHeight());
                }};
    }
};

// The page every report shares: the title over a divider, the date-range calendar with the
// report's filters in a column at its right, and "Cari Laporan" under them. A report is a small
// subclass that adds its filters and turns the period and the filters into its request, its
// state-holder call and its document.
class ReportPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPage(const QString &title, QWidget *parent = nullptr);

    DateRangePicker *rangePicker() const { return m_picker; }
    CustomButton *searchButton() const { return m_search; }

protected:
    // The column right of the calendar; a report without filters leaves it empty and the calendar
    // takes the width.
    QVBoxLayout *filterColumn() const { return m_filters; }

    // Builds the request from the filters, awaits the state holder and answers the document, or
    // nothing when the call failed (the state holder has shown why). The page may be closed while
    // the call is on its way: nothing of the page may be touched after the first co_await.
    virtual QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) = 0;
    // The report's own choices, checked before the range; false after showing what is missing.
    virtual bool choicesComplete() { return true; }

private:
    void search();
    static QCoro::Task<void> run(QPointer<ReportPage> self, ReportPeriod period);

    DateRangePicker *m_picker;
    QVBoxLayout *m_filters;
    CustomButton *m_search;
};
