/*
 * Builds the shared frame of a master-data sheet and carries its save or delete through to the
 * result. A button click reaches the subclass through save() or remove(), which hands the work
 * back through finishSave() or confirmDelete(). Two static coroutines then await it, holding the
 * sheet only by QPointer because it can be destroyed during the wait. The sheet is closed only
 * after a result of true; false or an exception leaves it open with its input.
 */
#include "pages/master/master_form_sheet.h"

#include "core/theme.h"
#include "domain/services/toast.h"
#include "platform/screen_util.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"
#include "widgets/show_delete_confirmation.h"
#include "widgets/side_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Passes the mode on as the delete choice too, so here the delete button exists exactly in edit
// mode.
MasterFormSheet::MasterFormSheet(const QString &title, bool editMode, QWidget *parent)
    : MasterFormSheet(title, editMode, editMode, parent)
{
}

MasterFormSheet::MasterFormSheet(const QString &title, bool editMode, bool withDelete, QWidget *parent)
    : QWidget(parent), m_editMode(editMode)
{
    m_title = new QLabel(title);
    // A title containing "<" or "&" is shown literally instead of being parsed as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Constant::title());
    m_heading = new QHBoxLayout;
    m_heading->addWidget(m_title, 1);
    m_body = new QVBoxLayout;

    m_save = new CustomButton(QStringLiteral("Simpan"), Theme::primary());
    m_save->setButtonWidth(ScreenUtil::w(100));
    // The virtual call happens at the click, when the subclass is complete; called from this
    // constructor, save() would still be pure.
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // Otherwise m_delete stays nullptr, which layoutColumns() tests.
    if (withDelete) {
        m_delete = new DeleteButton;
        m_delete->setButtonWidth(ScreenUtil::w(50));
        connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(qRound(ScreenUtil::w(10)), qRound(ScreenUtil::h(10)),
                               qRound(ScreenUtil::w(10)), qRound(ScreenUtil::h(10)));
    layout->addLayout(m_heading);
    layout->addLayout(m_body);
    layout->addStretch();
}

CustomFormField *MasterFormSheet::field(const QString &label)
{
    auto *formField = new CustomFormField(label);
    formField->setSelectAllOnFocus(true);
    return formField;
}

bool MasterFormSheet::validate(std::initializer_list<Check> checks)
{
    // The caller has already evaluated every check when this loop starts, so a later one must not
    // depend on an earlier one having passed. Their order only decides which message appears.
    for (const Check &check : checks) {
        if (check.failed) {
            Toast::error(check.message);
            return false;
        }
    }
    return true;
}

MasterFormSheet::Check MasterFormSheet::filled(const CustomFormField *field, const QString &message)
{
    return {field->text().isEmpty(), message};
}

void MasterFormSheet::finishSave(QCoro::Task<bool> operation, QString successText)
{
    // The returned task is dropped: a QCoro coroutine starts at once and runs on without it,
    // owning its parameters.
    awaitSave(this, std::move(operation), std::move(successText));
}

void MasterFormSheet::confirmDelete(std::function<QCoro::Task<bool>()> operation, QString successText,
                                    QString failureText)
{
    QPointer<MasterFormSheet> sheet(this);
    // `operation` is a function, not a started task, so nothing is deleted before the
    // confirmation, and confirming again after a failure starts a fresh attempt.
    ShowDeleteConfirmation::open(
        this, [sheet, operation, successText, failureText](ShowDeleteConfirmation *dialog) {
            awaitDelete(sheet, dialog, operation(), successText, failureText);
        });
}

QCoro::Task<void> MasterFormSheet::awaitSave(QPointer<MasterFormSheet> sheet, QCoro::Task<bool> operation,
                                             QString successText)
{
    // The state holders never throw; this only keeps a stray failure from escaping unseen.
    try {
        const bool saved = co_await std::move(operation);
        // A sheet closed meanwhile (logout, or its page gone) says nothing more.
        if (!saved || !sheet) co_return;
        Toast::success(successText);
        SideSheet::close(sheet);
    } catch (const std::exception &failure) {
        Toast::error(QString::fromUtf8(failure.what()));
    }
}

QCoro::Task<void> MasterFormSheet::awaitDelete(QPointer<MasterFormSheet> sheet,
                                               QPointer<ShowDeleteConfirmation> dialog,
                                               QCoro::Task<bool> operation, QString successText,
                                               QString failureText)
{
    try {
        const bool deleted = co_await std::move(operation);
        // Tested before either toast, so a sheet that is gone reports neither success nor failure.
        if (!sheet) co_return;
        if (!deleted) {
            if (!failureText.isEmpty()) Toast::error(failureText);
            co_return;
        }
        Toast::success(successText);
        // The confirmation has its own QPointer, since it can disappear while the sheet is still
        // there.
        if (dialog) dialog->accept();
        SideSheet::close(sheet);
    } catch (const std::exception &failure) {
        Toast::error(QString::fromUtf8(failure.what()));
    }
}

void MasterFormSheet::layoutColumns(const QList<QWidget *> &left, const QList<QWidget *> &right,
                                    bool equalColumns)
{
    auto *leftColumn = new QVBoxLayout;
    for (QWidget *widget : left)
        leftColumn->addWidget(widget);
    // Until a layout takes them, this button and m_save have no parent; a subclass that does not
    // call this method has to place them itself.
    if (m_delete) leftColumn->addWidget(m_delete);
    leftColumn->addStretch();
    auto *rightColumn = new QVBoxLayout;
    for (QWidget *widget : right)
        rightColumn->addWidget(widget);
    rightColumn->addWidget(m_save, 0, Qt::AlignRight);
    rightColumn->addStretch();
    auto *columns = new QHBoxLayout;
    // Stretch 0 keeps the left column at its natural width; 1 against 1 shares the width equally.
    columns->addLayout(leftColumn, equalColumns ? 1 : 0);
    columns->addLayout(rightColumn, 1);
    m_body->addLayout(columns);
}
