#pragma once

#include <QColor>
#include <QPushButton>

// A flat button showing only its caption in the given colour (dialog answers, "Logout").
class TextButton : public QPushButton
{
    Q_OBJECT
public:
    TextButton(const QString &caption, const QColor &colour, QWidget *parent = nullptr);
};
