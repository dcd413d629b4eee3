#include "widgets/field_box.h"

#include "utility/constant.h"

#include <QHBoxLayout>
#include <QPainter>

FieldBox::FieldBox(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fieldBox"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void FieldBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? Constant::fieldBackground() : Constant::fieldBackgroundDisabled());
    painter.drawRoundedRect(rect(), 5, 5);
}
