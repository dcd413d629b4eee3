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

void FieldBox::setLookEnabled(std::optional<bool> enabled)
{
    m_lookEnabled = enabled;
    update();
}

bool FieldBox::looksEnabled() const
{
    return m_lookEnabled.value_or(isEnabled());
}

void FieldBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(looksEnabled() ? Constant::fieldBackground() : Constant::fieldBackgroundDisabled());
    painter.drawRoundedRect(rect(), 5, 5);
}
