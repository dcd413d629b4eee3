/*
 * Stacks a label over a FieldBox in a column of fixed height. The box has the stretch, so it gets
 * what the label and the gap leave: of 60 pixels with a label of 14, 60 - 14 - 2 = 44.
 */
#include "widgets/labelled_box.h"

#include "utility/constant.h"
#include "widgets/field_box.h"

#include <QLabel>
#include <QVBoxLayout>

LabelledBox::LabelledBox(const QString &label, double height, QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("fieldLabel"));
    // Markup in a label is shown as typed, not interpreted.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(Constant::fieldLabel());
    // The label keeps its colour when the field is disabled; only the box shows that.
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     palette.color(QPalette::Active, QPalette::WindowText));
    m_label->setPalette(palette);

    m_box = new FieldBox(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    layout->addWidget(m_box, 1);
    setFixedHeight(qRound(height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString LabelledBox::labelText() const
{
    return m_label->text();
}

void LabelledBox::setFieldWidth(std::optional<double> width)
{
    if (width) {
        setFixedWidth(qRound(*width));
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both must be released before
        // the container can decide the width again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}
