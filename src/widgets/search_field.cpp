/*
 * Lays out a boxed line edit with a search icon and passes on what the user types through
 * changed(). A flag remembers that Enter was pressed since the last edit; while it is set, the
 * text is selected again whenever the focus returns, so the next search typed replaces the old
 * one.
 */
#include "widgets/search_field.h"

#include "platform/screen_util.h"
#include "utility/constant.h"
#include "utility/input_rules_validator.h"
#include "utility/upper_case_text_formatter.h"
#include "widgets/field_box.h"
#include "widgets/kit_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

SearchField::SearchField(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchField"));
    auto *box = new FieldBox(this);
    box->setFixedSize(qRound(ScreenUtil::w(150)), qRound(ScreenUtil::h(18)));

    const int iconSide = qRound(ScreenUtil::sp(9));
    auto *icon = new QLabel(box);
    icon->setPixmap(KitIcon::search(Constant::grey()).pixmap(iconSide, iconSide));

    m_edit = new QLineEdit(box);
    m_edit->setObjectName(QStringLiteral("searchFieldEdit"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(FieldBox::lineEditStyleSheet());
    m_edit->setFont(Constant::normal());
    m_edit->setPlaceholderText(QStringLiteral("CARI DATA"));
    m_edit->setValidator(new InputRulesValidator({std::make_shared<UpperCaseTextFormatter>()}, m_edit));

    box->contentLayout()->setContentsMargins(8, 0, 8, 0);
    box->contentLayout()->setSpacing(6);
    box->contentLayout()->addWidget(icon);
    box->contentLayout()->addWidget(m_edit, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The box has a fixed size; the stretch after it takes the remaining width and keeps it at the
    // left.
    row->addWidget(box);
    row->addStretch(1);

    // textEdited reports the user's edits but not setText, so text set by code neither emits
    // changed() nor clears the flag.
    connect(m_edit, &QLineEdit::textEdited, this, &SearchField::changed);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_entered = false; });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        m_entered = true;
        // Selected at once too, for typing that goes on without the focus leaving.
        m_edit->selectAll();
    });
    m_edit->installEventFilter(this);
}

bool SearchField::eventFilter(QObject *watched, QEvent *event)
{
    // The line edit drops its selection when it loses the focus; it is put back before the line
    // edit handles the focus coming back.
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_entered) m_edit->selectAll();
    // The event is passed on, not consumed, so the line edit still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}
