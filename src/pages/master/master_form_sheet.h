#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class CustomButton;
class CustomFormField;
class DeleteButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ShowDeleteConfirmation;

// The add/edit side sheet of a master-data entity: the title, the entity's fields (laid out by
// the subclass in body()), "Simpan", and in edit mode the delete button with its confirmation.
//
//   AddSatuanScreen::AddSatuanScreen(std::optional<SatuanModel> unit)
//       : MasterFormSheet(unit ? "Edit Data Satuan" : "Tambah Data Satuan", unit.has_value())
//   {
//       m_code = field("Kode Satuan");          // upper case, selects all on focus
//       ... lay out m_code, saveButton() and (in edit mode) deleteButton() in body() ...
//   }
//   void AddSatuanScreen::save()                // "Simpan" was clicked
//   {
//       if (!validate({filled(m_code, "Mohon Isi Kode Satuan"), filled(m_name, "...")}))
//           return;
//       finishSave(Providers::get<UnitProvider>().addUnit(unit), "Berhasil Menambahkan Data Satuan");
//   }
//   void AddSatuanScreen::remove()              // the delete button was clicked
//   {
//       confirmDelete([id = m_id] { return Providers::get<UnitProvider>().deleteUnit(id); },
//                     "Berhasil Menghapus Data Satuan");
//   }
//
// A failed save or delete leaves the sheet (and the confirmation) open with its input; the state
// holder has already shown why.
class MasterFormSheet : public QWidget
{
    Q_OBJECT
public:
    // One validation step: when `failed`, `message` is shown and the steps after it are skipped.
    struct Check {
        bool failed;
        QString message;
    };

    bool isEditMode() const { return m_editMode; }
    QLabel *titleLabel() const { return m_title; }
    CustomButton *saveButton() const { return m_save; }
    // Only when the sheet offers deleting (in edit mode unless the subclass chose); else nullptr.
    DeleteButton *deleteButton() const { return m_delete; }

protected:
    MasterFormSheet(const QString &title, bool editMode, QWidget *parent = nullptr);
    // `withDelete` chooses the delete button apart from the mode (the category sheet also offers
    // it while adding a sub-category, for the parent node).
    MasterFormSheet(const QString &title, bool editMode, bool withDelete, QWidget *parent);

    // The title row: the title, to which a subclass may add (e.g. a back button in front).
    QHBoxLayout *heading() const { return m_heading; }
    // Where the subclass puts its fields and the two buttons.
    QVBoxLayout *body() const { return m_body; }

    // The usual two columns in body(): `left` with the delete button below it, `right` with
    // "Simpan" below it at the right. `equalColumns` gives both the same width; otherwise the
    // right column takes what the left one leaves.
    void layoutColumns(const QList<QWidget *> &left, const QList<QWidget *> &right,
                       bool equalColumns = false);

    // A default (upper-case) field that selects its whole text whenever it gains the focus.
    static CustomFormField *field(const QString &label);

    // "Simpan" was clicked.
    virtual void save() = 0;
    // The delete button was clicked (a sheet that never offers deleting need not override it).
    virtual void remove() {}

    // Shows the message of the first failed check as an error toast; true when none failed.
    static bool validate(std::initializer_list<Check> checks);
    // Fails when the field holds no characters at all (spaces count as input; nothing is trimmed).
    static Check filled(const CustomFormField *field, const QString &message);

    // Awaits `operation`; on true shows `successText` and closes the sheet.
    void finishSave(QCoro::Task<bool> operation, QString successText);
    // Opens the delete confirmation. "Hapus" runs `operation`; on true it shows `successText`
    // and closes the confirmation, then the sheet. On false both stay open.
    // On false `failureText`, when given, follows the state holder's own error toast.
    void confirmDelete(std::function<QCoro::Task<bool>()> operation, QString successText,
                       QString failureText = {});

private:
    static QCoro::Task<void> awaitSave(QPointer<MasterFormSheet> sheet, QCoro::Task<bool> operation,
                                       QString successText);
    static QCoro::Task<void> awaitDelete(QPointer<MasterFormSheet> sheet,
                                         QPointer<ShowDeleteConfirmation> dialog, QCoro::Task<bool> operation,
                                         QString successText, QString failureText);

    bool m_editMode = false;
    QLabel *m_title = nullptr;
    QHBoxLayout *m_heading = nullptr;
    QVBoxLayout *m_body = nullptr;
    CustomButton *m_save = nullptr;
    DeleteButton *m_delete = nullptr;
};
