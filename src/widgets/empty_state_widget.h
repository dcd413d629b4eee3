#pragma once

#include <QWidget>

class LottieWidget;

// What list pages show when their list is empty: the "assets/empty.json" animation at 40 % of the
// screen height above "Data Kosong", centred vertically.
class EmptyStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyStateWidget(QWidget *parent = nullptr);

    LottieWidget *animation() const { return m_animation; }

private:
    LottieWidget *m_animation = nullptr;
};
