#pragma once

#include <QWidget>
#include <optional>

class FieldBox;
class QLabel;

// A label (PT Sans 7) above an input box; the base of the form field, the drop-downs and the
// date field. The whole is `height` pixels high; the width is fixed when given, else the
// container's.
class LabelledBox : public QWidget
{
    Q_OBJECT
public:
    LabelledBox(const QString &label, double height, QWidget *parent = nullptr);

    QString labelText() const;
    QLabel *label() const { return m_label; }
    FieldBox *box() const { return m_box; }

    // Width of the whole field in pixels; nothing means the width the container gives.
    void setFieldWidth(std::optional<double> width);

private:
    QLabel *m_label = nullptr;
    FieldBox *m_box = nullptr;
};
