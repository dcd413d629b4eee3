/*
 * Builds the layout pieces the promotion pages share and checks typed quantities; the functions
 * are independent and keep no state. The returned widgets have no parent yet, so the caller must
 * put them in a layout or otherwise own them.
 */
#include "pages/master/promo_section.h"

#include "domain/services/toast.h"
#include "pages/master/promo_input.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "utility/quantity_limit.h"
#include "widgets/custom_form_field.h"
#include "widgets/record_table_view.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace promosection
{

RecordTableView *table(RecordTableBase *model)
{
    auto *view = new RecordTableView;
    // Attaching a model does not transfer its ownership, so the model must be kept alive
    // elsewhere.
    view->setModel(model);
    view->setFixedHeight(qRound(ScreenUtil::h(150)));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return view;
}

QWidget *section(const QString &heading, QWidget *content, const QString &hint)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *headingLabel = new QLabel(heading);
    headingLabel->setFont(Constant::subtitle());
    layout->addWidget(headingLabel);
    if (!hint.isEmpty()) {
        auto *hintLabel = new QLabel(hint);
        hintLabel->setFont(Constant::normal());
        layout->addWidget(hintLabel);
    }
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    layout->addWidget(divider);
    // Adding `content` to the layout makes `box` its parent, and deleting the section then deletes
    // it too.
    layout->addWidget(content);
    return box;
}

CustomFormField *numberField(const QString &label, double width)
{
    return new CustomFormField(label,
                               {.number = true, .selectAllOnFocus = true, .width = ScreenUtil::w(width)});
}

bool withinLimit(CustomFormField *field)
{
    const std::optional<qint64> number = promoinput::positiveNumber(field->text());
    // A text that gives no positive number passes as well, so true does not mean that a quantity
    // was entered. The limit itself is still accepted.
    if (!number || *number <= QuantityLimit::max) return true;
    Toast::error(QuantityLimit::exceededMessage);
    field->setText(QString());
    return false;
}

QLabel *title(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Constant::title());
    return label;
}

} // namespace promosection
