#pragma once

#include <QFrame>

class QHBoxLayout;

// The shared look of input boxes: rounded corners of radius 5, no border, background
// Constant::fieldBackground when enabled and Constant::fieldBackgroundDisabled when not.
// Its contents go in contentLayout().
class FieldBox : public QFrame
{
    Q_OBJECT
public:
    explicit FieldBox(QWidget *parent = nullptr);

    QHBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
};
