#pragma once

#include <QFrame>
#include <optional>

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
    // The colour follows isEnabled() unless a look is forced here (nothing: follow again).
    void setLookEnabled(std::optional<bool> enabled);
    bool looksEnabled() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    std::optional<bool> m_lookEnabled;
};
