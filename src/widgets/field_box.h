#pragma once

#include <QColor>
#include <QFrame>
#include <optional>

class QHBoxLayout;

// The shared look of input boxes: rounded corners of radius 5, no border, background
// Constant::fieldBackground when enabled and Constant::fieldBackgroundDisabled when not.
// Its contents go in contentLayout(); while disabled, their text is disabledText().
class FieldBox : public QFrame
{
    Q_OBJECT
public:
    explicit FieldBox(QWidget *parent = nullptr);

    QHBoxLayout *contentLayout() const { return m_layout; }
    // The colour follows isEnabled() unless a look is forced here (nothing: follow again).
    void setLookEnabled(std::optional<bool> enabled);
    bool looksEnabled() const;

    // The text colour of disabled contents: a grey that reads as "cannot be edited" beside the
    // black of editable text, yet dark enough for a contrast of 4.5:1 (WCAG AA) and more on
    // both box backgrounds (5.3:1 on the disabled one).
    static QColor disabledText();
    // The style sheet of a line edit inside the box: no frame or background of its own, and
    // disabledText() while disabled (a style sheet replaces the palette the box hands down).
    static QString lineEditStyleSheet();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    std::optional<bool> m_lookEnabled;
};
