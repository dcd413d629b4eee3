#pragma once

#include <QWidget>

class QLineEdit;

// The search box at the top of list pages: a box 150 x 18 units at the left of its row with a
// grey search icon and the hint "CARI DATA"; typed text is upper-cased. Emits changed() with the
// text after each edit. Enter selects the text, also again when the focus comes back to the box
// (from the sheet the Enter opened), so the next scanned code replaces the last one instead of
// being appended to it.
class SearchField : public QWidget
{
    Q_OBJECT
public:
    explicit SearchField(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }

signals:
    void changed(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    // Enter was the last thing typed: the text is to be replaced by what comes next.
    bool m_entered = false;
};
