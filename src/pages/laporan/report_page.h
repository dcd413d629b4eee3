#pragma once

#include "domain/models/day_range.h"
#include "domain/services/pdf/document_printer.h"
#include "domain/services/sheet/sheet_exporter.h"
#include "pages/laporan/report_period.h"
#include "platform/screen_util.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class CustomButton;
class DateRangePicker;
class QHBoxLayout;
class QVBoxLayout;

// What a report prints or exports: the file name, the orientation, the builder of its blocks and
// the builder of its sheet, which share their own copy of the records and run on a worker.
struct ReportDocument {
    QString name;
    bool landscape = false;
    DocumentBuilder build;
    SheetBuilder sheet;

    // The document of `Document` (a class with `name`, `title`, `landscape`, `build` and `sheet`)
    // over its own copy of the records, under `period` (the text after "Tanggal : "), at the
    // window's size of now.
    template <class Document, class Record>
    static ReportDocument of(std::vector<Record> records, QString period)
    {
        auto kept = std::make_shared<const std::vector<Record>>(std::move(records));
        const double scale = ScreenUtil::scaleHeight();
        return {Document::name, Document::landscape,
                [kept, period, scale] { return Document::build(*kept, period, scale); },
                [kept, period] {
                    return ReportSheet{Document::title, period, Document::sheet(*kept)};
                }};
    }
    template <class Document, class Record>
    static ReportDocument of(std::vector<Record> records, const ReportPeriod &period)
    {
        return of<Document>(std::move(records), period.text());
    }
};

// What a search ends in: the printed document or the spreadsheet of the same records.
enum class ReportOutput { document, sheet };

// The page every report shares: the title over a divider, the date-range calendar (with its quick
// ranges under it) with the report's filters in a column at its right, and "Cari Laporan" and
// "Ekspor Excel" under them. From the fetch to the handed-over file, the loading overlay tells what
// is being done and offers "Batal", which stops the run and keeps no file. A
// report is a small subclass that adds its filters and turns the period and the filters into its
// request, its state-holder call and its document.
class ReportPage : public QWidget
{
    Q_OBJECT
public:
    // Whether the report covers a picked range of days; one without shows no calendar.
    enum class Period { picked, none };

    explicit ReportPage(const QString &title, QWidget *parent = nullptr, Period period = Period::picked);

    // Nothing for a report without a period.
    DateRangePicker *rangePicker() const { return m_picker; }
    // Picks `period` in the calendar, as if the user had (a report without a period ignores it).
    void showPeriod(DayRange period);
    CustomButton *searchButton() const { return m_search; }
    CustomButton *exportButton() const { return m_export; }

protected:
    // A page with a calendar opens with the keyboard in its days.
    void showEvent(QShowEvent *event) override;
    // The column right of the calendar; a report without filters leaves it empty and gives the
    // calendar the width with widenCalendar().
    QVBoxLayout *filterColumn() const { return m_filters; }
    // The row of buttons under the filters, centred.
    QHBoxLayout *buttonRow() const { return m_buttons; }
    void widenCalendar();

    // Checks the range (when the report has one), then the page's own choices, then fetches and
    // ends in `output`.
    void search(ReportOutput output);
    // The page's own choices, checked after the range; a wrong one is told in a toast.
    virtual bool filtersReady() { return true; }
    // "Ekspor Excel": exports the page's report; a page of several reports asks which one first.
    virtual void exportReport() { search(ReportOutput::sheet); }

    // Builds the request from the filters (and the period, which a report without one leaves
    // empty), awaits the state holder and answers the document, or nothing when the call failed
    // (the state holder has shown why). The page may be closed while the call is on its way:
    // nothing of the page may be touched after the first co_await.
    virtual QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) = 0;
    // The report's own choices, checked before the range; false after showing what is missing.
    virtual bool choicesComplete() { return true; }

private:
    static QCoro::Task<void> run(QPointer<ReportPage> self, ReportPeriod period, ReportOutput output);

    DateRangePicker *m_picker = nullptr;
    QVBoxLayout *m_filters;
    QHBoxLayout *m_buttons;
    CustomButton *m_search;
    CustomButton *m_export;
};
