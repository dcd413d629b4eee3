#pragma once

#include "domain/label/label_job.h"

#include <QWidget>
#include <optional>

// The first sheet of a label job as it will print: the sheet, every label's outline, the labels
// left out before the start label greyed, and each printed label's name, price, bars and digits
// at the geometry the PDF uses.
class LabelSheetPreview : public QWidget
{
    Q_OBJECT
public:
    explicit LabelSheetPreview(QWidget *parent = nullptr);

    void show(LabelJob job);
    // Labels drawn on the first sheet.
    int shownLabels() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<LabelJob> m_job;
    int m_shown = 0;
};
