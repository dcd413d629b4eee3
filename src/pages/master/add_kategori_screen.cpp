/*
 * Shows one category form for three cases and sends the result to the category provider. The
 * constructor settles the case from the node and isEdit, and fixes the parent code that save()
 * later puts into the record. Both saving and deleting hand their provider call to the base sheet,
 * together with the success message.
 */
#include "pages/master/add_kategori_screen.h"

#include "platform/screen_util.h"
#include "provider/category_provider.h"
#include "provider/providers.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"

namespace
{
// Without a node isEdit has no effect: the sheet then adds a top-level category.
QString titleFor(const std::optional<KategoriModel> &node, bool isEdit)
{
    if (!node) return QStringLiteral("Tambah Data Kategori");
    return isEdit ? QStringLiteral("Edit Data Kategori") : QStringLiteral("Tambah Data Sub Kategori");
}
} // namespace

// The base receives editing and deleting as separate flags, since a sheet for a new sub-category
// can also delete its node. m_parent reads m_node because the parameter has already been moved
// from; this relies on m_node being declared before m_parent.
AddKategoriScreen::AddKategoriScreen(std::optional<KategoriModel> node, bool isEdit, QWidget *parent)
    : MasterFormSheet(titleFor(node, isEdit), node && isEdit, node.has_value(), parent),
      m_node(std::move(node)), m_parent(m_node && !isEdit ? m_node->kodeKategori : QStringLiteral("-")),
      m_code(field(QStringLiteral("Kode"))), m_description(field(QStringLiteral("Deskripsi")))
{
    m_code->setFieldWidth(ScreenUtil::w(100));
    QList<QWidget *> left;
    if (m_node && !isEdit) {
        m_parentField = new CustomFormField(QStringLiteral("Induk Kategori"));
        m_parentField->setText(m_parent);
        m_parentField->setEnabled(false);
        m_parentField->setFieldWidth(ScreenUtil::w(100));
        left << m_parentField;
    }
    // Edit mode implies a node, which makes the dereferences here valid.
    if (isEditMode()) {
        m_code->setText(m_node->kodeKategori);
        m_code->setEnabled(false);
        m_description->setText(m_node->namaKategori);
    }
    left << m_code;
    layoutColumns(left, {m_description});
}

void AddKategoriScreen::save()
{
    if (!validate({filled(m_code, QStringLiteral("Mohon Isi Kode")),
                   filled(m_description, QStringLiteral("Mohon Isi Deskripsi"))}))
        return;
    KategoriModel node{.status = true,
                       .kodeKategori = m_code->text(),
                       .namaKategori = m_description->text(),
                       .parentKategori = m_parent};
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    if (isEditMode())
        finishSave(categories.editCategory(std::move(node)),
                   QStringLiteral("Berhasil Mengubah Data Kategori"));
    else
        finishSave(categories.addCategory(std::move(node)),
                   QStringLiteral("Berhasil Menambahkan Data Kategori"));
}

void AddKategoriScreen::remove()
{
    // The lambda holds its own copy of the node. In sub-category mode this is the parent the sheet
    // was opened for, not the category being typed.
    confirmDelete([node = *m_node] { return Providers::get<CategoryProvider>().deleteCategory(node); },
                  QStringLiteral("Berhasil Menghapus Data Kategori"));
}
