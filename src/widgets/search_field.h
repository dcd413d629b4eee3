#pragma once

#include <QWidget>

class QLineEdit;

// The search box at the top of list pages: a box 150 x 18 units at the left of its row with a
// grey search icon and the hint "CARI DATA"; typed text is upper-cased. Emits changed() with the
// text after each edit.
class SearchField : public QWidget
{
    Q_OBJECT
public:
    explicit SearchField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void changed(const QString &text);

private:
    QLineEdit *m_edit = nullptr;
};
