/*
 * Paints the rounded background of an input and hands its contents a disabled text colour. That
 * colour comes from disabledText() and travels two ways, by the palette and by the line edit style
 * sheet. The background is chosen anew at each paint through looksEnabled().
 */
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
    // Set before any content exists, so child widgets without a style sheet inherit it. Qt's own
    // disabled text grey would stand at about 1.1:1 on the disabled background.
    QPalette palette = this->palette();
    // Line edits draw with Text, labels with WindowText and buttons with ButtonText, so all three
    // are set.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText());
    setPalette(palette);
}

QColor FieldBox::disabledText()
{
    return QColor(0x4A, 0x4A, 0x4A);
}

QString FieldBox::lineEditStyleSheet()
{
    return QStringLiteral("QLineEdit { background: transparent; border: none; }"
                          "QLineEdit:disabled { color: %1; }")
        .arg(disabledText().name());
}

// Changes only the painted background; the contents stay enabled or disabled as they were.
void FieldBox::setLookEnabled(std::optional<bool> enabled)
{
    m_lookEnabled = enabled;
    update();
}

bool FieldBox::looksEnabled() const
{
    // A forced false is still a value and wins over isEnabled().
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
