/*
 * Stacks a square animation over a bold caption, held in the middle by equal stretches above and
 * below. Sizes are read from ScreenUtil once, in the constructor, so a later resize does not
 * change them.
 */
#include "widgets/empty_state_widget.h"

#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/lottie_widget.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyStateWidget::EmptyStateWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyStateWidget"));
    m_animation = new LottieWidget(QStringLiteral(":/assets/empty.json"), this);
    // A height of 900 gives a square of 360 pixels.
    const int side = qRound(ScreenUtil::windowSize().height() * 0.4);
    m_animation->setFixedSize(side, side);

    auto *text = new QLabel(QStringLiteral("Data Kosong"), this);
    QFont font(Constant::poppins);
    font.setPixelSize(qRound(ScreenUtil::sp(10)));
    font.setWeight(QFont::Bold);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}
